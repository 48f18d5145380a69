/*
 * Checks IEquals against a table of string pairs, each with the verdict expected. Both sides of a
 * pair are copied to the heap before the call, so the test covers the bytes read as well as the
 * result.
 */
#include "post/HttpText.h"
#include "tests/support/CaseName.h"

#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

#include <gtest/gtest.h>

namespace brikon {
namespace {

struct CompareCase {
    const char* Description{};
    // Views of string literals, which outlive every test; their sizes leave out the terminating
    // zero.
    std::string_view Left{};
    std::string_view Right{};
    bool Equal{};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CompareCase.
void PrintTo(const CompareCase& value, std::ostream* out) {
    *out << value.Description;
}

// The bytes of `text` in a heap block of exactly their size, with nothing
// after them for a compare to read by mistake (AddressSanitizer watches).
std::unique_ptr<char[]> ExactCopy(std::string_view text) {
    auto copy = std::make_unique<char[]>(text.size());
    std::memcpy(copy.get(), text.data(), text.size());
    return copy;
}

class CaseBlindCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(CaseBlindCompare, FoldsOnlyAsciiLettersAndReadsOnlyItsArguments) {
    // The copies have no terminating zero, so the lengths passed below come from the parameter.
    const auto left = ExactCopy(GetParam().Left);
    const auto right = ExactCopy(GetParam().Right);
    EXPECT_EQ(IEquals({left.get(), GetParam().Left.size()}, {right.get(), GetParam().Right.size()}), GetParam().Equal);
}

// '@' (0x40) and '`' (0x60) differ by 0x20 just as 'A' and 'a' do, so a compare that merely
// ignored that bit would fail here; so do 0xC9 and 0xE9.
INSTANTIATE_TEST_SUITE_P(
    HttpText, CaseBlindCompare,
    testing::Values(CompareCase{"same letters in other cases", "Set-Cookie", "sET-cOOKIE", true},
                    CompareCase{"the whole alphabet", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", true},
                    CompareCase{"the whole alphabet, cases mixed", "aBcDeFgHiJkLmNoPqRsTuVwXyZ",
                                "AbCdEfGhIjKlMnOpQrStUvWxYz", true},
                    CompareCase{"identical", "keep-alive", "keep-alive", true}, CompareCase{"both empty", "", "", true},
                    CompareCase{"one a prefix of the other", "chunked", "chunk", false},
                    CompareCase{"one letter apart", "expires", "expired", false},
                    CompareCase{"signs 32 apart are not letters", "@[\\]^", "`{|}~", false},
                    CompareCase{"Latin-1 letters are not folded", "\xC9t\xE9", "\xE9T\xC9", false},
                    CompareCase{"digits", "Max-Age=60", "max-age=60", true}),
    test::CaseName());

}  // namespace
}  // namespace brikon
