/*
 * Checks the main window as it stands before the first game: its texts, size, colours, fonts and
 * component places, and how it behaves when first shown. The tests look widgets up by object name
 * on the fixture's form and compare them with literal values or with the layout table the
 * parameterized suite walks through. Time moves only when a test fires the scripted scheduler,
 * whose log tells whether the game timer was started, put to sleep or woken. Tests that ask about
 * visibility or screen position must show the form first.
 */
#include "forms/MainFormLayout.h"
#include "resources/Pictures.h"
#include "tests/support/CaseName.h"
#include "tests/window/FormFixture.h"
#include "ui/SiteHost.h"
#include "ui/WindowPlacement.h"
#include "window/ImageControl.h"
#include "window/WellRenderer.h"

#include <QCheckBox>
#include <QMenu>
#include <QScreen>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace brikon::test {
namespace {

using StartUp = FormTest;

TEST_F(StartUp, ShowsTheCountersTheDisabledPauseAndAFixedClientArea) {
    EXPECT_EQ(Text("L_Score"), "0");
    EXPECT_EQ(Text("L_Niveau"), "1");
    EXPECT_EQ(Text("L_Lignes"), "0");
    auto* pause = Child<QPushButton>("PauzaTSpeedButton");
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_EQ(pause->text(), "Pause");
    const QSize client(forms::MainForm.Client.Width, forms::MainForm.Client.Height);
    // Size, minimum and maximum all equal the designed client area, which is how Qt expresses a
    // window that cannot be resized.
    EXPECT_EQ(Form->size(), client);
    EXPECT_EQ(Form->minimumSize(), client);
    EXPECT_EQ(Form->maximumSize(), client);
    EXPECT_FALSE(Form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(Form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("The Brikon Game 1.0 - ") + QString::fromLatin1(SiteHost.data()));
    // QColor::rgb() reports an opaque alpha, so the expected value carries 0xFF in front of the
    // colour F2F2F2.
    EXPECT_EQ(Form->palette().color(QPalette::Window).rgb(), 0xFFF2F2F2u);
    EXPECT_FALSE(Form->windowIcon().isNull());
}

// Interval is what the timer believes and Period what the scheduler was last started with; both
// are checked so that a change of interval which never reaches the scheduler is noticed.
TEST_F(StartUp, TheGameTimerRunsAtLevelOnesPeriodBeforeAnyGame) {
    EXPECT_TRUE(Form->TimerEnabled());
    EXPECT_EQ(Form->TTimer1.Interval(), 500);
    EXPECT_TRUE(Scheduler->Running);
    EXPECT_EQ(Scheduler->Period, 500);
    EXPECT_FALSE(S().Playing);
}

TEST_F(StartUp, TheWellShowsTheBackgroundAloneAndThePreviewNothing) {
    const QImage& well = Child<ImageControl>("Image")->Picture();
    ASSERT_EQ(well.size(), Child<QWidget>("Image")->size());
    // The background picture is cropped from its top-left corner to the size of the well. Both
    // sides of the comparison are brought to Format_RGB32, because QImage equality also compares
    // the pixel format.
    const QImage background = QImage(QString::fromLatin1(WellBackgroundPicture))
                                  .convertToFormat(QImage::Format_RGB32)
                                  .copy(QRect(QPoint(0, 0), well.size()));
    EXPECT_EQ(well.convertToFormat(QImage::Format_RGB32), background);
    EXPECT_TRUE(Child<ImageControl>("Image1")->Picture().isNull());
    // With no preview surface yet, the window's colour shows where the preview will be.
    const QImage window = Form->grab().toImage();
    const QRect preview = Child<QWidget>("Image1")->geometry();
    // QRect::bottomRight() is the last pixel inside the rectangle (left + width - 1), so these
    // three points all lie within the preview. The OR below makes the alpha byte opaque, leaving
    // only the colour to compare.
    for (const QPoint at : {preview.topLeft(), preview.center(), preview.bottomRight()}) {
        EXPECT_EQ(window.pixel(at) | 0xFF000000u, 0xFFF2F2F2u);
    }

    // A tick before the first game redraws the same empty well.
    ASSERT_TRUE(Scheduler->Fire());
    EXPECT_EQ(well.convertToFormat(QImage::Format_RGB32), background);
}

// Before the first game the timer wakes nobody: the ticks it sleeps through reach the game
// before the next key does, and the first new game keeps their phase.
TEST_F(StartUp, TheTimerSleepsUntilAKeyAndHandsOverEveryTickFirst) {
    // TakeLog empties the log, so each later comparison sees only what happened since the one
    // before. The last entry being a doze is what makes the ticks below merely fall due.
    EXPECT_EQ(Scheduler->TakeLog(), (std::vector<std::string>{"start 300", "start 500", "doze"}));
    const std::uint8_t rowBefore = S().PieceY;
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(Scheduler->Fire());
    }
    // The three ticks are only counted in the scheduler's Due so far, so the piece has not moved.
    EXPECT_EQ(S().PieceY, rowBefore);

    Press(Qt::Key_Down);
    // The piece is exactly three rows further down: one for each tick slept through and none for
    // the key itself, as no game is being played. The cast keeps the sum in the eight bits PieceY
    // has.
    EXPECT_EQ(S().PieceY, static_cast<std::uint8_t>(rowBefore + 3));
    EXPECT_EQ(Scheduler->TakeLog(), (std::vector<std::string>{"wake 3", "doze"}));

    ASSERT_TRUE(Scheduler->Fire());
    Press(Qt::Key_Return);
    EXPECT_TRUE(S().Playing);
    // There is no start entry after the wake: a restart would begin a new period and lose the
    // phase. There is no doze either, so the next tick goes straight to the game instead of
    // falling due.
    EXPECT_EQ(Scheduler->TakeLog(), std::vector<std::string>{"wake 1"});
    ASSERT_TRUE(Scheduler->Fire());
    EXPECT_EQ(S().PieceY, 1);
}

// Where a component stands, as the layout table has it; a label keeps only its
// left and top and sizes itself to its text.
struct ComponentPlace {
    const char* Description{};
    const char* Component{};  // its object name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ComponentPlace. Without it a failure would print the raw bytes of the struct's pointers.
void PrintTo(const ComponentPlace& c, std::ostream* out) {
    *out << c.Description;
}

// FormTest supplies the form and the widget lookup, WithParamInterface supplies GetParam; a
// fixture that already has a base needs the interface rather than TestWithParam.
class ComponentPlaces : public FormTest, public ::testing::WithParamInterface<ComponentPlace> {};

TEST_P(ComponentPlaces, StandAtTheirPlace) {
    const ComponentPlace& place = GetParam();
    const forms::ControlLayout& layout = forms::ControlNamed(forms::MainForm, place.Component);
    const QRect designed(layout.Bounds.Left, layout.Bounds.Top, layout.Bounds.Width, layout.Bounds.Height);
    const QWidget& component = *Child<QWidget>(place.Component);
    // A label's designed width and height are left out of the comparison; its size has to be its
    // own size hint, which is what adjustSize in BuildForm aims at.
    if (layout.Kind == forms::ControlKind::Label) {
        EXPECT_EQ(component.pos(), designed.topLeft());
        EXPECT_EQ(component.size(), component.sizeHint());
    } else {
        EXPECT_EQ(component.geometry(), designed);
    }
}

// The second string of each case is looked up both in the layout table and among the form's
// widgets, so a renamed component has to change in both places and here.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, ComponentPlaces,
    ::testing::Values(ComponentPlace{"hidden background button", "B_fond"}, ComponentPlace{"well", "Image"},
                      ComponentPlace{"preview", "Image1"}, ComponentPlace{"logo", "Image2"},
                      ComponentPlace{"more games button", "SpeedButton1"},
                      ComponentPlace{"new game button", "SpeedButton2"},
                      ComponentPlace{"pause button", "PauzaTSpeedButton"}, ComponentPlace{"header strip", "Image3"},
                      ComponentPlace{"hidden score button", "Button1"}, ComponentPlace{"pause check box", "Pause1"},
                      ComponentPlace{"score caption", "Label1"}, ComponentPlace{"score", "L_Score"},
                      ComponentPlace{"level caption", "Label3"}, ComponentPlace{"level", "L_Niveau"},
                      ComponentPlace{"lines caption", "Label2"}, ComponentPlace{"lines", "L_Lignes"},
                      ComponentPlace{"logo text", "Label4"}, ComponentPlace{"site link", "Label5"}),
    CaseName{});

TEST_F(StartUp, TheHeaderStripStandsOverTheWellAndTheLabelsSayTheirText) {
    const QObjectList& order = Form->children();
    // Qt stacks sibling widgets in the order of the parent's child list, later ones on top, so a
    // greater index means that the strip covers the well where they overlap.
    EXPECT_GT(order.indexOf(Child<QWidget>("Image3")), order.indexOf(Child<QWidget>("Image")));
    EXPECT_EQ(Child<QLabel>("Label2")->text(), "Lines : ");
    EXPECT_EQ(Child<QLabel>("Label5")->text(), QString::fromLatin1(SiteHost.data()));
}

TEST_F(StartUp, FontsHaveTheirPixelHeightsAndLooks) {
    EXPECT_EQ(Form->font().pixelSize(), 11);
    EXPECT_EQ(Child<QPushButton>("SpeedButton2")->font().pixelSize(), 11);
    for (const char* name : {"Label1", "L_Score", "Label3", "L_Niveau", "Label2", "L_Lignes", "Label4"}) {
        const QFont font = Child<QLabel>(name)->font();
        EXPECT_EQ(font.pixelSize(), 16) << name;
        EXPECT_TRUE(font.bold()) << name;
    }
    EXPECT_EQ(Child<QLabel>("Label4")->palette().color(QPalette::WindowText).rgb(), 0xFFFF0000u);
    auto* link = Child<QLabel>("Label5");
    EXPECT_EQ(link->font().pixelSize(), 12);
    EXPECT_TRUE(link->font().bold() && link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText).rgb(), 0xFF0000FFu);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    // The link lets whatever lies behind it show through, while the score label paints its own
    // background.
    EXPECT_FALSE(link->autoFillBackground());
    EXPECT_TRUE(Child<QLabel>("L_Score")->autoFillBackground());
}

TEST_F(StartUp, TheFirstShowingCentresTheWindowOnTheDesktop) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    const QRect desktop = Form->screen()->virtualGeometry();
    // The frame's size is used, not the client's, so that the window is centred with its title bar
    // and borders. These are only known once the window is exposed, hence the wait above.
    EXPECT_EQ(Form->frameGeometry().topLeft(), CentredTopLeft(desktop, Form->frameGeometry().size()));

    // Later showings leave the window where the player put it.
    Form->hide();
    // QWidget::move places the frame's corner of a top-level window, so the position is read back
    // from frameGeometry. The offset of 3 and 4 is far from the centre, so a second centring would
    // show.
    Form->move(desktop.topLeft() + QPoint(3, 4));
    Form->show();
    EXPECT_EQ(Form->frameGeometry().topLeft(), desktop.topLeft() + QPoint(3, 4));
}

TEST_F(StartUp, HiddenComponentsCannotBeSeenOrFocused) {
    // Children of a hidden window count as invisible, so without showing the form the checks below
    // would pass whatever the components' own state.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    for (const char* name : {"B_fond", "Button1", "Pause1"}) {
        EXPECT_FALSE(Child<QWidget>(name)->isVisible()) << name;
    }
    EXPECT_FALSE(Child<QCheckBox>("Pause1")->isChecked());
    EXPECT_FALSE(Child<QMenu>("Jeu1")->menuAction()->isVisible());
    EXPECT_FALSE(Child<QMenu>("MainMenu1")->isVisible());
    for (QWidget* child : Form->findChildren<QWidget*>()) {
        // Menus are children of the form but windows of their own, so the rule that nothing takes
        // the focus is not applied to them.
        if (!child->isWindow()) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
    }
    EXPECT_TRUE(Child<QWidget>("Image")->isVisible());
    EXPECT_TRUE(Child<QWidget>("Image3")->isVisible());
}

}  // namespace
}  // namespace brikon::test
