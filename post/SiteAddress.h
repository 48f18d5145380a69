#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace brikon {

// `SiteHost` is a host name with an optional ":port"; without one the site is on port 80.
struct SiteAddress {
    std::string Host{};
    std::uint16_t Port{80};
};

SiteAddress ParseSiteHost(const QString& siteHost);

QString ScorePostUrl(const QString& siteHost);
QString BestScoresUrl(const QString& siteHost);

}  // namespace brikon
