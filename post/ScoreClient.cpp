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
    const ExchangeResult result =
        Exchange.Send(ParseSiteHost(SiteHost), request.Bytes,
                      [this](std::vector<std::string> setCookieValues) { RememberCookies(setCookieValues); });
    if (!result.Accepted) {
        throw SubmissionError(DecodeWindows1252(result.FailureText).toUtf8().toStdString());
    }
}

// The boundary shows milliseconds, so the times compare as milliseconds: an
// attempt in the same millisecond as the last one, or with a clock that went
// back, takes the millisecond after the last one's.
std::chrono::system_clock::time_point ScoreClient::NextBoundaryTime() {
    using std::chrono::milliseconds;
    const auto now = Clock();
    if (LastBoundaryTime) {
        const auto last = std::chrono::floor<milliseconds>(*LastBoundaryTime);
        if (std::chrono::floor<milliseconds>(now) <= last) {
            return last + milliseconds(1);
        }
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
