#include "post/SiteAddress.h"

#include "post/ScoreRequest.h"

#include <limits>

namespace brikon {

SiteAddress ParseSiteHost(const QString& siteHost) {
    SiteAddress address;
    address.Host = siteHost.toStdString();
    const qsizetype colon = siteHost.lastIndexOf(u':');
    if (colon < 0) {
        return address;
    }
    bool isNumber = false;
    const uint port = siteHost.mid(colon + 1).toUInt(&isNumber);
    if (isNumber && port > 0 && port <= std::numeric_limits<std::uint16_t>::max()) {
        address.Host = siteHost.left(colon).toStdString();
        address.Port = static_cast<std::uint16_t>(port);
    }
    return address;
}

QString ScorePostUrl(const QString& siteHost) {
    return QStringLiteral("http://") + siteHost + QString::fromLatin1(ScorePostPath);
}

QString BestScoresUrl(const QString& siteHost) {
    return QStringLiteral("http://") + siteHost + QStringLiteral("/best-brikon-game-score.html");
}

}  // namespace brikon
