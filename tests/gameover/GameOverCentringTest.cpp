/*
 * Checks where the game-over dialog lands over its owner, first as plain arithmetic and then on a
 * shown window. The table feeds frames to OwnerCentredPosition() without opening anything. The
 * fixture tests open the real dialog and compare outer frames, since centring counts the title bar
 * and borders too.
 */
#include "tests/gameover/GameOverDialogFixture.h"
#include "ui/WindowPlacement.h"

#include <QScreen>

namespace brikon::test {
namespace {

struct CentringCase {
    const char* Description{};
    QRect OwnerFrame{};
    QSize DialogFrame{};
    QRect Desktop{};
    QPoint Expected{};
};

// GoogleTest finds this by argument-dependent lookup and prints the description in place of the
// struct's raw bytes.
void PrintTo(const CentringCase& c, std::ostream* out) {
    *out << c.Description;
}

// Reaches far enough left and up that a result such as -52 is not clamped.
constexpr QRect WideDesktop{-2000, -2000, 6000, 6000};

// The first row works out as 100 + (416 - 395) / 2 = 110 and 80 + (437 - 344) / 2 = 126. In the
// second, -105 / 2 gives -52 on both axes, where rounding down would give -53.
constexpr std::array CentringCases{
    CentringCase{"over a larger owner", {100, 80, 416, 437}, {395, 344}, WideDesktop, {110, 126}},
    CentringCase{"an odd difference rounds toward zero", {0, 0, 100, 101}, {205, 206}, WideDesktop, {-52, -52}},
    CentringCase{
        "kept right of the desktop's left edge", {-300, 50, 416, 437}, {395, 344}, {0, 0, 1920, 1080}, {0, 96}},
    CentringCase{"kept below the desktop's top edge", {50, -300, 416, 437}, {395, 344}, {0, 0, 1920, 1080}, {60, 0}},
    CentringCase{"a desktop left of the primary monitor",
                 {-1500, 10, 416, 437},
                 {395, 344},
                 {-1920, 0, 3840, 1080},
                 {-1490, 56}},
    CentringCase{
        "never clamped on the right or bottom", {1800, 1000, 416, 437}, {395, 344}, {0, 0, 1920, 1080}, {1810, 1046}},
};

class GameOverCentring : public testing::TestWithParam<CentringCase> {};

TEST_P(GameOverCentring, PlacesTheOuterFrameOverTheOwner) {
    const CentringCase& centring = GetParam();
    EXPECT_EQ(OwnerCentredPosition(centring.OwnerFrame, centring.DialogFrame, centring.Desktop), centring.Expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, GameOverCentring, testing::ValuesIn(CentringCases), CaseName{});

using GameOverShownCentring = GameOverDialogFixture;

TEST_F(GameOverShownCentring, TheShownDialogSitsCentredOverItsOwner) {
    const TGameOverTForm& dialog = Open();
    const QRect owner = Owner.frameGeometry();
    const QRect shown = dialog.frameGeometry();
    EXPECT_EQ(shown.left(), owner.left() + (owner.width() - shown.width()) / 2);
    EXPECT_EQ(shown.top(), owner.top() + (owner.height() - shown.height()) / 2);
}

TEST_F(GameOverShownCentring, StaysRightOfAndBelowTheDesktopsEdges) {
    // Has to be set before Open(), which moves the owner there.
    OwnerAt = {-350, -300};
    const TGameOverTForm& dialog = Open();
    const QRect desktop = Owner.screen()->virtualGeometry();
    EXPECT_EQ(dialog.frameGeometry().topLeft(), desktop.topLeft());
}

}  // namespace
}  // namespace brikon::test
