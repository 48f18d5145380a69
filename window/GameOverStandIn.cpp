/*
 * Fills a dialog with a single label showing the score text; Qt's parent ownership frees the label
 * and layout.
 */
#include "GameOverStandIn.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brikon {

TGameOverTForm::TGameOverTForm(QWidget* owner, const QString& scoreText) : QDialog(owner) {
    auto* layout = new QVBoxLayout(this);
    auto* score = new QLabel(scoreText, this);
    score->setObjectName(QStringLiteral("scoreTLabel"));
    layout->addWidget(score);
}

}  // namespace brikon
