/*
 * Checks the two functions that choose a window's top left corner, one centring on a desktop and
 * the other over an owner. Each table row runs as a test of its own and compares one exact point,
 * so both the rounding and the clamping are pinned.
 */
#include "tests/support/CaseName.h"
#include "ui/WindowPlacement.h"

#include <ostream>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

// Expected is in the same coordinates as Desktop, which need not start at the origin.
struct DesktopCentringCase {
    const char* Description{};
    QRect Desktop{};
    QSize Outer{};
    QPoint Expected{};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing row would be printed as raw bytes.
void PrintTo(const DesktopCentringCase& value, std::ostream* out) {
    *out << value.Description;
}

class DesktopCentring : public testing::TestWithParam<DesktopCentringCase> {};

TEST_P(DesktopCentring, CentresByTheOuterSizeAndClampsToTheTopLeft) {
    EXPECT_EQ(CentredTopLeft(GetParam().Desktop, GetParam().Outer), GetParam().Expected);
}

// Each size is halved before subtracting. In the first row the top is 768 / 2 - 437 / 2 = 384 -
// 218 = 166, where halving the difference, 331 / 2, would give 165. In the last row 100 + 150 -
// 208 = 42 lies left of the desktop, so the left becomes 100.
INSTANTIATE_TEST_SUITE_P(
    WindowPlacement, DesktopCentring,
    testing::Values(
        DesktopCentringCase{"even desktop", {0, 0, 1024, 768}, {416, 437}, {304, 166}},
        DesktopCentringCase{"odd sizes halve each apart", {0, 0, 1025, 769}, {417, 438}, {304, 165}},
        DesktopCentringCase{"left monitor at negative coordinates",
                            {-1280, 0, 3200, 1080},
                            {416, 437},
                            {-1280 + 1600 - 208, 540 - 218}},
        DesktopCentringCase{
            "window larger than the desktop keeps its title bar on it", {0, 0, 300, 200}, {416, 437}, {0, 0}},
        DesktopCentringCase{
            "larger window on a desktop that starts off the origin", {100, 50, 300, 200}, {416, 437}, {100, 50}}),
    CaseName{});

struct OwnerCentringCase {
    const char* Description{};
    QRect Owner{};
    QSize Dialog{};
    QRect Desktop{};
    QPoint Expected{};
};

void PrintTo(const OwnerCentringCase& value, std::ostream* out) {
    *out << value.Description;
}

class OwnerCentring : public testing::TestWithParam<OwnerCentringCase> {};

// The dialog's frame goes over the middle of its owner's, the halves truncated, and then no further
// left or up than the desktop's left and top edges: never clamped on the right or at the bottom.
TEST_P(OwnerCentring, CentresOverTheOwnerAndKeepsTheLeftAndTopOnTheDesktop) {
    EXPECT_EQ(OwnerCentredPosition(GetParam().Owner, GetParam().Dialog, GetParam().Desktop), GetParam().Expected);
}

constexpr QRect Desktop{0, 0, 1280, 1024};

// Here the difference is halved, not each size. In the second row (416 - 395) / 2 = 10 gives 110,
// where halving apart would give 208 - 197 = 11. A negative difference moves the dialog outwards:
// 300 + (200 - 400) / 2 = 200.
INSTANTIATE_TEST_SUITE_P(
    WindowPlacement, OwnerCentring,
    testing::Values(
        OwnerCentringCase{"well inside", {137, 53, 416, 437}, {395, 348}, Desktop, {147, 97}},
        OwnerCentringCase{"odd difference truncates toward the owner's top left",
                          {100, 100, 416, 437},
                          {395, 348},
                          Desktop,
                          {110, 144}},
        OwnerCentringCase{"owner half off the left edge", {-300, 200, 416, 437}, {395, 348}, Desktop, {0, 244}},
        OwnerCentringCase{"owner half above the top", {200, -300, 416, 437}, {395, 348}, Desktop, {210, 0}},
        OwnerCentringCase{
            "owner off the right and bottom stays unclamped", {1100, 900, 416, 437}, {395, 348}, Desktop, {1110, 944}},
        OwnerCentringCase{"dialog larger than the owner", {300, 300, 200, 100}, {400, 300}, Desktop, {200, 200}},
        OwnerCentringCase{"desktop with a left monitor at negative coordinates",
                          {-1500, 100, 416, 437},
                          {395, 348},
                          {-1280, 0, 2560, 1024},
                          {-1280, 144}},
        OwnerCentringCase{"box on a screen's work area below a top panel",
                          {0, 30, 1280, 994},
                          {300, 120},
                          {0, 0, 1280, 1024},
                          {490, 467}}),
    CaseName{});

}  // namespace
}  // namespace brikon::test
