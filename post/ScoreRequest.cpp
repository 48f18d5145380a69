#include "post/ScoreRequest.h"

#include "post/Windows1252.h"

#include <QDateTime>

#include <array>
#include <string_view>

namespace brikon {
namespace {

using namespace std::string_view_literals;

constexpr auto Crlf = "\r\n"sv;
constexpr auto BoundaryPrefix = "--------"sv;
constexpr auto BoundaryDigitsFormat = "MMddyyhhmmsszzz";

struct FormField {
    std::string_view Name{};
    std::string Value{};
};

std::string WithCrlfLineBreaks(const QString& text) {
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\n', QStringLiteral("\r\n"));
    return EncodeWindows1252(normalized);
}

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

std::string BuildHead(const std::string& host, std::string_view boundary, std::size_t bodyLength,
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
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch());
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(milliseconds.count(), Qt::LocalTime);
    return std::string(BoundaryPrefix).append(local.toString(QString::fromLatin1(BoundaryDigitsFormat)).toStdString());
}

ScoreRequest BuildScoreRequest(const QString& siteHost, const ScoreFields& fields,
                               std::chrono::system_clock::time_point when, const std::string& cookieHeader) {
    const std::array<FormField, 4> formFields = {{
        {"scor", EncodeWindows1252(fields.Score)},
        {"nume", EncodeWindows1252(fields.Name)},
        {"mesaj", WithCrlfLineBreaks(fields.Message)},
        {"insert", "insert"},
    }};
    ScoreRequest request;
    request.BoundaryTime = when;
    request.Boundary = BoundaryAt(when);
    while (AnyValueContains(formFields, request.Boundary)) {
        request.BoundaryTime += std::chrono::milliseconds(1);
        request.Boundary = BoundaryAt(request.BoundaryTime);
    }
    request.Body = BuildBody(formFields, request.Boundary);
    request.Bytes = BuildHead(EncodeWindows1252(siteHost), request.Boundary, request.Body.size(), cookieHeader);
    request.Bytes.append(request.Body);
    return request;
}

}  // namespace brikon
