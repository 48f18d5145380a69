#include "post/AnswerReader.h"

#include "post/HttpText.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace brikon {
namespace {

using namespace std::string_view_literals;

constexpr int Continue = 100;
constexpr int NoContent = 204;
constexpr int NotModified = 304;
constexpr std::size_t MaxStatusDigits = 9;
constexpr std::uint64_t MaxChunkSize = std::numeric_limits<std::uint64_t>::max() >> 4;

// The second blank-separated word of the status line, -1 when it is not a number.
int ParseStatusCode(std::string_view statusLine) {
    const auto blank = statusLine.find(' ');
    if (blank == std::string_view::npos) {
        return -1;
    }
    std::string_view word = statusLine.substr(blank + 1);
    word = word.substr(0, word.find(' '));
    if (word.empty() || word.size() > MaxStatusDigits) {
        return -1;
    }
    int code = 0;
    for (const char digit : word) {
        if (digit < '0' || digit > '9') {
            return -1;
        }
        code = code * 10 + (digit - '0');
    }
    return code;
}

bool ParseDecimal(std::string_view text, std::uint64_t& value) {
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9' || value > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) {
            return false;
        }
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return true;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

// A chunk-size line: hex digits, then nothing, blanks or ";" extensions.
bool ParseChunkSize(std::string_view line, std::uint64_t& size) {
    std::size_t index = 0;
    size = 0;
    for (; index < line.size() && HexValue(line[index]) >= 0; ++index) {
        if (size > MaxChunkSize) {
            return false;
        }
        size = (size << 4) | static_cast<std::uint64_t>(HexValue(line[index]));
    }
    if (index == 0) {
        return false;
    }
    return index == line.size() || line[index] == ';' || line[index] == ' ' || line[index] == '\t';
}

// Transfer codings are applied in order; the body is chunked only when chunked comes last.
bool EndsWithChunked(std::string_view codings) {
    const auto comma = codings.rfind(',');
    const std::string_view last = comma == std::string_view::npos ? codings : codings.substr(comma + 1);
    return IEquals(Trim(last), "chunked"sv);
}

}  // namespace

void AnswerReader::Feed(std::string_view bytes) {
    while (!bytes.empty() && !Finished()) {
        bytes.remove_prefix(Step(bytes));
    }
}

void AnswerReader::FeedEnd() {
    if (Finished()) {
        return;
    }
    if (CurrentPhase == Phase::UntilClose) {
        FinishBody();
    } else if (!HeadComplete) {
        Finish(AnswerVerdict::ClosedGracefully);
    } else {
        FailBody(AnswerVerdict::ClosedGracefully);
    }
}

bool AnswerReader::RefusalDecided() const {
    return CurrentVerdict == AnswerVerdict::Refused || (HeadComplete && !IsSuccessStatus());
}

std::string AnswerReader::FailureText() const {
    switch (CurrentVerdict) {
        case AnswerVerdict::Reading:
        case AnswerVerdict::Accepted: return {};
        case AnswerVerdict::Refused: return CurrentStatusLine;
        case AnswerVerdict::ClosedGracefully: return "Connection Closed Gracefully.";
        case AnswerVerdict::HeadTooLarge:
            return "The web site's answer has more than " + std::to_string(HeadLimit) + " bytes of headers.";
        case AnswerVerdict::MalformedChunks: return "The web site's answer has a malformed chunked body.";
    }
    return {};
}

std::vector<std::string> AnswerReader::TakeSetCookies() {
    return std::exchange(CookieHeaders, {});
}

std::size_t AnswerReader::Step(std::string_view bytes) {
    switch (CurrentPhase) {
        case Phase::Head:
        case Phase::ChunkSize:
        case Phase::ChunkDataEnd:
        case Phase::Trailers: return ReadLinePart(bytes);
        case Phase::ContentLengthBody:
        case Phase::ChunkData: return SkipBody(bytes);
        case Phase::UntilClose:
        case Phase::Done: break;
    }
    return bytes.size();
}

// Lines end in LF; a CR before it is dropped. Only the current line is held,
// and never beyond the limit of its kind.
std::size_t AnswerReader::ReadLinePart(std::string_view bytes) {
    const auto newline = bytes.find('\n');
    const std::size_t taken = newline == std::string_view::npos ? bytes.size() : newline + 1;
    const bool isChunkLine = CurrentPhase == Phase::ChunkSize || CurrentPhase == Phase::ChunkDataEnd;
    const std::size_t limit = isChunkLine ? ChunkLineLimit : HeadLimit;
    LineBytes += taken;
    if (LineBytes > limit) {
        if (CurrentPhase == Phase::Head) {
            Finish(AnswerVerdict::HeadTooLarge);
        } else {
            FailBody(isChunkLine ? AnswerVerdict::MalformedChunks : AnswerVerdict::HeadTooLarge);
        }
        return taken;
    }
    Line.append(bytes.substr(0, newline == std::string_view::npos ? taken : newline));
    if (newline != std::string_view::npos) {
        std::string_view line = Line;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string complete(line);
        Line.clear();
        if (isChunkLine) {
            LineBytes = 0;
        }
        OnLine(complete);
    }
    return taken;
}

std::size_t AnswerReader::SkipBody(std::string_view bytes) {
    const std::size_t taken = static_cast<std::size_t>(std::min<std::uint64_t>(Remaining, bytes.size()));
    Remaining -= taken;
    if (Remaining == 0) {
        if (CurrentPhase == Phase::ChunkData) {
            CurrentPhase = Phase::ChunkDataEnd;
        } else {
            FinishBody();
        }
    }
    return taken;
}

void AnswerReader::OnLine(std::string_view line) {
    switch (CurrentPhase) {
        case Phase::Head: OnHeadLine(line); break;
        case Phase::ChunkSize: OnChunkSizeLine(line); break;
        case Phase::ChunkDataEnd:
            if (line.empty()) {
                CurrentPhase = Phase::ChunkSize;
            } else {
                FailBody(AnswerVerdict::MalformedChunks);
            }
            break;
        case Phase::Trailers:
            if (line.empty()) {
                FinishBody();
            }
            break;
        default: break;
    }
}

void AnswerReader::OnHeadLine(std::string_view line) {
    if (!HaveStatusLine) {
        // Blank lines before the status line carry nothing; skipping them keeps
        // the error text from being empty.
        if (!line.empty()) {
            HaveStatusLine = true;
            CurrentStatusLine = line;
            CurrentStatusCode = ParseStatusCode(line);
        }
        return;
    }
    if (line.empty()) {
        FlushField();
        OnHeadComplete();
        return;
    }
    OnFieldLine(line);
}

// A line that starts with a blank or a tab continues the header before it
// (an obsolete line folding) and joins it with one blank, so that a header is
// read whole however it was folded; before the first header it continues
// nothing and is passed over.
void AnswerReader::OnFieldLine(std::string_view line) {
    if (line.front() == ' ' || line.front() == '\t') {
        if (!Field.empty()) {
            Field.erase(Field.find_last_not_of(" \t") + 1);
            Field.append(" ").append(Trim(line));
        }
        return;
    }
    FlushField();
    Field = line;
}

void AnswerReader::FlushField() {
    const std::string_view line = Field;
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        OnHeaderField(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    Field.clear();
}

void AnswerReader::OnHeaderField(std::string_view name, std::string_view value) {
    if (IEquals(name, "Set-Cookie"sv)) {
        CookieHeaders.emplace_back(value);
    } else if (IEquals(name, "Location"sv)) {
        HasLocation = true;
    } else if (IEquals(name, "Transfer-Encoding"sv)) {
        Chunked = EndsWithChunked(value);
    } else if (IEquals(name, "Content-Length"sv)) {
        // A length that is not a number is no length: the body then runs until the server closes.
        HasContentLength = ParseDecimal(value, ContentLength);
    }
}

void AnswerReader::OnHeadComplete() {
    if (CurrentStatusCode == Continue && InterimCount < InterimLimit) {
        ++InterimCount;
        ResetHead();
        return;
    }
    HeadComplete = true;
    const bool isRedirect = CurrentStatusCode >= 300 && CurrentStatusCode <= 399 && CurrentStatusCode != NotModified;
    if (isRedirect || HasLocation) {
        // Not followed, and its body not read.
        Finish(AnswerVerdict::Refused);
        return;
    }
    StartBody();
}

void AnswerReader::StartBody() {
    LineBytes = 0;
    const bool bodiless = CurrentStatusCode == NoContent || CurrentStatusCode == NotModified ||
                          (CurrentStatusCode >= 100 && CurrentStatusCode <= 199);
    if (bodiless) {
        FinishBody();
    } else if (Chunked) {
        CurrentPhase = Phase::ChunkSize;
    } else if (HasContentLength) {
        // Any other transfer coding (identity, gzip) still ends where the length says: reading on
        // until the server closes would keep a finished answer waiting for the time limit.
        Remaining = ContentLength;
        CurrentPhase = Phase::ContentLengthBody;
        if (Remaining == 0) {
            FinishBody();
        }
    } else {
        CurrentPhase = Phase::UntilClose;
    }
}

void AnswerReader::OnChunkSizeLine(std::string_view line) {
    std::uint64_t size = 0;
    if (!ParseChunkSize(line, size)) {
        FailBody(AnswerVerdict::MalformedChunks);
    } else if (size == 0) {
        CurrentPhase = Phase::Trailers;
    } else {
        Remaining = size;
        CurrentPhase = Phase::ChunkData;
    }
}

void AnswerReader::Finish(AnswerVerdict verdict) {
    CurrentVerdict = verdict;
    CurrentPhase = Phase::Done;
    Line.clear();
    Line.shrink_to_fit();
    Field.clear();
    Field.shrink_to_fit();
}

void AnswerReader::FinishBody() {
    Finish(IsSuccessStatus() ? AnswerVerdict::Accepted : AnswerVerdict::Refused);
}

// A body that breaks off spoils an accepted answer; a refused one stays refused.
void AnswerReader::FailBody(AnswerVerdict verdictIfAccepted) {
    Finish(IsSuccessStatus() ? verdictIfAccepted : AnswerVerdict::Refused);
}

bool AnswerReader::IsSuccessStatus() const {
    return CurrentStatusCode >= 200 && CurrentStatusCode <= 299;
}

void AnswerReader::ResetHead() {
    HaveStatusLine = false;
    CurrentStatusLine.clear();
    Field.clear();
    CurrentStatusCode = -1;
    HasLocation = false;
    Chunked = false;
    HasContentLength = false;
    ContentLength = 0;
    LineBytes = 0;
}

}  // namespace brikon
