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
    EXPECT_EQ(Form->size(), QSize(408, 408));
    EXPECT_EQ(Form->minimumSize(), QSize(408, 408));
    EXPECT_EQ(Form->maximumSize(), QSize(408, 408));
    EXPECT_FALSE(Form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(Form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("The Brikon Game 1.0 - ") + QString::fromLatin1(SiteHost.data()));
    EXPECT_EQ(Form->palette().color(QPalette::Window).rgb(), 0xFFF2F2F2u);
    EXPECT_FALSE(Form->windowIcon().isNull());
}

TEST_F(StartUp, TheGameTimerRunsAtLevelOnesPeriodBeforeAnyGame) {
    EXPECT_TRUE(Form->TimerEnabled());
    EXPECT_EQ(Form->TTimer1.Interval(), 500);
    EXPECT_TRUE(Scheduler->Running);
    EXPECT_EQ(Scheduler->Period, 500);
    EXPECT_FALSE(S().Playing);
}

TEST_F(StartUp, TheWellShowsTheBackgroundAloneAndThePreviewNothing) {
    const QImage& well = Child<ImageControl>("Image")->Picture();
    ASSERT_EQ(well.size(), QSize(236, 376));
    const QImage background = QImage(QString::fromLatin1(WellBackgroundPicture)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(well.convertToFormat(QImage::Format_RGB32), background.copy(0, 0, 236, 376));
    EXPECT_TRUE(Child<ImageControl>("Image1")->Picture().isNull());
    // With no preview surface yet, the window's colour shows where the preview will be.
    const QImage window = Form->grab().toImage();
    const QRect preview = Child<QWidget>("Image1")->geometry();
    for (const QPoint at : {preview.topLeft(), preview.center(), preview.bottomRight()}) {
        EXPECT_EQ(window.pixel(at) | 0xFF000000u, 0xFFF2F2F2u);
    }

    // A tick before the first game redraws the same empty well.
    ASSERT_TRUE(Scheduler->Fire());
    EXPECT_EQ(well.convertToFormat(QImage::Format_RGB32), background.copy(0, 0, 236, 376));
}

// Before the first game the timer wakes nobody: the ticks it sleeps through reach the game
// before the next key does, and the first new game keeps their phase.
TEST_F(StartUp, TheTimerSleepsUntilAKeyAndHandsOverEveryTickFirst) {
    EXPECT_EQ(Scheduler->TakeLog(), (std::vector<std::string>{"start 300", "start 500", "doze"}));
    const std::uint8_t rowBefore = S().PieceY;
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(Scheduler->Fire());
    }
    EXPECT_EQ(S().PieceY, rowBefore);

    Press(Qt::Key_Down);
    EXPECT_EQ(S().PieceY, static_cast<std::uint8_t>(rowBefore + 3));
    EXPECT_EQ(Scheduler->TakeLog(), (std::vector<std::string>{"wake 3", "doze"}));

    ASSERT_TRUE(Scheduler->Fire());
    Press(Qt::Key_Return);
    EXPECT_TRUE(S().Playing);
    EXPECT_EQ(Scheduler->TakeLog(), std::vector<std::string>{"wake 1"});
    ASSERT_TRUE(Scheduler->Fire());
    EXPECT_EQ(S().PieceY, 1);
}

// Where a component stands; a label keeps only its left and top and sizes itself to its text.
struct ComponentPlace {
    const char* Description{};
    const char* Component{};  // its object name
    QRect Geometry{};
    bool Label{false};
};

void PrintTo(const ComponentPlace& c, std::ostream* out) {
    *out << c.Description;
}

class ComponentPlaces : public FormTest, public ::testing::WithParamInterface<ComponentPlace> {};

TEST_P(ComponentPlaces, StandAtTheirPlace) {
    const ComponentPlace& place = GetParam();
    const QWidget& component = *Child<QWidget>(place.Component);
    if (place.Label) {
        EXPECT_EQ(component.pos(), place.Geometry.topLeft());
        EXPECT_EQ(component.size(), component.sizeHint());
    } else {
        EXPECT_EQ(component.geometry(), place.Geometry);
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ComponentPlaces,
                         ::testing::Values(ComponentPlace{"hidden background button", "B_fond", {406, 10, 240, 380}},
                                           ComponentPlace{"well", "Image", {8, 24, 236, 376}},
                                           ComponentPlace{"preview", "Image1", {259, 94, 60, 80}},
                                           ComponentPlace{"logo", "Image2", {250, 315, 60, 59}},
                                           ComponentPlace{"more games button", "SpeedButton1", {259, 247, 129, 29}},
                                           ComponentPlace{"new game button", "SpeedButton2", {259, 180, 129, 29}},
                                           ComponentPlace{"pause button", "PauzaTSpeedButton", {259, 212, 129, 29}},
                                           ComponentPlace{"header strip", "Image3", {10, 6, 240, 20}},
                                           ComponentPlace{"hidden score button", "Button1", {360, 320, 41, 37}},
                                           ComponentPlace{"pause check box", "Pause1", {347, 215, 49, 17}},
                                           ComponentPlace{"score caption", "Label1", {254, 16, 0, 0}, true},
                                           ComponentPlace{"score", "L_Score", {319, 16, 0, 0}, true},
                                           ComponentPlace{"level caption", "Label3", {256, 42, 0, 0}, true},
                                           ComponentPlace{"level", "L_Niveau", {320, 42, 0, 0}, true},
                                           ComponentPlace{"lines caption", "Label2", {256, 68, 0, 0}, true},
                                           ComponentPlace{"lines", "L_Lignes", {320, 68, 0, 0}, true},
                                           ComponentPlace{"logo text", "Label4", {283, 345, 0, 0}, true},
                                           ComponentPlace{"site link", "Label5", {245, 386, 0, 0}, true}),
                         CaseName{});

TEST_F(StartUp, TheHeaderStripStandsOverTheWellAndTheLabelsSayTheirText) {
    const QObjectList& order = Form->children();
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
    EXPECT_FALSE(link->autoFillBackground());
    EXPECT_TRUE(Child<QLabel>("L_Score")->autoFillBackground());
}

TEST_F(StartUp, TheFirstShowingCentresTheWindowOnTheDesktop) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    const QRect desktop = Form->screen()->virtualGeometry();
    EXPECT_EQ(Form->frameGeometry().topLeft(), CentredTopLeft(desktop, Form->frameGeometry().size()));

    // Later showings leave the window where the player put it.
    Form->hide();
    Form->move(desktop.topLeft() + QPoint(3, 4));
    Form->show();
    EXPECT_EQ(Form->frameGeometry().topLeft(), desktop.topLeft() + QPoint(3, 4));
}

TEST_F(StartUp, HiddenComponentsCannotBeSeenOrFocused) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    for (const char* name : {"B_fond", "Button1", "Pause1"}) {
        EXPECT_FALSE(Child<QWidget>(name)->isVisible()) << name;
    }
    EXPECT_FALSE(Child<QCheckBox>("Pause1")->isChecked());
    EXPECT_FALSE(Child<QMenu>("Jeu1")->menuAction()->isVisible());
    EXPECT_FALSE(Child<QMenu>("MainMenu1")->isVisible());
    for (QWidget* child : Form->findChildren<QWidget*>()) {
        if (!child->isWindow()) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
    }
    EXPECT_TRUE(Child<QWidget>("Image")->isVisible());
    EXPECT_TRUE(Child<QWidget>("Image3")->isVisible());
}

}  // namespace
}  // namespace brikon::test
