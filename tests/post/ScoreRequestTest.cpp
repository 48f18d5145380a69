/*
 * Checks, byte by byte, the HTTP form post that BuildScoreRequest makes from a score, a name and a
 * message. The multipart boundary is derived from the local time passed in, so a fixed time gives
 * fixed bytes and lengths. The tests go from the boundary alone to a complete request, then to
 * what varies: the cookie and host headers, the body length, the text encoding, and the boundary
 * that moves on when a value already holds it.
 */
#include "post/ScoreRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/LocalTime.h"

#include <string>

#include <gtest/gtest.h>

namespace brikon {
namespace {

using namespace std::string_literals;

using test::LocalTime;

// In the boundary this reads as month, day, two-digit year, hour, minute, second and millisecond:
// 12 14 25 17 18 05 123.
const auto DecemberEvening = LocalTime(2025, 12, 14, 17, 18, 5, 123);

std::string FieldPart(const std::string& boundary, const std::string& name, const std::string& value) {
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

// Cuts at the first blank line, which ends the headers. Each part of the body has a blank line of
// its own, so a search from the end would stop inside the body. The request must hold a blank
// line.
std::string BodyOf(const std::string& request) {
    return request.substr(request.find("\r\n\r\n") + 4);
}

TEST(ScoreRequest, BoundaryIsEightHyphensAndTheLocalTimeToTheMillisecond) {
    EXPECT_EQ(BoundaryAt(DecemberEvening), "--------121425171805123");
    // Single digits show the zero padding, three places for the millisecond: 02 03 01 04 05 06
    // 007.
    EXPECT_EQ(BoundaryAt(LocalTime(2001, 2, 3, 4, 5, 6, 7)), "--------020301040506007");
}

TEST(ScoreRequest, TheWholeRequestByteForByte) {
    const ScoreRequest request =
        BuildScoreRequest("example.org", {u"8500", u"Ana", u"Hi"}, DecemberEvening, "session=abc; theme=dark");

    const std::string boundary = "--------121425171805123";
    const std::string body = FieldPart(boundary, "scor", "8500") + FieldPart(boundary, "nume", "Ana") +
                             FieldPart(boundary, "mesaj", "Hi") + FieldPart(boundary, "insert", "insert") + "--" +
                             boundary + "--\r\n";
    const std::string expected =
        "POST /editare_mesaje.php HTTP/1.0\r\n"
        "Connection: keep-alive\r\n"
        "Content-Type: multipart/form-data; boundary=" +
        boundary +
        "\r\n"
        "Content-Length: 351\r\n"
        "Host: example.org\r\n"
        "Accept: text/html, */*\r\n"
        "Accept-Encoding: identity\r\n"
        "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
        "Cookie: session=abc; theme=dark\r\n"
        "\r\n" +
        body;
    // Score, name and message add 4 + 3 + 2 = 9 bytes to a fixed 342.
    EXPECT_EQ(body.size(), 351u);
    EXPECT_EQ(request.Boundary, boundary);
    EXPECT_EQ(request.Body, body);
    EXPECT_EQ(request.Bytes, expected);
}

TEST(ScoreRequest, NoCookieHeaderWithoutCookiesAndHostKeepsItsPort) {
    const std::string bytes = BuildScoreRequest("localhost:8080", {u"0", u"A", u"B"}, DecemberEvening).Bytes;
    EXPECT_EQ(bytes.find("Cookie"), std::string::npos);
    // The blank line right after User-Agent, with the body's first hyphens behind it, shows that
    // no empty Cookie line is left.
    EXPECT_NE(bytes.find("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n\r\n--"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nHost: localhost:8080\r\n"), std::string::npos);
}

TEST(ScoreRequest, BodyIs342BytesPlusTheValueLengthsInBytes) {
    const ScoreRequest request = BuildScoreRequest("h", {u"40", u"Zo\u00eb", u"x\ny"}, DecemberEvening);
    // "Zoë" is three Windows-1252 bytes; "x\ny" goes out as four.
    EXPECT_EQ(request.Body.size(), 342u + 2 + 3 + 4);
    // The length is counted after encoding: 342 + 9 = 351, where counting UTF-16 units would give
    // 350.
    EXPECT_NE(request.Bytes.find("\r\nContent-Length: 351\r\n"), std::string::npos);
}

struct TextCase {
    const char* Description{};
    std::u16string Message{};
    std::string Sent{};
};

void PrintTo(const TextCase& value, std::ostream* out) {
    *out << value.Description;
}

class MessageText : public testing::TestWithParam<TextCase> {};

TEST_P(MessageText, GoesOutAsWindows1252WithCrLfLineBreaks) {
    const std::string body = BuildScoreRequest("h", {u"1", u"n", GetParam().Message}, DecemberEvening).Body;
    // The line break and hyphens after the text pin its end, so a stray byte behind it fails too.
    EXPECT_NE(body.find("name=\"mesaj\"\r\n\r\n" + GetParam().Sent + "\r\n--"), std::string::npos)
        << GetParam().Description;
}

// A surrogate pair is one character and gives one question mark; a lone half gives one of its own.
// U+0080 is lost because byte 0x80 is the euro sign, while U+0081 passes as 0x81.
INSTANTIATE_TEST_SUITE_P(
    ScoreRequest, MessageText,
    testing::Values(TextCase{"two lines", u"first\nsecond"s, "first\r\nsecond"},
                    TextCase{"CR LF already there", u"first\r\nsecond"s, "first\r\nsecond"},
                    TextCase{"empty lines", u"\n\na\n"s, "\r\n\r\na\r\n"},
                    TextCase{"Latin-1 letter", u"caf\u00e9"s, "caf\xE9"s},
                    TextCase{"Windows-1252 only", u"\u20ac \u201chi\u201d \u0178"s, "\x80 \x93hi\x94 \x9F"s},
                    TextCase{"outside the code page", u"\u0142\u4e2d"s, "??"},
                    TextCase{"outside the BMP is one character", u"a\U0001F600b"s, "a?b"},
                    TextCase{"C1 control without a Windows-1252 glyph", u"\u0080\u0081"s, "?\x81"s},
                    TextCase{"a lone surrogate", std::u16string{u'a', char16_t{0xD800}, u'b', char16_t{0xDC00}},
                             "a?b?"}),
    test::CaseName());

TEST(ScoreRequest, NameIsEncodedTheSameWay) {
    const std::string body = BuildScoreRequest("h", {u"1", u"\u00e9l\u00e8ve"s, u"m"}, DecemberEvening).Body;
    EXPECT_NE(body.find("name=\"nume\"\r\n\r\n\xE9l\xE8ve\r\n"s), std::string::npos);
}

TEST(ScoreRequest, AValueHoldingTheBoundaryMovesItToTheNextFreeMillisecond) {
    // Milliseconds 123 and 124 are both taken, so the search has to step twice.
    const std::u16string taken = u"a--------121425171805123b --------121425171805124"s;
    const ScoreRequest request = BuildScoreRequest("h", {u"1", u"n", taken}, DecemberEvening);
    EXPECT_EQ(request.Boundary, "--------121425171805125");
    EXPECT_EQ(request.BoundaryTime, DecemberEvening + std::chrono::milliseconds(2));
    // The closing delimiter, 2 + 23 + 2 + 2 = 29 bytes, must use the new boundary and end the
    // body.
    EXPECT_EQ(BodyOf(request.Bytes).rfind("----------121425171805125--\r\n"), request.Body.size() - 29);
}

TEST(ScoreRequest, TheBoundaryInTheScoreOrNameCountsToo) {
    EXPECT_EQ(BuildScoreRequest("h", {u"--------121425171805123", u"n", u"m"}, DecemberEvening).Boundary,
              "--------121425171805124");
    EXPECT_EQ(BuildScoreRequest("h", {u"1", u"--------121425171805123", u"m"}, DecemberEvening).Boundary,
              "--------121425171805124");
}

}  // namespace
}  // namespace brikon
