#pragma once

#include "post/CookieJar.h"
#include "post/HttpExchange.h"
#include "post/ScoreRequest.h"
#include "post/SubmissionError.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace brikon {

// The score post of one game-over dialog: create one with the dialog, post
// from its submit handler, destroy it with the dialog. It remembers the
// site's cookies from attempt to attempt; each attempt opens a connection of
// its own and closes it once the answer is read, kept alive or not.
class ScoreClient {
public:
    explicit ScoreClient(
        std::string siteHost, ExchangeLimits limits = {},
        BoundaryClock clock = [] { return std::chrono::system_clock::now(); }, NameLookup lookup = SystemNameLookup);

    // Returns once the site has accepted the post; otherwise throws
    // SubmissionError with the text for the error box. Blocks until then.
    // The texts are UTF-16, as the dialog's controls hold them.
    void Post(std::u16string_view score, std::u16string_view name, std::u16string_view message);

private:
    std::chrono::system_clock::time_point NextBoundaryTime();
    std::string CookieHeader() const;
    void RememberCookies(const std::vector<std::string>& setCookieValues);

    std::string SiteHost{};
    CookieScope PostScope{};
    BoundaryClock Clock{};
    std::optional<std::chrono::system_clock::time_point> LastBoundaryTime{};
    CookieJar Cookies{};
    HttpExchange Exchange{};
};

}  // namespace brikon
