/*
 * Checks how the game-over dialog looks and what its fields accept before anything is submitted.
 * Positions and sizes come from the layout table in forms::GameOverForm, while texts, fonts and
 * colours are spelled out in the tables here. Tests call Open() first, because the fixture's
 * Find() searches the dialog that Open() creates. Controls are looked up by object name, so
 * renaming one in the dialog breaks the lookup even if the form looks the same.
 */
#include "forms/GameOverLayout.h"
#include "tests/gameover/GameOverDialogFixture.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace brikon::test {
namespace {

using GameOverForm = GameOverDialogFixture;

TEST_F(GameOverForm, IsAFixedSizeDialogWithACloseBoxOnly) {
    const TGameOverTForm& dialog = Open();
    EXPECT_EQ(dialog.objectName(), "GameOverTForm");
    EXPECT_EQ(dialog.windowTitle(), "Game Over");
    EXPECT_EQ(dialog.size(), QSize(forms::GameOverForm.Client.Width, forms::GameOverForm.Client.Height));
    // Equal minimum and maximum sizes are what keep the player from resizing the window.
    EXPECT_EQ(dialog.minimumSize(), dialog.size());
    EXPECT_EQ(dialog.maximumSize(), dialog.size());
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    // The form's background has to match the button face colour of the same palette, whatever the
    // desktop theme makes it.
    EXPECT_EQ(dialog.palette().color(QPalette::Window), dialog.palette().color(QPalette::Button));
}

// Where a control stands comes from the layout table; its text is what the player reads.
struct ControlPlace {
    const char* Description{};
    const char* Control{};  // its object name
    const char* Text{};
};

void PrintTo(const ControlPlace& c, std::ostream* out) {
    *out << c.Description;
}

constexpr std::array ControlPlaces{
    ControlPlace{"heading", "Label1", "Game Over - submit your score on the website"},
    ControlPlace{"score caption", "Label2", "Your score is:"},
    ControlPlace{"score", "scoreTLabel", "8500"},
    ControlPlace{"name caption", "Label4", "Your name:"},
    ControlPlace{"name field", "yourNameEdit", ""},
    ControlPlace{"message caption", "Label3", "Your message (will be published on the website)"},
    ControlPlace{"message field", "yourMessageTMemo", ""},
    ControlPlace{"submit button", "SubmitTBitBtn", "Submit your score and your message"},
    ControlPlace{"close button", "BitBtn1", "Close"},
};

// Reads the text by trying the control's class, since QWidget has no common text accessor.
// Whatever is not a label, line edit or memo is taken to be a button, so a table row with another
// kind of control needs its own branch ahead of the last line.
QString TextOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->text();
    }
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&control)) {
        return memo->toPlainText();
    }
    return qobject_cast<const QAbstractButton*>(&control)->text();
}

class GameOverControls : public GameOverDialogFixture, public testing::WithParamInterface<ControlPlace> {};

TEST_P(GameOverControls, HaveTheirNamePlaceAndText) {
    const ControlPlace& place = GetParam();
    Open();
    const forms::Rect& designed = forms::ControlNamed(forms::GameOverForm, place.Control).Bounds;
    // Asking for the QWidget base lets one lookup serve labels, fields and buttons alike.
    const QWidget& control = Find<QWidget>(place.Control);
    EXPECT_EQ(control.pos(), QPoint(designed.Left, designed.Top));
    // Labels size themselves to their text, so only their left and top edges are fixed.
    if (!qobject_cast<const QLabel*>(&control)) {
        EXPECT_EQ(control.size(), QSize(designed.Width, designed.Height));
    }
    EXPECT_EQ(TextOf(control), QString::fromUtf8(place.Text));
}

INSTANTIATE_TEST_SUITE_P(Form, GameOverControls, testing::ValuesIn(ControlPlaces), CaseName{});

struct LabelLook {
    const char* Description{};
    const char* Label{};  // its object name
    int PixelSize{};
    bool Bold{};
    // Because 0 stands for the palette's colour, a row cannot ask for explicit black.
    QRgb Colour{};  // 0: the window-text colour
};

void PrintTo(const LabelLook& c, std::ostream* out) {
    *out << c.Description;
}

constexpr std::array LabelLooks{
    LabelLook{"red heading", "Label1", 15, true, 0xFF0000},
    LabelLook{"blue score caption", "Label2", 15, true, 0x0000FF},
    LabelLook{"blue score", "scoreTLabel", 15, true, 0x0000FF},
    LabelLook{"plain name caption", "Label4", 11, false, 0},
    LabelLook{"plain message caption", "Label3", 11, false, 0},
};

class GameOverLabels : public GameOverDialogFixture, public testing::WithParamInterface<LabelLook> {};

TEST_P(GameOverLabels, HaveTheirFontsAndColoursAndFitTheirText) {
    const LabelLook& look = GetParam();
    const TGameOverTForm& dialog = Open();
    // The expected first family depends on the machine, so the test asks the font database instead
    // of assuming. Without Tahoma the first and the last family are both Liberation Sans.
    const bool tahomaInstalled = QFontDatabase::families().contains(QStringLiteral("Tahoma"));
    const auto& label = Find<QLabel>(look.Label);
    // Tahoma where the machine has it, the program's own Liberation Sans in any case.
    EXPECT_EQ(label.font().families().value(0), tahomaInstalled ? "Tahoma" : "Liberation Sans");
    EXPECT_EQ(label.font().families().constLast(), "Liberation Sans");
    EXPECT_EQ(label.font().pixelSize(), look.PixelSize);
    EXPECT_EQ(label.font().bold(), look.Bold);
    // QColor::fromRgb() ignores the alpha byte and makes the colour opaque, so 0xFF0000 without
    // alpha still compares equal to solid red.
    const QColor expected =
        look.Colour != 0 ? QColor::fromRgb(look.Colour) : dialog.palette().color(QPalette::WindowText);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), expected);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    // A label exactly as large as its size hint neither clips its text nor leaves spare room
    // beside it.
    EXPECT_EQ(label.size(), label.sizeHint());
}

INSTANTIATE_TEST_SUITE_P(Form, GameOverLabels, testing::ValuesIn(LabelLooks), CaseName{});

TEST_F(GameOverForm, EditsAndButtonsUseTheDialogFont) {
    Open();
    EXPECT_EQ(NameEdit().font().pixelSize(), 11);
    EXPECT_EQ(MessageMemo().font().pixelSize(), 11);
    EXPECT_EQ(SubmitButton().font().pixelSize(), 11);
}

// Opens two dialogs in turn, with a one-digit and a five-digit score. The same top-left corner
// with a larger width shows that the label grows to the right and does not shift or centre.
TEST_F(GameOverForm, ShowsTheScoreItWasGivenGrowingToTheRight) {
    Open(QStringLiteral("0"));
    // Kept as a copy, because the second Open() replaces the dialog and destroys this label.
    const QRect narrow = Find<QLabel>("scoreTLabel").geometry();
    EXPECT_EQ(Find<QLabel>("scoreTLabel").text(), "0");
    Dialog->close();
    Open(QStringLiteral("65535"));
    const QRect wide = Find<QLabel>("scoreTLabel").geometry();
    EXPECT_EQ(Find<QLabel>("scoreTLabel").text(), "65535");
    EXPECT_EQ(wide.topLeft(), narrow.topLeft());
    EXPECT_GT(wide.width(), narrow.width());
}

// Both dialogs share the same owner, so this would catch a name or message carried over from one
// showing to the next.
TEST_F(GameOverForm, ANewDialogStartsEmpty) {
    Open();
    TypeNameAndMessage(QStringLiteral("Ann"), {QStringLiteral("hello")});
    Dialog->close();
    Open();
    EXPECT_EQ(NameEdit().text(), "");
    EXPECT_EQ(MessageMemo().toPlainText(), "");
}

TEST_F(GameOverForm, MessageFieldScrollsVerticallyAndWrapsLongLines) {
    Open();
    const QPlainTextEdit& memo = MessageMemo();
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The name field has the focus after opening; one Tab takes the keys to the message field.
    Press(Qt::Key_Tab);
    // Without a blank in it, the run can only wrap inside the word. 200 characters also stay well
    // under the field's limit of 500.
    Type(QString(200, u'w'));
    // One block but several layout lines means the wrapping is only visual: no line break enters
    // the text that would be sent.
    EXPECT_EQ(memo.document()->blockCount(), 1);
    EXPECT_GT(memo.document()->firstBlock().layout()->lineCount(), 1);
}

TEST_F(GameOverForm, NameFieldTakesNo31stCharacter) {
    Open();
    // Typed key by key, so the first 30 are taken and just the last one is refused.
    Type(QString(31, u'n'));
    EXPECT_EQ(NameEdit().text(), QString(30, u'n'));
}

}  // namespace
}  // namespace brikon::test
