#include "post/ScoreClient.h"

#include "post/SiteAddress.h"
#include "post/Windows1252.h"

namespace brikon {

ScoreClient::ScoreClient(std::string siteHost, ExchangeLimits limits, BoundaryClock clock, NameLookup lookup)
    : SiteHost(std::move(siteHost)),
      PostScope{ParseSiteHost(SiteHost).Host, ScorePostPath},
      Clock(std::move(clock)),
      Exchange(limits, std::move(lookup)) {}

void ScoreClient::Post(std::u16string_view score, std::u16string_view name, std::u16string_view message) {
    const ScoreRequest request =
        BuildScoreRequest(SiteHost, {std::u16string(score), std::u16string(name), std::u16string(message)},
                          NextBoundaryTime(), CookieHeader());
    LastBoundaryTime = request.BoundaryTime;
    const ExchangeResult result =
        Exchange.Send(ParseSiteHost(SiteHost), request.Bytes,
                      [this](std::vector<std::string> setCookieValues) { RememberCookies(setCookieValues); });
    if (!result.Accepted) {
        throw SubmissionError(Windows1252ToUtf8(result.FailureText));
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
