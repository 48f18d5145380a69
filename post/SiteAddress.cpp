/*
 * Splits a site's host text into name and port for connecting, and builds the page URLs from the
 * unsplit text, so a port given there stays in them.
 */
#include "post/SiteAddress.h"

#include "post/ScoreRequest.h"

#include <charconv>

namespace brikon {
namespace {

constexpr std::string_view Scheme = "http://";
constexpr std::string_view BestScoresPath = "/best-brikon-game-score.html";

}  // namespace

SiteAddress ParseSiteHost(std::string_view siteHost) {
    SiteAddress address{std::string(siteHost)};
    const std::size_t colon = siteHost.rfind(':');
    if (colon == std::string_view::npos) {
        return address;
    }
    const std::string_view digits = siteHost.substr(colon + 1);
    std::uint16_t port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // from_chars stops at the first non-digit, so the end test turns down "80x"; an empty port, 0
    // and anything above 65535 fail too, and the whole text then stays the host, on port 80.
    if (error == std::errc{} && end == digits.data() + digits.size() && port > 0) {
        address.Host = std::string(siteHost.substr(0, colon));
        address.Port = port;
    }
    return address;
}

std::string HomePageUrl(std::string_view siteHost) {
    return std::string(Scheme).append(siteHost);
}

std::string ScorePostUrl(std::string_view siteHost) {
    return HomePageUrl(siteHost).append(ScorePostPath);
}

std::string BestScoresUrl(std::string_view siteHost) {
    return HomePageUrl(siteHost).append(BestScoresPath);
}

}  // namespace brikon
