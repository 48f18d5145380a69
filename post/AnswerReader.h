#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brikon {

enum class AnswerVerdict {
    Reading,           // more bytes needed
    Accepted,          // a 2xx answer read to its end
    Refused,           // a redirect, a Location header or any status outside 2xx: fails with the status line
    ClosedGracefully,  // the server closed before the answer was complete
    HeadTooLarge,      // more header bytes than HeadLimit
    MalformedChunks,   // a chunked body that does not follow the chunk syntax
};

// Reads the server's answer to the score post from whatever bytes arrive, in
// pieces of any size, without a socket: the sender feeds what it receives, a
// test or a fuzzer feeds what it likes. The status line is kept raw, because a
// status code that is not a number must still fail with that very line. Body
// bytes are counted and dropped, never stored.
class AnswerReader {
public:
    static constexpr std::size_t HeadLimit = 16 * 1024;  // status line and headers of one answer; also trailers
    static constexpr int InterimLimit = 5;               // "100" answers before the final one
    static constexpr std::size_t ChunkLineLimit = 1024;  // a chunk-size line with its extensions

    void Feed(std::string_view bytes);
    void FeedEnd();  // the server closed the connection

    AnswerVerdict Verdict() const { return CurrentVerdict; }
    bool Finished() const { return CurrentVerdict != AnswerVerdict::Reading; }
    // The final answer's head is in and its status already means failure,
    // whatever happens to its body.
    bool RefusalDecided() const;
    // Windows-1252 bytes for the player; empty for an accepted answer.
    std::string FailureText() const;

    const std::string& StatusLine() const { return CurrentStatusLine; }
    int StatusCode() const { return CurrentStatusCode; }
    // The Set-Cookie values of every head read so far, interim ones included.
    const std::vector<std::string>& SetCookies() const { return CookieHeaders; }
    // Hands the Set-Cookie values read so far over, so that they are
    // remembered while the answer is still coming, within its time limit.
    std::vector<std::string> TakeSetCookies();

private:
    enum class Phase { Head, ContentLengthBody, ChunkSize, ChunkData, ChunkDataEnd, Trailers, UntilClose, Done };

    std::size_t Step(std::string_view bytes);
    std::size_t ReadLinePart(std::string_view bytes);
    std::size_t SkipBody(std::string_view bytes);
    void OnLine(std::string_view line);
    void OnHeadLine(std::string_view line);
    void OnFieldLine(std::string_view line);
    void FlushField();
    void OnHeaderField(std::string_view name, std::string_view value);
    void OnHeadComplete();
    void StartBody();
    void OnChunkSizeLine(std::string_view line);
    void Finish(AnswerVerdict verdict);
    void FinishBody();
    void FailBody(AnswerVerdict verdictIfAccepted);
    bool IsSuccessStatus() const;
    void ResetHead();

    Phase CurrentPhase{Phase::Head};
    AnswerVerdict CurrentVerdict{AnswerVerdict::Reading};
    std::string Line{};
    std::size_t LineBytes{0};  // bytes of the head (or trailers) so far, line ends included
    bool HeadComplete{false};
    int InterimCount{0};
    std::string CurrentStatusLine{};
    std::string Field{};  // the header line last read, held until a folded line can no longer follow
    bool HaveStatusLine{false};
    int CurrentStatusCode{-1};
    bool HasLocation{false};
    bool Chunked{false};
    bool HasContentLength{false};
    std::uint64_t ContentLength{0};
    std::uint64_t Remaining{0};
    std::vector<std::string> CookieHeaders{};
};

}  // namespace brikon
