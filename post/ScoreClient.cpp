#include "post/ScoreClient.h"

#include "post/SiteAddress.h"
#include "post/Windows1252.h"

#include <QUrl>

namespace brikon {

ScoreClient::ScoreClient(QString siteHost, ExchangeLimits limits, BoundaryClock clock, NameLookup lookup)
    : SiteHost(std::move(siteHost)),
      PostScope{ParseSiteHost(SiteHost).Host, QUrl(ScorePostUrl(SiteHost)).path().toStdString()},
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
    return Cookies.HeaderFor(PostScope, Clock());
}

void ScoreClient::RememberCookies(const std::vector<std::string>& setCookieValues) {
    const auto now = Clock();
    for (const std::string& value : setCookieValues) {
        Cookies.Remember(value, PostScope, now);
    }
}

}  // namespace brikon
