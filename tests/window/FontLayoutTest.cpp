#include "gameover/GameOverUnit.h"
#include "tests/window/FormFixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>

#include <vector>

namespace brikon::test {
namespace {

// What the player sees of one control: where it sits in its window, the room
// its text has, and that text in its font.
struct ShownControl {
    QString ObjectName{};
    QRect Place{};
    QRect TextRoom{};
    QString Text{};
    QFont Font{};
};

QRect ButtonTextRoom(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

// The labels, buttons and edits of a window that the player can see.
std::vector<ShownControl> ShownControls(const QWidget& window) {
    std::vector<ShownControl> shown;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->parentWidget() != &window) {
            continue;
        }
        ShownControl entry{control->objectName(), control->geometry(), {}, {}, control->font()};
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            entry.TextRoom = label->contentsRect();
            entry.Text = label->text();
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            entry.TextRoom = ButtonTextRoom(*button);
            entry.Text = button->text();
        } else if (!qobject_cast<const QLineEdit*>(control) && !qobject_cast<const QPlainTextEdit*>(control)) {
            continue;  // pictures: the logo's text label sits on the logo by design
        }
        shown.push_back(entry);
    }
    return shown;
}

// Every text in the font asked for (never a fallback the layout was not made
// for), whole inside its control; every control inside the window and clear of
// the others.
void ExpectCleanLayout(const QWidget& window) {
    const std::vector<ShownControl> controls = ShownControls(window);
    ASSERT_FALSE(controls.empty());
    for (const ShownControl& control : controls) {
        SCOPED_TRACE(control.ObjectName.toStdString());
        EXPECT_TRUE(window.rect().contains(control.Place));
        if (control.Text.isEmpty()) {
            continue;
        }
        const QString family = QFontInfo(control.Font).family();
        EXPECT_TRUE(control.Font.families().contains(family)) << "drawn in " << family.toStdString();
        const QFontMetrics metrics(control.Font);
        EXPECT_LE(metrics.horizontalAdvance(control.Text), control.TextRoom.width());
        EXPECT_LE(metrics.height(), control.TextRoom.height());
    }
    for (auto first = controls.begin(); first != controls.end(); ++first) {
        for (auto second = first + 1; second != controls.end(); ++second) {
            EXPECT_FALSE(first->Place.intersects(second->Place))
                << first->ObjectName.toStdString() << " overlaps " << second->ObjectName.toStdString();
        }
    }
}

using FontLayout = FormTest;

TEST_F(FontLayout, TheMainWindowsTextsFitWithTheWidestCounters) {
    Form->SetCounterCaption(CounterLabel::Score, "65535");
    Form->SetCounterCaption(CounterLabel::Level, "255");
    Form->SetCounterCaption(CounterLabel::Lines, "65535");
    Form->SetPauseCaption("Resume");
    ExpectCleanLayout(*Form);
}

TEST_F(FontLayout, TheGameOverDialogsTextsFitWithTheWidestScore) {
    const TGameOverTForm dialog(Form.get(), QStringLiteral("65535"), QStringLiteral("localhost"));
    ExpectCleanLayout(dialog);
}

}  // namespace
}  // namespace brikon::test
