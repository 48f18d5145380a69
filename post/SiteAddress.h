#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brikon {

// `SiteHost` is a host name with an optional ":port"; without one the site is on port 80.
struct SiteAddress {
    std::string Host{};
    std::uint16_t Port{80};
};

SiteAddress ParseSiteHost(std::string_view siteHost);

std::string HomePageUrl(std::string_view siteHost);
std::string ScorePostUrl(std::string_view siteHost);
std::string BestScoresUrl(std::string_view siteHost);

}  // namespace brikon
