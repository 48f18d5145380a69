#include "tests/support/ModalWatcher.h"
#include "ui/ErrorBox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace brikon {
namespace {

struct ShownBox {
    QRect Frame{};
    QRect Available{};
    QSize Size{};
    bool OkInside{false};
    bool LabelShown{false};
    bool Scrolls{false};
    QString ScrollingText{};
};

// Shows a box through `show` and notes how it stood on the screen before
// closing it as the player would, with OK.
ShownBox Watch(const std::function<void()>& show) {
    ShownBox seen;
    const test::ModalWatcher boxes(test::ModalWatcher::Answers::MessageBoxes, [&seen](QWidget* modal) {
        const auto* box = qobject_cast<QMessageBox*>(modal);
        seen.Frame = box->frameGeometry();
        seen.Available = box->screen()->availableGeometry();
        seen.Size = box->size();
        const QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.OkInside =
            ok != nullptr && ok->isVisible() && box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()));
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        seen.LabelShown = label != nullptr && label->isVisible();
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
                         [](const testing::TestParamInfo<LongTextCase>& info) {
                             QString name = QString::fromUtf8(info.param.Description);
                             name.remove(u' ');
                             return name.toStdString();
                         });

TEST(ErrorBox, AShortTextShowsInTheVeryBoxOfThePlatform) {
    const QString text = QStringLiteral("Socket Error # 10061\r\nConnection refused.");
    const ShownBox plain = Watch([&] {
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
    const ShownBox seen = Watch([&] { ShowDefaultErrorBox(nullptr, text); });
    EXPECT_EQ(seen.Size, plain.Size);
    EXPECT_TRUE(seen.LabelShown);
    EXPECT_FALSE(seen.Scrolls);
}

}  // namespace
}  // namespace brikon
