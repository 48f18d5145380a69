#include "errorbox/ErrorBoxText.h"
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
    EXPECT_EQ(seen.ScrollingText.toStdString(),
              QString::fromUtf8(WithFullStop(statusLine.toStdString())).replace(u"\r\n"_qs, u"\n"_qs).toStdString());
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

// The rules work on UTF-8: the box's text goes there and back whole, letters beyond ASCII and all.
TEST(ErrorBox, ShowsLettersBeyondAsciiWithTheirFullStop) {
    ModalWatcher boxes;
    ShowDefaultErrorBox(nullptr, u"Zeit\u00fcberschreitung \U0001F600"_qs);
    ASSERT_EQ(boxes.Seen().size(), 1U);
    EXPECT_EQ(boxes.Seen()[0].Text.toStdString(), u"Zeit\u00fcberschreitung \U0001F600."_qs.toStdString());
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

}  // namespace
}  // namespace brikon::test
