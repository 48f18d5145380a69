#pragma once

#include <QDialog>
#include <QString>

namespace brikon {

// STAND-IN until the game-over dialog lands from the submission work: a plain
// modal box that shows the score it was given.
class TGameOverTForm : public QDialog {
    Q_OBJECT

public:
    TGameOverTForm(QWidget* owner, const QString& scoreText);
};

}  // namespace brikon
