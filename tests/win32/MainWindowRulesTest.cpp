// The main window's rules that need no window: the caption, the error box's
// code page and the keys.
#include "tests/support/CaseName.h"
#include "win32/ErrorBox.h"
#include "win32/MainForm.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace brikon::win32 {
namespace {

using test::CaseName;

TEST(MainCaption, IsTheGameAndItsVersionThenTheSiteHost) {
    EXPECT_EQ(MainCaption("scores.example.org:8080"), "The Brikon Game 1.0 - scores.example.org:8080");
}

// The error texts are UTF-8; the box is MessageBoxA, which reads them in the
// ANSI code page: a status line with an accented letter must not show as two
// garbled characters.
TEST(ErrorBoxText, GoesToTheBoxInTheAnsiCodePage) {
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the system's ANSI code page is " << GetACP() << ", not Windows-1252";
    }
    EXPECT_EQ(AnsiFromUtf8("503 Indisponible \u00e0 pr\u00e9sent \u20ac"), "503 Indisponible \xE0 pr\xE9sent \x80");
    EXPECT_EQ(AnsiFromUtf8("\u0142\u4e2d"), "??");
    EXPECT_EQ(AnsiFromUtf8(""), "");
}

struct KeyCase {
    const char* Description{};
    WPARAM VirtualKey{};
    GameKey Key{};
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.Description;
}

class VirtualKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeys, MapToTheGamesKeys) {
    EXPECT_EQ(GameKeyOf(GetParam().VirtualKey), GetParam().Key);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeys,
    testing::Values(KeyCase{"Enter, also the keypad's", VK_RETURN, GameKey::Enter},
                    KeyCase{"Esc", VK_ESCAPE, GameKey::Escape}, KeyCase{"Left", VK_LEFT, GameKey::Left},
                    KeyCase{"Up", VK_UP, GameKey::Up}, KeyCase{"Right", VK_RIGHT, GameKey::Right},
                    KeyCase{"Down", VK_DOWN, GameKey::Down}, KeyCase{"space", VK_SPACE, GameKey::None},
                    KeyCase{"keypad 4 is not Left", VK_NUMPAD4, GameKey::None},
                    KeyCase{"Shift alone", VK_SHIFT, GameKey::None}, KeyCase{"Ctrl alone", VK_CONTROL, GameKey::None},
                    KeyCase{"Home", VK_HOME, GameKey::None}, KeyCase{"Tab", VK_TAB, GameKey::None}),
    CaseName{});

}  // namespace
}  // namespace brikon::win32
