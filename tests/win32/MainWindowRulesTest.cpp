// The main window's rules that need no window: the caption, the program's
// title, the error box's full stop and the keys.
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

struct TitleCase {
    const char* Description{};
    const char* Path{};
    const char* Title{};
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.Description;
}

class ApplicationTitleRule : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleRule, IsTheFileNameUpToItsFirstDotFirstCharacterKept) {
    EXPECT_EQ(ApplicationTitle(GetParam().Path), GetParam().Title);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleRule,
    testing::Values(TitleCase{"plain program", "C:\\Games\\Brikon\\brikon.exe", "brikon"},
                    TitleCase{"upper case name", "C:\\Games\\BRIKON.EXE", "Brikon"},
                    TitleCase{"first character kept", "D:\\x\\bRiKoN.exe", "brikon"},
                    TitleCase{"everything from the first dot dropped", "C:\\Games\\My.Game.v2.exe", "My"},
                    TitleCase{"dots in a folder are not the name's", "C:\\a.b\\Tetra.exe", "Tetra"},
                    TitleCase{"forward slashes", "C:/Games/Brikon.exe", "Brikon"},
                    TitleCase{"no folder", "GAME.EXE", "Game"}, TitleCase{"no extension", "C:\\GAME", "Game"},
                    TitleCase{"name that starts with a dot", "C:\\Games\\.hidden.exe", ""}),
    CaseName{});

struct FullStopCase {
    const char* Description{};
    const char* Message{};
    const char* Shown{};
};

void PrintTo(const FullStopCase& c, std::ostream* out) {
    *out << c.Description;
}

class ErrorBoxFullStop : public testing::TestWithParam<FullStopCase> {};

TEST_P(ErrorBoxFullStop, IsAppendedAfterACharacterAboveTheFullStop) {
    EXPECT_EQ(WithFullStop(GetParam().Message), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxFullStop,
    testing::Values(FullStopCase{"letter", "Connection refused", "Connection refused."},
                    FullStopCase{"full stop already", "Connection refused.", "Connection refused."},
                    FullStopCase{"digit", "Socket Error # 10061", "Socket Error # 10061."},
                    FullStopCase{"slash is above the full stop", "http://host/", "http://host/."},
                    FullStopCase{"comma is below it", "one,", "one,"},
                    FullStopCase{"hyphen is below it", "well -", "well -"},
                    FullStopCase{"blank is below it", "trailing ", "trailing "},
                    FullStopCase{"closing bracket is below it", "(10061)", "(10061)"},
                    FullStopCase{"Windows-1252 letter above the ASCII range", "caf\xE9", "caf\xE9."},
                    FullStopCase{"empty message", "", ""}),
    CaseName{});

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
