/*
 * Checks the measured length of a message and the longest leading part that fits in a given room,
 * both from one table. A line break takes two places in whatever form it is written, and neither a
 * CR LF nor a surrogate pair may be split.
 */
#include "dialog/MessageLength.h"
#include "tests/support/CaseName.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

// Length and Room count places, Fitting counts units of Text. "a\nb" has three units but length 4;
// with room 2 the "a" leaves one place, too few for the break, so Fitting is 1.
struct LengthCase {
    const char* Description{};
    std::u16string Text{};
    std::size_t Length{};
    std::size_t Room{};     // places left
    std::size_t Fitting{};  // leading UTF-16 units that fit in them
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.Description;
}

class MessageLimit : public testing::TestWithParam<LengthCase> {};

TEST_P(MessageLimit, CountsLineBreaksAsTheSiteReceivesThem) {
    const LengthCase& c = GetParam();
    EXPECT_EQ(MessageLength(c.Text), c.Length);
    EXPECT_EQ(FittingLength(c.Text, c.Room), c.Fitting);
}

// Units and places part at single-unit breaks: "a\rb" fills 4 places with 3 units. For two
// separators and room 3, the second would need places 3 and 4, so one unit fits.
INSTANTIATE_TEST_SUITE_P(
    Message, MessageLimit,
    testing::Values(LengthCase{"plain letters", u"abc", 3, 2, 2}, LengthCase{"a lone LF is two", u"a\nb", 4, 2, 1},
                    LengthCase{"a CR LF is two, not four", u"a\r\nb", 4, 3, 3},
                    LengthCase{"a CR LF goes whole or not at all", u"a\r\nb", 4, 2, 1},
                    LengthCase{"a lone CR is two", u"a\rb", 4, 4, 3},
                    LengthCase{"the Unicode separators are breaks", u"\u2028\u2029", 4, 3, 1},
                    LengthCase{"Qt's block marks are breaks", u"\uFDD0\uFDD1", 4, 4, 2},
                    LengthCase{"a surrogate pair counts as its two units", u"a\U0001F600", 3, 2, 1},
                    LengthCase{"a surrogate pair goes whole", u"\U0001F600b", 3, 3, 3},
                    LengthCase{"no room", u"abc", 3, 0, 0},
                    LengthCase{"room to spare keeps all, a closing break too", u"ab\n", 4, 500, 3},
                    LengthCase{"empty", u"", 0, 5, 0}),
    CaseName{});

}  // namespace
}  // namespace brikon::test
