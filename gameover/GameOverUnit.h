#pragma once

#include "dialog/GameOverDialog.h"
#include "dialog/GameOverView.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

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
// build's site host; tests give their own loopback site. What it does with
// keys and clicks is GameOverDialog's; this is its view in Qt.
class TGameOverTForm : public QDialog, public GameOverView {
    Q_OBJECT

public:
    TGameOverTForm(QWidget* owner, const QString& scoreText, const QString& siteHost);
    ~TGameOverTForm() override;

    // GameOverView
    std::u16string ScoreText() const override;
    std::u16string NameText() const override;
    std::u16string MessageText() const override;
    void ShowPlainMessage(std::string_view text) override;
    void InsertMessageLineBreak() override;
    void OpenPage(const std::string& url) override;
    void Close() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void SubmitTBitBtnClick();
    void BitBtn1Click();

private:
    void FormCreate(const QString& scoreText);

    // Whether the key was used; any other key goes on to the control.
    bool KeyDown(QObject* control, const QKeyEvent& key);

    void CentreOverOwner();

    std::unique_ptr<GameOverControls> Form{};
    GameOverDialog Behaviour;
};

}  // namespace brikon
