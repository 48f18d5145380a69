/*
 * Runs the game-over dialog in Qt: it builds the widgets from the layout table, passes keys and
 * clicks to Behaviour, and carries out the view calls that read the fields, show a message, open a
 * page or close the dialog. Key presses arrive through an event filter before the focused control
 * sees them, and Behaviour's answer decides whether they go on. Handlers run inside RunHandler, so
 * that an exception does not travel into Qt's event loop. The dialog is placed over its owner when
 * the program shows it, while its message boxes are centred on the screen.
 */
#include "gameover/GameOverUnit.h"

#include "forms/GameOverLayout.h"
#include "gameover/GameOverMessageLimit.h"
#include "gameover/GameOverNameField.h"
#include "ui/ErrorBox.h"
#include "ui/FormBuilder.h"
#include "ui/MessageBoxLabel.h"
#include "ui/WindowPlacement.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>

namespace brikon {
namespace {

DialogKey DialogKeyOf(const QKeyEvent& key) {
    // Qt has separate codes for the main Enter key and the keypad's; both must count as Enter.
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return DialogKey::Enter;
        case Qt::Key_Escape: return DialogKey::Escape;
        default: return DialogKey::Other;
    }
}

// A window of this program that is already framed is the best guess of the
// frame the next one gets, where the window manager does not say.
QMargins FrameGuess(const QWidget& window) {
    return FrameOf(*window.window());
}

// The platform's plain message box is centred on the screen, not over its owner,
// and shows its text centred above a single OK button, in its owner's font.
class ScreenCentredMessageBox : public QMessageBox {
public:
    ScreenCentredMessageBox(QWidget& owner, const QString& text)
        : QMessageBox(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, &owner) {
        // Without this Qt guesses the format, and text that looks like markup would be rendered as
        // rich text.
        setTextFormat(Qt::PlainText);
        setFont(owner.font());
        if (QLabel* label = MessageBoxLabel(*this)) {
            label->setAlignment(Qt::AlignCenter);
        }
        if (auto* buttons = findChild<QDialogButtonBox*>()) {
            buttons->setCenterButtons(true);
        }
        // Some styles put an icon on standard buttons; an empty one removes it.
        button(QMessageBox::Ok)->setIcon(QIcon());
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        // A spontaneous show comes from the window system, such as a restore after minimising;
        // centring again would undo a move by the user.
        if (event->spontaneous() || parentWidget() == nullptr) {
            return;
        }
        CentreOnScreen(*this, parentWidget());
    }
};

// The message field holds its MaxLength as the site counts it (a line break is CR LF).
std::unique_ptr<GameOverControls> BuildGameOverForm(QWidget& form) {
    const ControlFactories factories{
        .Memo =
            [](const forms::ControlLayout& control, QWidget& parent) {
                auto* memo = new LimitedMessageEdit(&parent);
                // Until a limit is set the field cuts nothing, so the table's 500 has to be handed
                // over here.
                memo->SetMaxLength(control.MaxLength);
                return memo;
            },
    };
    return std::make_unique<GameOverControls>(BuildForm(form, forms::GameOverForm, factories));
}

}  // namespace

// Names and types must match what BuildGameOverForm built: the memo can be fetched as a
// LimitedMessageEdit because the factory made one.
GameOverControls::GameOverControls(const BuiltControls& built)
    : scoreTLabel(built.Get<QLabel>("scoreTLabel")),
      yourNameEdit(built.Get<QLineEdit>("yourNameEdit")),
      yourMessageTMemo(built.Get<LimitedMessageEdit>("yourMessageTMemo")),
      SubmitTBitBtn(built.Get<QPushButton>("SubmitTBitBtn")),
      BitBtn1(built.Get<QPushButton>("BitBtn1")) {}

// Form is declared before Behaviour and so is built first; the view's text methods read through it
// and cannot work earlier.
TGameOverTForm::TGameOverTForm(QWidget* owner, const QString& scoreText, const QString& siteHost)
    : QDialog(owner), Form(BuildGameOverForm(*this)), Behaviour(*this, siteHost.toStdString()) {
    setModal(true);
    // Replaces the whole set of flags: CustomizeWindowHint drops the default decorations, leaving
    // those listed. It is done before the first show because changing flags hides a visible
    // window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    for (QWidget* control : {static_cast<QWidget*>(Form->yourNameEdit), static_cast<QWidget*>(Form->yourMessageTMemo),
                             static_cast<QWidget*>(Form->SubmitTBitBtn), static_cast<QWidget*>(Form->BitBtn1)}) {
        control->installEventFilter(this);
    }
    KeepOnOneLine(*Form->yourNameEdit);
    connect(Form->SubmitTBitBtn, &QPushButton::clicked, this, &TGameOverTForm::SubmitTBitBtnClick);
    connect(Form->BitBtn1, &QPushButton::clicked, this, &TGameOverTForm::BitBtn1Click);
    FormCreate(scoreText);
    Form->yourNameEdit->setFocus();
}

TGameOverTForm::~TGameOverTForm() = default;

void TGameOverTForm::FormCreate(const QString& scoreText) {
    Form->scoreTLabel->setText(scoreText);
    // The stored text "<score>" set the designed width; the label has to be resized to fit the
    // real score.
    Form->scoreTLabel->adjustSize();
}

bool TGameOverTForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        bool used = false;
        // If the handler throws, used stays false, so the key is not swallowed.
        RunHandler(this, [&] { used = KeyDown(watched, static_cast<const QKeyEvent&>(*event)); });
        if (used) {
            return true;
        }
    }
    // A key left unused goes on to the control and may then reach QDialog, where Escape rejects
    // the dialog.
    return QDialog::eventFilter(watched, event);
}

bool TGameOverTForm::KeyDown(QObject* control, const QKeyEvent& key) {
    const DialogKey dialogKey = DialogKeyOf(key);
    if (control == Form->yourNameEdit) {
        return Behaviour.KeyDown(DialogControl::NameEdit, dialogKey);
    }
    if (control == Form->yourMessageTMemo) {
        return Behaviour.KeyDown(DialogControl::MessageMemo, dialogKey);
    }
    if (control == Form->SubmitTBitBtn) {
        return Behaviour.KeyDown(DialogControl::SubmitButton, dialogKey);
    }
    if (control == Form->BitBtn1) {
        return Behaviour.KeyDown(DialogControl::CloseButton, dialogKey);
    }
    return false;
}

// A failed post throws out of here to the handler guard: no page opens and the
// dialog stays open with everything typed.
void TGameOverTForm::SubmitTBitBtnClick() {
    RunHandler(this, [this] { Behaviour.SubmitTBitBtnClick(); });
}

void TGameOverTForm::BitBtn1Click() {
    RunHandler(this, [this] { Behaviour.BitBtn1Click(); });
}

// GameOverView

std::u16string TGameOverTForm::ScoreText() const {
    return Form->scoreTLabel->text().toStdU16String();
}

std::u16string TGameOverTForm::NameText() const {
    return Form->yourNameEdit->text().toStdU16String();
}

std::u16string TGameOverTForm::MessageText() const {
    // A line break is one character here but two against the limit: "a", a break and "b" give 3
    // here and count as 4.
    return Form->yourMessageTMemo->toPlainText().toStdU16String();
}

void TGameOverTForm::ShowPlainMessage(std::string_view text) {
    // The text is read as Latin-1, one character per byte, and its length is passed because a
    // string_view need not end in a null.
    ScreenCentredMessageBox box(*this, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    box.exec();
}

// Qt's edit turns Shift+Enter into a line separator and ignores Ctrl+Enter;
// every Enter starts a new line the same way.
void TGameOverTForm::InsertMessageLineBreak() {
    // The break passes the field's limit like any insertion: with 499 of 500 used, its two
    // characters do not fit and it is cut again.
    Form->yourMessageTMemo->insertPlainText(QStringLiteral("\n"));
}

void TGameOverTForm::OpenPage(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void TGameOverTForm::Close() {
    // Qt's own close(), which ends a running exec().
    close();
}

void TGameOverTForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CentreOverOwner();
    }
}

void TGameOverTForm::CentreOverOwner() {
    // Without an owner there is nothing to centre over, and the position is left to the platform.
    if (parentWidget() == nullptr) {
        return;
    }
    const QWidget& owner = *parentWidget()->window();
    // size() leaves out the window frame, so the margins are added to centre the outer edges: 387
    // by 315 with margins of 8 left, right and below and 31 above becomes 403 by 354.
    const QMargins frame = ExpectedFrame(*this, FrameGuess(owner));
    PlaceFrame(*this,
               OwnerCentredPosition(owner.frameGeometry(), size().grownBy(frame), owner.screen()->virtualGeometry()),
               frame);
}

}  // namespace brikon
