/*
 * Feeds raw HTTP answers to AnswerReader and checks the verdict, failure text, cookies and status
 * code it draws from them. Bytes go in through Feed in pieces of various sizes, FeedEnd reports
 * that the server closed the connection, and the verdict stays at Reading until the bytes or the
 * close settle it. The big table runs the same answer at three piece sizes, so a result that
 * depended on where a piece ends would show. Smaller tables cover status codes and folded headers,
 * and the last tests look at what is known before an answer is finished.
 */
#include "post/AnswerReader.h"
#include "tests/support/CaseName.h"

#include <string>

#include <gtest/gtest.h>

namespace brikon {
namespace {

using namespace std::string_literals;

// Decides whether the read ends with FeedEnd. Under ServerKeepsOpen the bytes alone have to settle
// the verdict, so an Accepted there proves that the reader found the answer's end by itself, while
// an answer that runs until the close stays at Reading.
enum class Ending { ServerCloses, ServerKeepsOpen };

// A row without FailureText expects an empty one, as the Accepted and Reading rows do. Refused
// rows expect the raw status line, the other verdicts a fixed sentence.
struct AnswerCase {
    const char* Description{};
    std::string Bytes{};
    Ending Then{Ending::ServerCloses};
    AnswerVerdict Verdict{};
    std::string FailureText{};
};

void PrintTo(const AnswerCase& value, std::ostream* out) {
    *out << value.Description;
}

// Delivers the answer in pieces of `pieceSize` bytes, as a socket might.
AnswerReader Read(const AnswerCase& answerCase, std::size_t pieceSize) {
    AnswerReader reader;
    const std::string_view bytes = answerCase.Bytes;
    // With 12 bytes and pieces of 7 this feeds bytes 0 to 6, then 7 to 11, as substr cuts the last
    // piece short. An empty answer feeds nothing, which leaves FeedEnd as the reader's one event.
    for (std::size_t at = 0; at < bytes.size() && !reader.Finished(); at += pieceSize) {
        reader.Feed(bytes.substr(at, pieceSize));
    }
    // This also runs after the loop stopped early on a finished reader, so a close behind the
    // answer's end must not change the verdict.
    if (answerCase.Then == Ending::ServerCloses) {
        reader.FeedEnd();
    }
    return reader;
}

class ReadingAnAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(ReadingAnAnswer, EndsAsExpectedWhateverThePieceSize) {
    const AnswerCase& answerCase = GetParam();
    // One more than the size delivers the whole answer at once, 1 splits every CRLF and header
    // name, and 7 lets the cuts fall wherever the answer's layout puts them.
    for (const std::size_t pieceSize : {answerCase.Bytes.size() + 1, std::size_t{1}, std::size_t{7}}) {
        const AnswerReader reader = Read(answerCase, pieceSize);
        SCOPED_TRACE(answerCase.Description + " in pieces of "s + std::to_string(pieceSize));
        EXPECT_EQ(reader.Verdict(), answerCase.Verdict);
        EXPECT_EQ(reader.FailureText(), answerCase.FailureText);
    }
}

// The body is exactly the 9 bytes announced, so the row that cuts off 3 closes with 6 of 9 read.
// It still expects Refused: a short body turns a 200 into ClosedGracefully, but not a status that
// has already failed.
const std::string Body404 = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!";
const std::string HugeHeader = "X-Filler: " + std::string(AnswerReader::HeadLimit, 'f') + "\r\n";

// An answer without a body whose head, status line to blank line, has exactly `bytes` bytes.
std::string HeadOfSize(std::size_t bytes, const std::string& statusLine = "HTTP/1.1 200 OK") {
    // With the default status line, start is 46 bytes and end is 4, so a head of 16384 bytes gets
    // 16334 of filler. A size below those 50 would make the unsigned subtraction wrap to a huge
    // count. Content-Length: 0 lets the answer finish at the blank line.
    const std::string start = statusLine + "\r\nContent-Length: 0\r\nX-Filler: ";
    const std::string end = "\r\n\r\n";
    return start + std::string(bytes - start.size() - end.size(), 'f') + end;
}

// Chunk sizes are hexadecimal: in the first chunked row 5;x=y announces hello, with the extension
// ignored, A announces the ten digits, and 0 is followed by a trailer and a blank line. The
// overflowing size is a 1 and sixteen zeros, 2 to the 64th, one more than a 64-bit count holds.
// Rows with near-miss header names show through the outcome that the header was ignored:
// Content-Length-Hint gives no length, so the answer waits for a close and stays at Reading.
INSTANTIATE_TEST_SUITE_P(
    AnswerReader, ReadingAnAnswer,
    testing::Values(
        AnswerCase{"200 with Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
                   Ending::ServerKeepsOpen, AnswerVerdict::Accepted},
        AnswerCase{"200 chunked, with extension and trailer",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\nA\r\n0123456789\r\n"
                   "0\r\nX-Trailer: t\r\n\r\n",
                   Ending::ServerKeepsOpen, AnswerVerdict::Accepted},
        AnswerCase{"200 chunked wins over Content-Length",
                   "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
                   Ending::ServerKeepsOpen, AnswerVerdict::Accepted},
        AnswerCase{"200 identity-coded ends at its Content-Length",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\nContent-Length: 2\r\n\r\nok",
                   Ending::ServerKeepsOpen, AnswerVerdict::Accepted},
        AnswerCase{"200 gzip-coded ends at its Content-Length",
                   "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nTransfer-Encoding: gzip\r\n\r\nok", Ending::ServerKeepsOpen,
                   AnswerVerdict::Accepted},
        AnswerCase{"200 gzip-coded without length reads until close",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nsqueezed", Ending::ServerCloses,
                   AnswerVerdict::Accepted},
        AnswerCase{"200 gzip-coded without length still open is not finished",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nsqueezed", Ending::ServerKeepsOpen,
                   AnswerVerdict::Reading},
        AnswerCase{"200 without length reads until close", "HTTP/1.0 200 OK\r\n\r\nanything at all",
                   Ending::ServerCloses, AnswerVerdict::Accepted},
        AnswerCase{"200 without length still open is not finished", "HTTP/1.0 200 OK\r\n\r\nmore to come",
                   Ending::ServerKeepsOpen, AnswerVerdict::Reading},
        AnswerCase{"204 reads no body", "HTTP/1.1 204 No Content\r\n\r\n", Ending::ServerKeepsOpen,
                   AnswerVerdict::Accepted},
        AnswerCase{"bare LF line ends", "HTTP/1.0 200 OK\nContent-Length: 2\n\nok", Ending::ServerKeepsOpen,
                   AnswerVerdict::Accepted},
        AnswerCase{"interim 100 answers are skipped",
                   "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 100 Continue\r\nX: y\r\n\r\nHTTP/1.1 200 OK\r\n"
                   "Content-Length: 0\r\n\r\n",
                   Ending::ServerKeepsOpen, AnswerVerdict::Accepted},
        AnswerCase{"a sixth 100 answer is a failure",
                   [] {
                       std::string bytes;
                       // The <= adds one 100 answer more than InterimLimit. If that extra one were
                       // skipped like the others, the 200 behind it, which has no length, would
                       // leave the verdict at Reading instead of Refused.
                       for (int i = 0; i <= AnswerReader::InterimLimit; ++i) {
                           bytes += "HTTP/1.1 100 Continue\r\n\r\n";
                       }
                       return bytes + "HTTP/1.1 200 OK\r\n\r\n";
                   }(),
                   Ending::ServerKeepsOpen, AnswerVerdict::Refused, "HTTP/1.1 100 Continue"},
        AnswerCase{"302 with Location", "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 3\r\n\r\nabc",
                   Ending::ServerKeepsOpen, AnswerVerdict::Refused, "HTTP/1.1 302 Found"},
        AnswerCase{"301 without Location is still a redirect", "HTTP/1.1 301 Moved\r\n\r\n", Ending::ServerKeepsOpen,
                   AnswerVerdict::Refused, "HTTP/1.1 301 Moved"},
        AnswerCase{"200 with Location", "HTTP/1.1 200 OK\r\nlocation: http://x/\r\nContent-Length: 0\r\n\r\n",
                   Ending::ServerKeepsOpen, AnswerVerdict::Refused, "HTTP/1.1 200 OK"},
        AnswerCase{"304 is a failure without a body", "HTTP/1.1 304 Not Modified\r\n\r\n", Ending::ServerKeepsOpen,
                   AnswerVerdict::Refused, "HTTP/1.1 304 Not Modified"},
        AnswerCase{"404 reads its body", Body404, Ending::ServerKeepsOpen, AnswerVerdict::Refused,
                   "HTTP/1.1 404 Not Found"},
        AnswerCase{"404 cut short stays a 404", Body404.substr(0, Body404.size() - 3), Ending::ServerCloses,
                   AnswerVerdict::Refused, "HTTP/1.1 404 Not Found"},
        AnswerCase{"non-numeric status code", "HTTP/1.1 2OO Fine\r\n\r\n", Ending::ServerCloses, AnswerVerdict::Refused,
                   "HTTP/1.1 2OO Fine"},
        AnswerCase{"no blank in the status line", "garbage\r\n\r\n", Ending::ServerCloses, AnswerVerdict::Refused,
                   "garbage"},
        AnswerCase{"status line bytes kept raw", "HTTP/1.1 500 Erreur g\xE9n\xE9rale\r\n\r\n"s, Ending::ServerCloses,
                   AnswerVerdict::Refused, "HTTP/1.1 500 Erreur g\xE9n\xE9rale"s},
        AnswerCase{"closed before anything", "", Ending::ServerCloses, AnswerVerdict::ClosedGracefully,
                   "Connection Closed Gracefully."},
        AnswerCase{"closed inside the status line", "HTTP/1.1 20", Ending::ServerCloses,
                   AnswerVerdict::ClosedGracefully, "Connection Closed Gracefully."},
        AnswerCase{"closed inside the headers", "HTTP/1.1 200 OK\r\nContent-Len", Ending::ServerCloses,
                   AnswerVerdict::ClosedGracefully, "Connection Closed Gracefully."},
        AnswerCase{"200 body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", Ending::ServerCloses,
                   AnswerVerdict::ClosedGracefully, "Connection Closed Gracefully."},
        AnswerCase{"200 chunked cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab",
                   Ending::ServerCloses, AnswerVerdict::ClosedGracefully, "Connection Closed Gracefully."},
        AnswerCase{"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
                   Ending::ServerKeepsOpen, AnswerVerdict::MalformedChunks,
                   "The web site's answer has a malformed chunked body."},
        AnswerCase{"chunk data longer than its size",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", Ending::ServerKeepsOpen,
                   AnswerVerdict::MalformedChunks, "The web site's answer has a malformed chunked body."},
        AnswerCase{"chunk size that overflows",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                   "10000000000000000\r\n",
                   Ending::ServerKeepsOpen, AnswerVerdict::MalformedChunks,
                   "The web site's answer has a malformed chunked body."},
        AnswerCase{"headers over the limit", "HTTP/1.1 200 OK\r\n" + HugeHeader + "\r\n", Ending::ServerKeepsOpen,
                   AnswerVerdict::HeadTooLarge, "The web site's answer has more than 16384 bytes of headers."},
        AnswerCase{"a head of exactly the limit", HeadOfSize(AnswerReader::HeadLimit), Ending::ServerKeepsOpen,
                   AnswerVerdict::Accepted},
        AnswerCase{"a head one byte over the limit", HeadOfSize(AnswerReader::HeadLimit + 1), Ending::ServerKeepsOpen,
                   AnswerVerdict::HeadTooLarge, "The web site's answer has more than 16384 bytes of headers."},
        AnswerCase{"after a 100 of the limit, a head of the limit",
                   HeadOfSize(AnswerReader::HeadLimit, "HTTP/1.1 100 Continue") + HeadOfSize(AnswerReader::HeadLimit),
                   Ending::ServerKeepsOpen, AnswerVerdict::Accepted},
        AnswerCase{"after a 100, a head one byte over the limit",
                   "HTTP/1.1 100 Continue\r\n\r\n" + HeadOfSize(AnswerReader::HeadLimit + 1), Ending::ServerKeepsOpen,
                   AnswerVerdict::HeadTooLarge, "The web site's answer has more than 16384 bytes of headers."},
        AnswerCase{"Transfer-Encoding in capitals",
                   "HTTP/1.1 200 OK\r\nTRANSFER-ENCODING: CHUNKED\r\n\r\n2\r\nok\r\n0\r\n\r\n", Ending::ServerKeepsOpen,
                   AnswerVerdict::Accepted},
        AnswerCase{"Content-Length in capitals", "HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 2\r\n\r\nok",
                   Ending::ServerKeepsOpen, AnswerVerdict::Accepted},
        AnswerCase{"Location in capitals", "HTTP/1.1 200 OK\r\nLOCATION: /x\r\nContent-Length: 0\r\n\r\n",
                   Ending::ServerKeepsOpen, AnswerVerdict::Refused, "HTTP/1.1 200 OK"},
        AnswerCase{"a name that goes on past Location is not one",
                   "HTTP/1.1 200 OK\r\nLocations: /x\r\nContent-Length: 0\r\n\r\n", Ending::ServerKeepsOpen,
                   AnswerVerdict::Accepted},
        AnswerCase{"a name that stops short of Location is not one",
                   "HTTP/1.1 200 OK\r\nLocat: /x\r\nContent-Length: 0\r\n\r\n", Ending::ServerKeepsOpen,
                   AnswerVerdict::Accepted},
        AnswerCase{"a name that goes on past Content-Length gives no length",
                   "HTTP/1.1 200 OK\r\nContent-Length-Hint: 2\r\n\r\nok", Ending::ServerKeepsOpen,
                   AnswerVerdict::Reading},
        AnswerCase{"a name that stops short of Content-Length gives no length",
                   "HTTP/1.1 200 OK\r\nContent-Lengt: 2\r\n\r\nok", Ending::ServerKeepsOpen, AnswerVerdict::Reading},
        AnswerCase{"a name that goes on past Transfer-Encoding does not chunk",
                   "HTTP/1.1 200 OK\r\nTransfer-Encodings: chunked\r\nContent-Length: 2\r\n\r\nok",
                   Ending::ServerKeepsOpen, AnswerVerdict::Accepted},
        AnswerCase{"a folded Location still refuses",
                   "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nLocation:\r\n http://elsewhere/\r\n\r\n",
                   Ending::ServerKeepsOpen, AnswerVerdict::Refused, "HTTP/1.1 200 OK"},
        AnswerCase{"a folded line is no header of its own",
                   "HTTP/1.1 200 OK\r\nX-Note: a\r\n Location: /elsewhere\r\nContent-Length: 0\r\n\r\n",
                   Ending::ServerKeepsOpen, AnswerVerdict::Accepted},
        AnswerCase{"Content-Length that is not a number reads until close",
                   "HTTP/1.1 200 OK\r\nContent-Length: ten\r\n\r\n0123456789 and more", Ending::ServerCloses,
                   AnswerVerdict::Accepted}),
    test::CaseName());

// Set-Cookie2 is one character longer than the real name and Set-Cooki one shorter, so a
// comparison by prefix, in either direction, would let one of them in.
TEST(AnswerReader, TakesSetCookieByItsWholeNameInAnyCase) {
    AnswerReader reader;
    reader.Feed(
        "HTTP/1.1 200 OK\r\nSET-COOKIE: a=1\r\nsEt-CoOkIe: b=2\r\nSet-Cookie2: longer=1\r\nSet-Cooki: shorter=1\r\n"
        "Content-Length: 0\r\n\r\n");
    EXPECT_EQ(reader.Verdict(), AnswerVerdict::Accepted);
    // The parentheses keep the commas inside the braces from being read as macro arguments. Values
    // are expected in order of arrival, without the blank after the colon.
    EXPECT_EQ(reader.SetCookies(), (std::vector<std::string>{"a=1", "b=2"}));
}

// A 100 answer is skipped for the verdict, yet its cookie is still collected, and so are those of
// a refused answer. Attributes stay attached, as in session=abc; Path=/, which is the form
// CookieJar::Remember takes.
TEST(AnswerReader, CollectsSetCookieOfInterimAndFinalAnswers) {
    AnswerReader reader;
    reader.Feed(
        "HTTP/1.1 100 Continue\r\nSet-Cookie: early=1\r\n\r\n"
        "HTTP/1.1 403 Forbidden\r\nset-cookie: session=abc; Path=/\r\nSet-Cookie: b=2\r\n"
        "Content-Length: 0\r\n\r\n");
    EXPECT_EQ(reader.Verdict(), AnswerVerdict::Refused);
    EXPECT_EQ(reader.SetCookies(), (std::vector<std::string>{"early=1", "session=abc; Path=/", "b=2"}));
}

struct StatusCase {
    const char* Description{};
    std::string Line{};
    int Code{};
};

void PrintTo(const StatusCase& value, std::ostream* out) {
    *out << value.Description;
}

class StatusCode : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusCode, IsTheSecondWordOrMinusOne) {
    AnswerReader reader;
    // The two line ends close the status line and an empty head. That is enough for StatusCode, so
    // no FeedEnd is needed although a body could still follow.
    reader.Feed(GetParam().Line + "\r\n\r\n");
    EXPECT_EQ(reader.StatusCode(), GetParam().Code) << GetParam().Line;
}

// The code is what stands between the first blank and the next blank or the line's end. Two blanks
// make the second word empty, which gives -1 although digits follow. 99999999999 needs 37 bits, so
// it must yield -1 rather than a wrapped 32-bit value.
INSTANTIATE_TEST_SUITE_P(AnswerReader, StatusCode,
                         testing::Values(StatusCase{"with a reason", "HTTP/1.1 200 OK", 200},
                                         StatusCase{"without a reason", "HTTP/1.0 404", 404},
                                         StatusCase{"two blanks before it", "HTTP/1.1  200 OK", -1},
                                         StatusCase{"letters", "HTTP/1.1 abc", -1},
                                         StatusCase{"a sign", "HTTP/1.1 -1 x", -1},
                                         StatusCase{"too many digits for an int", "HTTP/1.1 99999999999 x", -1}),
                         test::CaseName());

// Head is placed straight in front of a Content-Length line, so its own last line needs a CRLF.
struct FoldCase {
    const char* Description{};
    std::string Head{};  // the header lines after the status line
    std::vector<std::string> SetCookies{};
};

void PrintTo(const FoldCase& value, std::ostream* out) {
    *out << value.Description;
}

class FoldedHeader : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldedHeader, JoinsTheHeaderBeforeWithOneBlank) {
    // Pieces of 1 byte make the reader meet a line end before it can know whether the next line
    // continues the header; a header is complete only once the following line's first byte is
    // seen. 4096 exceeds these answers and delivers them whole.
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{4096}}) {
        AnswerReader reader;
        const std::string answer = "HTTP/1.1 200 OK\r\n" + GetParam().Head + "Content-Length: 0\r\n\r\n";
        for (std::size_t at = 0; at < answer.size(); at += pieceSize) {
            reader.Feed(std::string_view(answer).substr(at, pieceSize));
        }
        // Accepted without FeedEnd means that Content-Length: 0, the last header, took effect at
        // the blank line.
        EXPECT_EQ(reader.Verdict(), AnswerVerdict::Accepted);
        EXPECT_EQ(reader.SetCookies(), GetParam().SetCookies) << "in pieces of " << pieceSize;
    }
}

// Blanks and tabs on both sides of the line break shrink to one blank, even where a fold splits a
// pair: a, then =1, then ; Path=/ on lines of their own give a =1 ; Path=/. A folded line straight
// after the status line has no header to join, so hidden=1 is dropped and the next Set-Cookie is
// read normally.
INSTANTIATE_TEST_SUITE_P(
    AnswerReader, FoldedHeader,
    testing::Values(
        FoldCase{"a blank starts the fold", "Set-Cookie: a=1;\r\n Path=/\r\n", {"a=1; Path=/"}},
        FoldCase{"a tab starts the fold", "Set-Cookie: a=1;\r\n\tPath=/\r\n", {"a=1; Path=/"}},
        FoldCase{"blanks around the fold become one", "Set-Cookie: a=1;   \r\n  \t Path=/\r\n", {"a=1; Path=/"}},
        FoldCase{"several folds", "Set-Cookie: a\r\n =1\r\n ; Path=/\r\n", {"a =1 ; Path=/"}},
        FoldCase{"a fold before any header is passed over", " Set-Cookie: hidden=1\r\nSet-Cookie: a=1\r\n", {"a=1"}},
        FoldCase{"the last header is read at the blank line", "X: y\r\nSet-Cookie: a=1\r\n", {"a=1"}}),
    test::CaseName());

TEST(AnswerReader, AnEndlessBodyIsNeverHeld) {
    AnswerReader reader;
    reader.Feed("HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551615\r\n\r\n");
    const std::string piece(64 * 1024, 'x');
    // 64 pieces of 64 KiB make 4 MiB, a tiny part of the announced 2 to the 64th minus 1 bytes, so
    // the reader must still be inside the body. The status is 200, so no refusal is decided
    // either.
    for (int i = 0; i < 64; ++i) {
        reader.Feed(piece);
    }
    EXPECT_FALSE(reader.Finished());
    EXPECT_FALSE(reader.RefusalDecided());
}

TEST(AnswerReader, AFailedStatusIsDecidedOnceItsHeadIsIn) {
    AnswerReader reader;
    // The status line already says 404, but the head is open until its blank line, and headers
    // such as Set-Cookie could still follow.
    reader.Feed("HTTP/1.1 404 Not Found\r\n");
    EXPECT_FALSE(reader.RefusalDecided());
    // The leading CRLF is that blank line. Without a length the body runs until the close, so
    // Finished stays false while RefusalDecided turns true, and a caller can learn of the failure
    // without waiting for the body's end.
    reader.Feed("\r\nendless body");
    EXPECT_FALSE(reader.Finished());
    EXPECT_TRUE(reader.RefusalDecided());
}

}  // namespace
}  // namespace brikon
