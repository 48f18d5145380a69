#include "resources/Fonts.h"
#include "tests/support/CaseName.h"
#include "tests/support/ModalWatcher.h"
#include "ui/ErrorBox.h"
#include "ui/MessageBoxLabel.h"
#include "ui/WindowFonts.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextEdit>

#include <functional>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

struct ShownBox {
    QRect Frame{};
    QRect Available{};
    QSize Size{};
    bool OkInside{false};
    bool LabelShown{false};
    bool Scrolls{false};
    QString ScrollingText{};
    QFont TextFont{};
    bool OkHasIcon{false};
};

// Shows a box through `show` and notes how it stood on the screen before
// closing it as the player would, with OK.
ShownBox Watch(const std::function<void()>& show) {
    ShownBox seen;
    const ModalWatcher boxes(ModalWatcher::Answers::MessageBoxes, [&seen](QWidget* modal) {
        const auto* box = qobject_cast<QMessageBox*>(modal);
        seen.Frame = box->frameGeometry();
        seen.Available = box->screen()->availableGeometry();
        seen.Size = box->size();
        const QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.OkInside =
            ok != nullptr && ok->isVisible() && box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()));
        const QLabel* label = MessageBoxLabel(*box);
        seen.LabelShown = label != nullptr && label->isVisible();
        seen.TextFont = label != nullptr ? label->font() : QFont();
        seen.OkHasIcon = ok != nullptr && !ok->icon().isNull();
        if (const auto* view = box->findChild<QTextEdit*>()) {
            seen.Scrolls = view->isVisible();
            seen.ScrollingText = view->toPlainText();
        }
    });
    show();
    EXPECT_EQ(boxes.Closed(), 1);
    return seen;
}

struct LongTextCase {
    const char* Description{};
    QString Reason{};
};

void PrintTo(const LongTextCase& value, std::ostream* out) {
    *out << value.Description;
}

class LongErrorText : public testing::TestWithParam<LongTextCase> {};

TEST_P(LongErrorText, FitsTheScreenWithOkInReachAndTheWholeTextReadable) {
    const QString statusLine = QStringLiteral("HTTP/1.1 500 ") + GetParam().Reason;
    const ShownBox seen = Watch([&] { ShowDefaultErrorBox(nullptr, statusLine); });
    EXPECT_TRUE(seen.Available.contains(seen.Frame)) << seen.Frame.width() << "x" << seen.Frame.height();
    EXPECT_TRUE(seen.OkInside);
    EXPECT_TRUE(seen.Scrolls);
    // The view holds lines, not their CR LF ends.
    EXPECT_EQ(seen.ScrollingText.toStdString(), WithFullStop(statusLine).replace(u"\r\n"_qs, u"\n"_qs).toStdString());
}

INSTANTIATE_TEST_SUITE_P(ErrorBox, LongErrorText,
                         testing::Values(LongTextCase{"8 KiB of words", QStringLiteral("word ").repeated(8 * 1024 / 5)},
                                         LongTextCase{"8 KiB without a blank", QString(8 * 1024, u'x')},
                                         LongTextCase{"many short lines", QStringLiteral("line\r\n").repeated(200)}),
                         CaseName{});

// A short text keeps the platform's box as it is, label and all, but in the program's own font
// like its other boxes, with a plain OK and centred on the screen by its outer size.
TEST(ErrorBox, AShortTextShowsInThePlatformsBoxInTheProgramsFontCentredOnTheScreen) {
    const QString text = QStringLiteral("Socket Error # 10061\r\nConnection refused.");
    const ShownBox seen = Watch([&] { ShowDefaultErrorBox(nullptr, text); });
    EXPECT_TRUE(seen.LabelShown);
    EXPECT_FALSE(seen.Scrolls);
    EXPECT_FALSE(seen.OkHasIcon);
    EXPECT_EQ(QFontInfo(seen.TextFont).family(), BundledFontFamily);
    EXPECT_EQ(seen.TextFont.pixelSize(), forms::WindowFont.PixelHeight);
    EXPECT_EQ(seen.Frame.topLeft(),
              seen.Available.topLeft() + QPoint((seen.Available.width() - seen.Frame.width()) / 2,
                                                (seen.Available.height() - seen.Frame.height()) / 2));
}

TEST(ErrorBox, ShowsTheTextWithItsFullStopUnderTheProgramsTitleWithAnErrorIconAndOk) {
    ModalWatcher boxes;
    ShowDefaultErrorBox(nullptr, QStringLiteral("HTTP/1.1 404 Not Found"));
    ASSERT_EQ(boxes.Seen().size(), 1U);
    const SeenMessageBox& box = boxes.Seen()[0];
    EXPECT_EQ(box.Title, ApplicationTitle());
    EXPECT_EQ(box.Text, QStringLiteral("HTTP/1.1 404 Not Found."));
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(box.Format, Qt::PlainText);
    EXPECT_EQ(box.Buttons, QMessageBox::Ok);
}

// Over a window, the box takes that window's font, as the game-over dialog's check boxes do.
TEST(ErrorBox, OverAWindowShowsInThatWindowsFont) {
    QWidget owner;
    owner.setFont(MakeFont(forms::FontLook{forms::SansSerifFamilies, 15, true, false}));
    ModalWatcher boxes;
    ShowDefaultErrorBox(&owner, QStringLiteral("HTTP/1.1 404 Not Found"));
    ASSERT_EQ(boxes.Seen().size(), 1U);
    EXPECT_EQ(boxes.Seen()[0].TextFont.pixelSize(), 15);
    EXPECT_TRUE(boxes.Seen()[0].TextFont.bold());
}

struct FullStopCase {
    const char* Description{};
    QString Message{};
    QString Shown{};
};

void PrintTo(const FullStopCase& value, std::ostream* out) {
    *out << value.Description;
}

class ErrorText : public testing::TestWithParam<FullStopCase> {};

// A full stop follows a last character whose code is above that of "." (0x2E), and only then.
TEST_P(ErrorText, EndsInAFullStopOnlyAfterACharacterAboveIt) {
    EXPECT_EQ(WithFullStop(GetParam().Message).toStdString(), GetParam().Shown.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    ErrorBox, ErrorText,
    testing::Values(FullStopCase{"a letter", u"Connection refused"_qs, u"Connection refused."_qs},
                    FullStopCase{"a full stop already", u"Connection refused."_qs, u"Connection refused."_qs},
                    FullStopCase{"a closing bracket", u"Host not found (11001)"_qs, u"Host not found (11001)"_qs},
                    FullStopCase{"an exclamation mark", u"Refused!"_qs, u"Refused!"_qs},
                    FullStopCase{"a blank", u"HTTP/1.1 500 "_qs, u"HTTP/1.1 500 "_qs},
                    FullStopCase{"a line break", u"Socket Error # 10060\r\n"_qs, u"Socket Error # 10060\r\n"_qs},
                    FullStopCase{"a comma", u"one,"_qs, u"one,"_qs},
                    FullStopCase{"a slash, the code after the full stop", u"HTTP/"_qs, u"HTTP/."_qs},
                    FullStopCase{"a digit", u"HTTP/1.1 404"_qs, u"HTTP/1.1 404."_qs},
                    FullStopCase{"a letter beyond ASCII", u"Fehler: Zeitüberschreitung ä"_qs,
                                 u"Fehler: Zeitüberschreitung ä."_qs},
                    FullStopCase{"nothing", QString(), QString()}),
    CaseName{});

struct TitleCase {
    const char* Description{};
    const char* ProgramFile{};
    const char* Title{};
};

void PrintTo(const TitleCase& value, std::ostream* out) {
    *out << value.Description;
}

class ProgramTitle : public testing::TestWithParam<TitleCase> {};

// The caption of every box: the program file's name up to its first dot, the first character as
// it is and the rest in lower case.
TEST_P(ProgramTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase) {
    EXPECT_EQ(ApplicationTitle(QString::fromUtf8(GetParam().ProgramFile)).toStdString(), GetParam().Title);
}

INSTANTIATE_TEST_SUITE_P(
    ErrorBox, ProgramTitle,
    testing::Values(TitleCase{"installed game", "/usr/games/brikon", "brikon"},
                    TitleCase{"Windows name in capitals", "/opt/BRIKON.EXE", "Brikon"},
                    TitleCase{"every dot after the first goes too", "/tmp/Brikon.1.0.exe", "Brikon"},
                    TitleCase{"mixed case keeps only the first letter", "/home/a/bRiKoN", "brikon"},
                    TitleCase{"a dot in a folder name counts for nothing", "/home/a/my.games/BriKon", "Brikon"},
                    TitleCase{"a capital beyond ASCII", "/opt/ÉCRAN.bin", "Écran"},
                    TitleCase{"a name that starts with a dot is empty", "/opt/.brikon", ""},
                    TitleCase{"a lone letter", "/opt/B", "B"}),
    CaseName{});

}  // namespace
}  // namespace brikon::test
