#include "post/ScoreClient.h"

#include "post/SiteAddress.h"
#include "post/Windows1252.h"

#include <QNetworkCookie>

namespace brikon {

ScoreClient::ScoreClient(QString siteHost, ExchangeLimits limits, BoundaryClock clock, NameLookup lookup)
    : SiteHost(std::move(siteHost)),
      PostUrl(ScorePostUrl(SiteHost)),
      Clock(std::move(clock)),
      Exchange(limits, std::move(lookup)) {}

void ScoreClient::Post(const QString& score, const QString& name, const QString& message) {
    const ScoreRequest request =
        BuildScoreRequest(SiteHost, {score, name, message}, NextBoundaryTime(), CookieHeader());
    LastBoundaryTime = request.BoundaryTime;
    const ExchangeResult result = Exchange.Send(ParseSiteHost(SiteHost), request.Bytes);
    RememberCookies(result.SetCookies);
    if (!result.Accepted) {
        throw SubmissionError(DecodeWindows1252(result.FailureText).toUtf8().toStdString());
    }
}

// Two attempts within one millisecond would otherwise share a boundary.
std::chrono::system_clock::time_point ScoreClient::NextBoundaryTime() {
    const auto now = Clock();
    if (LastBoundaryTime && now <= *LastBoundaryTime) {
        return *LastBoundaryTime + std::chrono::milliseconds(1);
    }
    return now;
}

std::string ScoreClient::CookieHeader() const {
    QByteArray header;
    for (const QNetworkCookie& cookie : Cookies.cookiesForUrl(PostUrl)) {
        if (!header.isEmpty()) {
            header.append("; ");
        }
        header.append(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
    }
    return header.toStdString();
}

void ScoreClient::RememberCookies(const std::vector<std::string>& setCookieValues) {
    for (const std::string& value : setCookieValues) {
        Cookies.setCookiesFromUrl(QNetworkCookie::parseCookies(QByteArray::fromStdString(value)), PostUrl);
    }
}

}  // namespace brikon
