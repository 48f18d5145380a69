/*
 * Checks the two text functions behind an error box with tables of examples: WithFullStop for the
 * message and ApplicationTitle for the caption. Each table row becomes one test that makes a
 * single call and compares the resulting text. Both tables include text beyond ASCII and bytes
 * that are not UTF-8, which must come through without being lost or replaced.
 */
#include "errorbox/ErrorBoxText.h"
#include "tests/support/CaseName.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

// Message goes in and Shown is the text expected back; the two are equal where nothing is to be
// added.
struct FullStopCase {
    const char* Description{};
    const char* Message{};
    const char* Shown{};
};

void PrintTo(const FullStopCase& c, std::ostream* out) {
    *out << c.Description;
}

class ErrorText : public testing::TestWithParam<FullStopCase> {};

// A full stop follows a last character whose code is above that of "." (0x2E), and only then.
TEST_P(ErrorText, EndsInAFullStopOnlyAfterACharacterAboveIt) {
    EXPECT_EQ(WithFullStop(GetParam().Message), GetParam().Shown);
}

// The hyphen (0x2D) and the slash (0x2F) are the neighbours of the full stop, so they pin the
// limit from both sides. The cases that end in bytes above 0x7F matter where char is signed: such
// a byte is negative there, and a plain comparison would put it below 0x2E and add no full stop.
// The empty message has no last character to look at and stays empty.
INSTANTIATE_TEST_SUITE_P(
    ErrorBox, ErrorText,
    testing::Values(FullStopCase{"a letter", "Connection refused", "Connection refused."},
                    FullStopCase{"a full stop already", "Connection refused.", "Connection refused."},
                    FullStopCase{"a closing bracket", "Host not found (11001)", "Host not found (11001)"},
                    FullStopCase{"an exclamation mark", "Refused!", "Refused!"},
                    FullStopCase{"a blank", "HTTP/1.1 500 ", "HTTP/1.1 500 "},
                    FullStopCase{"a line break", "Socket Error # 10060\r\n", "Socket Error # 10060\r\n"},
                    FullStopCase{"a comma", "one,", "one,"},
                    FullStopCase{"a hyphen, the code before the full stop", "well -", "well -"},
                    FullStopCase{"a slash, the code after the full stop", "HTTP/", "HTTP/."},
                    FullStopCase{"a digit", "HTTP/1.1 404", "HTTP/1.1 404."},
                    FullStopCase{"a letter beyond ASCII", "Fehler: Zeit\u00fcberschreitung \u00e4",
                                 "Fehler: Zeit\u00fcberschreitung \u00e4."},
                    FullStopCase{"a character beyond 16 bits", "Fehler \U0001F600", "Fehler \U0001F600."},
                    FullStopCase{"a byte that is no UTF-8", "caf\xE9", "caf\xE9."}, FullStopCase{"nothing", "", ""}),
    CaseName{});

struct TitleCase {
    const char* Description{};
    const char* ProgramFile{};
    const char* Title{};
    // Decides which characters separate folders. The default lets the Linux rows leave it out.
    PathStyle Style{PathStyle::Posix};
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.Description;
}

// The folders have to be cut off before the first dot is looked for, or "/home/a/my.games/BriKon"
// would end at "my".
class ProgramTitle : public testing::TestWithParam<TitleCase> {};

// The caption of every box: the program file's name up to its first dot, the first character as
// it is and the rest in lower case.
TEST_P(ProgramTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase) {
    EXPECT_EQ(ApplicationTitle(GetParam().ProgramFile, GetParam().Style), GetParam().Title);
}

INSTANTIATE_TEST_SUITE_P(
    ErrorBox, ProgramTitle,
    testing::Values(TitleCase{"installed game", "/usr/games/brikon", "brikon"},
                    TitleCase{"Windows name in capitals", "/opt/BRIKON.EXE", "Brikon"},
                    TitleCase{"every dot after the first goes too", "/tmp/Brikon.1.0.exe", "Brikon"},
                    TitleCase{"mixed case keeps only the first letter", "/home/a/bRiKoN", "brikon"},
                    TitleCase{"a dot in a folder name counts for nothing", "/home/a/my.games/BriKon", "Brikon"},
                    TitleCase{"a name that starts with a dot is empty", "/opt/.brikon", ""},
                    TitleCase{"a lone letter", "/opt/B", "B"},
                    TitleCase{"a backslash is part of a Linux file name", "/opt/my\\GAME", "my\\game"},
                    TitleCase{"Windows folders", "C:\\Games\\Brikon\\brikon.exe", "brikon", PathStyle::Windows},
                    TitleCase{"a dot in a Windows folder name counts for nothing", "C:\\a.b\\Tetra.exe", "Tetra",
                              PathStyle::Windows},
                    TitleCase{"forward slashes on Windows", "C:/Games/Brikon.exe", "Brikon", PathStyle::Windows},
                    TitleCase{"no folder", "GAME.EXE", "Game", PathStyle::Windows},
                    TitleCase{"a capital beyond ASCII", "/opt/\u00c9CRAN.bin", "\u00c9cran"},
                    TitleCase{"Cyrillic capitals", "/opt/\u0418\u0413\u0420\u0410", "\u0418\u0433\u0440\u0430"},
                    TitleCase{"the capital dotted I keeps its dot", "/opt/K\u0130L\u0130T", "Ki\u0307li\u0307t"},
                    TitleCase{"capitals beyond 16 bits, the first kept whole", "/opt/\U00010400\U00010400",
                              "\U00010400\U00010428"},
                    TitleCase{"a byte that is no UTF-8 stays as it is", "/opt/AB\377CD", "Ab\377cd"}),
    CaseName{});

}  // namespace
}  // namespace brikon::test
