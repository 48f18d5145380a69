/*
 * Builds the bytes of one score post: a multipart/form-data body of four fields behind an HTTP/1.0
 * head. BuildScoreRequest encodes the values, settles on a boundary that none of them contains,
 * then builds the body and last the head, because Content-Length needs the size of the finished
 * body. Nothing is kept between calls; the moment the boundary was finally made from goes back to
 * the caller in the result.
 */
#include "post/ScoreRequest.h"

#include "post/Windows1252.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string_view>
#include <utility>

namespace brikon {
namespace {

using namespace std::string_view_literals;

constexpr auto Crlf = "\r\n"sv;
constexpr auto BoundaryPrefix = "--------"sv;
constexpr std::size_t TwoDigits = 2;
constexpr std::size_t ThreeDigits = 3;
// tm_year counts from this year: 107 stands for 2007, and 2007 % 100 leaves 7, written "07".
constexpr int CalendarBaseYear = 1900;
constexpr int YearsInACentury = 100;

struct FormField {
    std::string_view Name{};
    std::string Value{};
};

// A lone "\n" becomes CR LF; a CR LF stays as it is.
std::string WithCrlfLineBreaks(std::u16string_view text) {
    std::u16string normalized;
    normalized.reserve(text.size() + text.size() / 8);
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The test for index 0 comes first, so a text that starts with a line break never reads
        // before its beginning.
        if (text[index] == u'\n' && (index == 0 || text[index - 1] != u'\r')) {
            normalized.push_back(u'\r');
        }
        normalized.push_back(text[index]);
    }
    return EncodeWindows1252(normalized);
}

std::tm LocalCalendar(std::time_t seconds) {
    std::tm calendar{};
#if defined(_WIN32)
    localtime_s(&calendar, &seconds);
#else
    localtime_r(&seconds, &calendar);
#endif
    return calendar;
}

// Values go in unescaped, so the boundary must already be known to occur in none of them. Its own
// eight dashes follow the "--" of each delimiter, so those lines start with ten; only the last
// also ends in "--".
std::string BuildBody(const std::array<FormField, 4>& fields, std::string_view boundary) {
    std::string body;
    for (const FormField& field : fields) {
        body.append("--").append(boundary).append(Crlf);
        body.append("Content-Disposition: form-data; name=\"").append(field.Name).append("\"").append(Crlf);
        body.append(Crlf);
        body.append(field.Value).append(Crlf);
    }
    body.append("--").append(boundary).append("--").append(Crlf);
    return body;
}

void AppendHeader(std::string& head, std::string_view name, std::string_view value) {
    head.append(name).append(": ").append(value).append(Crlf);
}

std::string BuildHead(std::string_view host, std::string_view boundary, std::size_t bodyLength,
                      const std::string& cookieHeader) {
    std::string head;
    head.append("POST ").append(ScorePostPath).append(" HTTP/1.0").append(Crlf);
    AppendHeader(head, "Connection", "keep-alive");
    AppendHeader(head, "Content-Type", std::string("multipart/form-data; boundary=").append(boundary));
    AppendHeader(head, "Content-Length", std::to_string(bodyLength));
    AppendHeader(head, "Host", host);
    AppendHeader(head, "Accept", "text/html, */*");
    AppendHeader(head, "Accept-Encoding", "identity");
    AppendHeader(head, "User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    if (!cookieHeader.empty()) {
        AppendHeader(head, "Cookie", cookieHeader);
    }
    // This empty line ends the head; the body's first byte must follow directly.
    head.append(Crlf);
    return head;
}

bool AnyValueContains(const std::array<FormField, 4>& fields, std::string_view boundary) {
    for (const FormField& field : fields) {
        if (field.Value.find(boundary) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string BoundaryAt(std::chrono::system_clock::time_point when) {
    // floor rounds towards the past, also for times before 1970, so the remainder stays within 0
    // to 999 and fits its three digits.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(when);
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(when - seconds);
    const std::tm local = LocalCalendar(std::chrono::system_clock::to_time_t(seconds));
    // Month, day, year within the century, hour (00 to 23), minute, second, millisecond.
    const std::array<std::pair<int, std::size_t>, 7> fields = {{
        {local.tm_mon + 1, TwoDigits},
        {local.tm_mday, TwoDigits},
        {(local.tm_year + CalendarBaseYear) % YearsInACentury, TwoDigits},
        {local.tm_hour, TwoDigits},
        {local.tm_min, TwoDigits},
        {local.tm_sec, TwoDigits},
        {static_cast<int>(milliseconds.count()), ThreeDigits},
    }};
    std::string boundary(BoundaryPrefix);
    for (const auto& [value, width] : fields) {
        const std::string digits = std::to_string(value);
        // Zeros fill up on the left: 7 at width 2 gives "07", 42 at width 3 gives "042". The min
        // keeps the unsigned subtraction from wrapping round when a number has more digits than
        // its width.
        boundary.append(width - std::min(width, digits.size()), '0').append(digits);
    }
    return boundary;
}

ScoreRequest BuildScoreRequest(std::string_view siteHost, const ScoreFields& fields,
                               std::chrono::system_clock::time_point when, const std::string& cookieHeader) {
    // Encoded before the boundary search, so that the search sees the very bytes that are sent.
    const std::array<FormField, 4> formFields = {{
        {"scor", EncodeWindows1252(fields.Score)},
        {"nume", EncodeWindows1252(fields.Name)},
        {"mesaj", WithCrlfLineBreaks(fields.Message)},
        {"insert", "insert"},
    }};
    ScoreRequest request;
    request.BoundaryTime = when;
    request.Boundary = BoundaryAt(when);
    // A boundary inside a value would cut that part short for the reader. One millisecond is the
    // smallest step that changes the text: an ending of 042 becomes 043.
    while (AnyValueContains(formFields, request.Boundary)) {
        request.BoundaryTime += std::chrono::milliseconds(1);
        request.Boundary = BoundaryAt(request.BoundaryTime);
    }
    request.Body = BuildBody(formFields, request.Boundary);
    request.Bytes = BuildHead(siteHost, request.Boundary, request.Body.size(), cookieHeader);
    request.Bytes.append(request.Body);
    return request;
}

}  // namespace brikon
