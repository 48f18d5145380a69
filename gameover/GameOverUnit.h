#pragma once

#include "post/ScoreClient.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brikon {

class BuiltControls;
class LimitedMessageEdit;

// The dialog's controls, built from its layout table (forms/GameOverLayout.h).
struct GameOverControls {
    explicit GameOverControls(const BuiltControls& built);

    QLabel* scoreTLabel;
    QLineEdit* yourNameEdit;
    LimitedMessageEdit* yourMessageTMemo;
    QPushButton* SubmitTBitBtn;
    QPushButton* BitBtn1;
};

// The game-over dialog: shows the final score and posts it, with the player's
// name and message, to the game's web site. One instance per showing: the
// caller creates it, calls exec() and destroys it. The main window gives the
// build's site host; tests give their own loopback site.
class TGameOverTForm : public QDialog {
    Q_OBJECT

public:
    TGameOverTForm(QWidget* owner, const QString& scoreText, const QString& siteHost);
    ~TGameOverTForm() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void SubmitTBitBtnClick();
    void BitBtn1Click();

private:
    void FormCreate(const QString& scoreText);

    // Key-down handlers: each returns whether it used the key; any other key
    // goes on to the control.
    bool yourNameEditKeyDown(const QKeyEvent& key);
    bool yourMessageTMemoKeyDown(const QKeyEvent& key);
    bool SubmitTBitBtnKeyDown(const QKeyEvent& key);
    bool BitBtn1KeyDown(const QKeyEvent& key);
    bool ButtonKeyDown(QPushButton& button, const QKeyEvent& key);
    bool KeyDown(QObject* control, const QKeyEvent& key);

    void Submit();
    void CentreOverOwner();

    std::unique_ptr<GameOverControls> Form{};
    QString SiteHost{};
    ScoreClient Client;
};

}  // namespace brikon
