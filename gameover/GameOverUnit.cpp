#include "gameover/GameOverUnit.h"

#include "gameover/GameOverMessageLimit.h"
#include "gameover/GameOverNameField.h"
#include "post/SiteAddress.h"
#include "ui/ErrorBox.h"
#include "ui/MessageBoxLabel.h"
#include "ui/WindowFonts.h"
#include "ui/WindowPlacement.h"
#include "ui_GameOver.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace brikon {
namespace {

// The message's MaxLength, counted as the site receives it (a line break is CR LF).
constexpr qsizetype MessageMaxLength = 500;

constexpr FontSpec DialogTextFont{TahomaFamilies, 11, false, false};
constexpr FontSpec HeadingFont{TahomaFamilies, 15, true, false};

constexpr QRgb Red = 0xFF0000;
constexpr QRgb Blue = 0x0000FF;

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool IsEscape(const QKeyEvent& key) {
    return key.key() == Qt::Key_Escape;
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
        setTextFormat(Qt::PlainText);
        setFont(owner.font());
        if (QLabel* label = MessageBoxLabel(*this)) {
            label->setAlignment(Qt::AlignCenter);
        }
        if (auto* buttons = findChild<QDialogButtonBox*>()) {
            buttons->setCenterButtons(true);
        }
        button(QMessageBox::Ok)->setIcon(QIcon());
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (event->spontaneous() || parentWidget() == nullptr) {
            return;
        }
        CentreOnScreen(*this, parentWidget());
    }
};

void ShowPlainMessage(QWidget& owner, const QString& text) {
    ScreenCentredMessageBox box(owner, text);
    box.exec();
}

}  // namespace

TGameOverTForm::TGameOverTForm(QWidget* owner, const QString& scoreText, const QString& siteHost)
    : QDialog(owner), Form(std::make_unique<Ui::GameOverTForm>()), SiteHost(siteHost), Client(siteHost.toStdString()) {
    Form->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    for (QWidget* control : {static_cast<QWidget*>(Form->yourNameEdit), static_cast<QWidget*>(Form->yourMessageTMemo),
                             static_cast<QWidget*>(Form->SubmitTBitBtn), static_cast<QWidget*>(Form->BitBtn1)}) {
        control->installEventFilter(this);
    }
    KeepOnOneLine(*Form->yourNameEdit);
    Form->yourMessageTMemo->SetMaxLength(MessageMaxLength);
    connect(Form->SubmitTBitBtn, &QPushButton::clicked, this, &TGameOverTForm::SubmitTBitBtnClick);
    connect(Form->BitBtn1, &QPushButton::clicked, this, &TGameOverTForm::BitBtn1Click);
    FormCreate(scoreText);
    Form->yourNameEdit->setFocus();
}

TGameOverTForm::~TGameOverTForm() = default;

void TGameOverTForm::FormCreate(const QString& scoreText) {
    Form->scoreTLabel->setText(scoreText);
    ApplyLooks();
}

// Designer cannot store pixel heights or a list of font families, so the
// looks the form leaves out are set here.
void TGameOverTForm::ApplyLooks() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setFont(MakeFont(DialogTextFont));
    for (const auto& [label, colour] :
         {std::pair{Form->Label1, Red}, std::pair{Form->Label2, Blue}, std::pair{Form->scoreTLabel, Blue}}) {
        label->setFont(MakeFont(HeadingFont));
        QPalette labelColours = label->palette();
        labelColours.setColor(QPalette::WindowText, QColor::fromRgb(colour));
        label->setPalette(labelColours);
    }
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }
}

bool TGameOverTForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        bool used = false;
        RunHandler(this, [&] { used = KeyDown(watched, static_cast<const QKeyEvent&>(*event)); });
        if (used) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TGameOverTForm::KeyDown(QObject* control, const QKeyEvent& key) {
    if (control == Form->yourNameEdit) {
        return yourNameEditKeyDown(key);
    }
    if (control == Form->yourMessageTMemo) {
        return yourMessageTMemoKeyDown(key);
    }
    if (control == Form->SubmitTBitBtn) {
        return SubmitTBitBtnKeyDown(key);
    }
    if (control == Form->BitBtn1) {
        return BitBtn1KeyDown(key);
    }
    return false;
}

bool TGameOverTForm::yourNameEditKeyDown(const QKeyEvent& key) {
    if (IsEnter(key)) {
        Form->SubmitTBitBtn->click();
        return true;
    }
    if (IsEscape(key)) {
        close();
        return true;
    }
    return false;
}

// Qt's edit turns Shift+Enter into a line separator and ignores Ctrl+Enter;
// modifiers do not count here, so every Enter starts a new line the same way.
bool TGameOverTForm::yourMessageTMemoKeyDown(const QKeyEvent& key) {
    if (IsEnter(key)) {
        Form->yourMessageTMemo->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    if (IsEscape(key)) {
        close();
        return true;
    }
    return false;
}

// Qt clicks a push button on Enter only when it is auto-default, which these
// are not (an auto-default button would also take Enter from the name field).
bool TGameOverTForm::SubmitTBitBtnKeyDown(const QKeyEvent& key) {
    return ButtonKeyDown(*Form->SubmitTBitBtn, key);
}

bool TGameOverTForm::BitBtn1KeyDown(const QKeyEvent& key) {
    return ButtonKeyDown(*Form->BitBtn1, key);
}

bool TGameOverTForm::ButtonKeyDown(QPushButton& button, const QKeyEvent& key) {
    if (IsEnter(key)) {
        button.click();
        return true;
    }
    if (IsEscape(key)) {
        close();
        return true;
    }
    return false;
}

void TGameOverTForm::SubmitTBitBtnClick() {
    RunHandler(this, [this] {
        if (Form->yourNameEdit->text().isEmpty()) {
            ShowPlainMessage(*this, QStringLiteral("Please enter your name"));
            return;
        }
        if (Form->yourMessageTMemo->toPlainText().isEmpty()) {
            ShowPlainMessage(*this, QStringLiteral("Please enter your message"));
            return;
        }
        Submit();
    });
}

// A failed post throws out of here to the handler guard: no page opens and the
// dialog stays open with everything typed.
void TGameOverTForm::Submit() {
    Client.Post(Form->scoreTLabel->text().toStdU16String(), Form->yourNameEdit->text().toStdU16String(),
                Form->yourMessageTMemo->toPlainText().toStdU16String());
    QDesktopServices::openUrl(QUrl(QString::fromStdString(BestScoresUrl(SiteHost.toStdString()))));
    close();
}

void TGameOverTForm::BitBtn1Click() {
    RunHandler(this, [this] { close(); });
}

void TGameOverTForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CentreOverOwner();
    }
}

void TGameOverTForm::CentreOverOwner() {
    if (parentWidget() == nullptr) {
        return;
    }
    const QWidget& owner = *parentWidget()->window();
    const QMargins frame = ExpectedFrame(*this, FrameGuess(owner));
    PlaceFrame(*this,
               OwnerCentredPosition(owner.frameGeometry(), size().grownBy(frame), owner.screen()->virtualGeometry()),
               frame);
}

}  // namespace brikon
