#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace brikon::test {
namespace {

struct PlacementCase {
    QRect Desktop{};
    QSize Outer{};
    QPoint Expected{};
};

TEST(WindowPlacement, CentresOnTheVirtualDesktopAndClampsToItsTopLeft) {
    const std::vector<PlacementCase> cases{
        {{0, 0, 1024, 768}, {416, 437}, {304, 166}},
        {{0, 0, 1025, 769}, {417, 438}, {304, 165}},
        // two monitors side by side, the left one at negative coordinates
        {{-1280, 0, 3200, 1080}, {416, 437}, {-1280 + 1600 - 208, 540 - 218}},
        // a window larger than the desktop keeps its title bar and left edge on it
        {{0, 0, 300, 200}, {416, 437}, {0, 0}},
        {{100, 50, 300, 200}, {416, 437}, {100, 50}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CentredTopLeft(c.Desktop, c.Outer), c.Expected)
            << c.Desktop.x() << "," << c.Desktop.y() << " " << c.Desktop.width() << "x" << c.Desktop.height();
    }
}

}  // namespace
}  // namespace brikon::test
