#include "post/ScoreRequest.h"
#include "tests/support/CaseName.h"

#include <QDateTime>

#include <string>

#include <gtest/gtest.h>

namespace brikon {
namespace {

using namespace std::string_literals;

std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second,
                                                int millisecond) {
    const QDateTime local(QDate(year, month, day), QTime(hour, minute, second, millisecond), Qt::LocalTime);
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(local.toMSecsSinceEpoch()));
}

const auto DecemberEvening = LocalTime(2025, 12, 14, 17, 18, 5, 123);

std::string FieldPart(const std::string& boundary, const std::string& name, const std::string& value) {
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

std::string BodyOf(const std::string& request) {
    return request.substr(request.find("\r\n\r\n") + 4);
}

TEST(ScoreRequest, BoundaryIsEightHyphensAndTheLocalTimeToTheMillisecond) {
    EXPECT_EQ(BoundaryAt(DecemberEvening), "--------121425171805123");
    EXPECT_EQ(BoundaryAt(LocalTime(2001, 2, 3, 4, 5, 6, 7)), "--------020301040506007");
}

TEST(ScoreRequest, TheWholeRequestByteForByte) {
    const ScoreRequest request =
        BuildScoreRequest("example.org", {"8500", "Ana", "Hi"}, DecemberEvening, "session=abc; theme=dark");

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
    EXPECT_EQ(body.size(), 351u);
    EXPECT_EQ(request.Boundary, boundary);
    EXPECT_EQ(request.Body, body);
    EXPECT_EQ(request.Bytes, expected);
}

TEST(ScoreRequest, NoCookieHeaderWithoutCookiesAndHostKeepsItsPort) {
    const std::string bytes = BuildScoreRequest("localhost:8080", {"0", "A", "B"}, DecemberEvening).Bytes;
    EXPECT_EQ(bytes.find("Cookie"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n\r\n--"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nHost: localhost:8080\r\n"), std::string::npos);
}

TEST(ScoreRequest, BodyIs342BytesPlusTheValueLengthsInBytes) {
    const ScoreRequest request = BuildScoreRequest("h", {"40", "Zoë", "x\ny"}, DecemberEvening);
    // "Zoë" is three Windows-1252 bytes; "x\ny" goes out as four.
    EXPECT_EQ(request.Body.size(), 342u + 2 + 3 + 4);
    EXPECT_NE(request.Bytes.find("\r\nContent-Length: 351\r\n"), std::string::npos);
}

struct TextCase {
    const char* Description{};
    QString Message{};
    std::string Sent{};
};

void PrintTo(const TextCase& value, std::ostream* out) {
    *out << value.Description;
}

class MessageText : public testing::TestWithParam<TextCase> {};

TEST_P(MessageText, GoesOutAsWindows1252WithCrLfLineBreaks) {
    const std::string body = BuildScoreRequest("h", {"1", "n", GetParam().Message}, DecemberEvening).Body;
    EXPECT_NE(body.find("name=\"mesaj\"\r\n\r\n" + GetParam().Sent + "\r\n--"), std::string::npos)
        << GetParam().Description;
}

INSTANTIATE_TEST_SUITE_P(
    ScoreRequest, MessageText,
    testing::Values(TextCase{"two lines", u"first\nsecond"_qs, "first\r\nsecond"},
                    TextCase{"CR LF already there", u"first\r\nsecond"_qs, "first\r\nsecond"},
                    TextCase{"empty lines", u"\n\na\n"_qs, "\r\n\r\na\r\n"},
                    TextCase{"Latin-1 letter", u"caf\u00e9"_qs, "caf\xE9"s},
                    TextCase{"Windows-1252 only", u"\u20ac \u201chi\u201d \u0178"_qs, "\x80 \x93hi\x94 \x9F"s},
                    TextCase{"outside the code page", u"\u0142\u4e2d"_qs, "??"},
                    TextCase{"outside the BMP is one character", u"a\U0001F600b"_qs, "a?b"},
                    TextCase{"C1 control without a Windows-1252 glyph", u"\u0080\u0081"_qs, "?\x81"s}),
    test::CaseName());

TEST(ScoreRequest, NameIsEncodedTheSameWay) {
    const std::string body = BuildScoreRequest("h", {"1", u"\u00e9l\u00e8ve"_qs, "m"}, DecemberEvening).Body;
    EXPECT_NE(body.find("name=\"nume\"\r\n\r\n\xE9l\xE8ve\r\n"s), std::string::npos);
}

TEST(ScoreRequest, AValueHoldingTheBoundaryMovesItToTheNextFreeMillisecond) {
    const QString taken = u"a--------121425171805123b --------121425171805124"_qs;
    const ScoreRequest request = BuildScoreRequest("h", {"1", "n", taken}, DecemberEvening);
    EXPECT_EQ(request.Boundary, "--------121425171805125");
    EXPECT_EQ(request.BoundaryTime, DecemberEvening + std::chrono::milliseconds(2));
    EXPECT_EQ(BodyOf(request.Bytes).rfind("----------121425171805125--\r\n"), request.Body.size() - 29);
}

TEST(ScoreRequest, TheBoundaryInTheScoreOrNameCountsToo) {
    EXPECT_EQ(BuildScoreRequest("h", {"--------121425171805123", "n", "m"}, DecemberEvening).Boundary,
              "--------121425171805124");
    EXPECT_EQ(BuildScoreRequest("h", {"1", "--------121425171805123", "m"}, DecemberEvening).Boundary,
              "--------121425171805124");
}

}  // namespace
}  // namespace brikon
