#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "post/ScoreClient.h"
#include "tests/site/SiteServer.h"
#include "post/SubmissionError.h"
#include "tests/site/TempFolder.h"
#include "post/Windows1252.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <array>
#include <string>

namespace brikon {
namespace {

// The game's own client against the site: each side is tested on its own elsewhere, this is where
// they must agree.
class ScoreClientSiteTest : public testing::Test {
protected:
    std::string BestScores() const {
        return LoopbackExchange(Site.Port(), GetRequest(Site.Port(), "/best-brikon-game-score.html")).Body;
    }

    TempFolder Data{};
    SiteServer Site{Data.Path()};
    ScoreClient Client{QStringLiteral("127.0.0.1:%1").arg(Site.Port())};
};

TEST_F(ScoreClientSiteTest, AcceptedPostShowsNameAndMessageAsTyped) {
    const QString name = QStringLiteral("Jos\u00E9 \u20AC");

    ASSERT_NO_THROW(Client.Post(QStringLiteral("4321"), name, QStringLiteral("first line\nsecond line")));

    const std::string page = BestScores();
    EXPECT_NE(page.find(">4321<"), std::string::npos) << page;
    EXPECT_NE(page.find(name.toStdString()), std::string::npos) << page;
    EXPECT_NE(page.find("first line<br />\r\nsecond line"), std::string::npos) << page;
}

TEST_F(ScoreClientSiteTest, EveryCharacterOfTheCodePageArrivesAsTyped) {
    // Characters beyond ASCII: the game's encoder and the site's decoder must agree on each.
    constexpr std::array<char16_t, 5> Unassigned{0x81, 0x8D, 0x8F, 0x90, 0x9D};
    QString typed;
    for (char16_t byte = 0x80; byte <= 0xFF; ++byte) {
        if (std::ranges::find(Unassigned, byte) == Unassigned.end()) {
            typed += DecodeWindows1252(std::string(1, static_cast<char>(byte)));
        }
    }

    ASSERT_NO_THROW(Client.Post(QStringLiteral("77"), QStringLiteral("code page"), typed));

    const std::string page = BestScores();
    EXPECT_NE(page.find(">" + typed.toStdString() + "<"), std::string::npos) << page;
}

TEST_F(ScoreClientSiteTest, RefusedPostTellsThePlayerWhyInItsStatusLine) {
    try {
        Client.Post(QStringLiteral("4321"), QString(31, QLatin1Char('n')), QStringLiteral("m"));
        FAIL() << "a name of 31 characters was accepted";
    } catch (const SubmissionError& error) {
        EXPECT_EQ(std::string(error.what()), "HTTP/1.0 400 The field \"nume\" must be 1 to 30 characters long");
    }
    EXPECT_EQ(BestScores().find(std::string(31, 'n')), std::string::npos);
}

}  // namespace
}  // namespace brikon
