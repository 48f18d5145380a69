#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteServer.h"
#include "tests/site/SiteStorage.h"
#include "tests/site/TempFolder.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackPorts.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brikon {
namespace {

// /health, what a balancer asks each node: 200 and a few bytes while the score book answers, 503
// when it does not; never limited, never showing an entry.
struct HealthRow {
    const char* Description{};
    const char* Server{};
    SiteStorage Storage{};
    bool BookAnswers = true;
};

void PrintTo(const HealthRow& row, std::ostream* out) {
    *out << row.Description;
}

class SiteHealthTest : public testing::TestWithParam<HealthRow> {
protected:
    static Environment Settings(const HealthRow& row) {
        Environment settings =
            row.BookAnswers
                ? FreshScoreBook(row.Storage)
                : Environment{{"BRIKON_SITE_DSN",
                               "pgsql:host=127.0.0.1;port=" + std::to_string(test::FreePort()) + ";dbname=brikon"}};
        settings.emplace_back("BRIKON_SITE_POSTS_PER_MINUTE", "1");
        return settings;
    }

    TempFolder Data{};
    SiteServer Site{Data.Path(), {.Server = GetParam().Server, .Settings = Settings(GetParam())}};
};

TEST_P(SiteHealthTest, AnswersWhetherTheScoreBookAnswersAndNothingMore) {
    const std::uint16_t port = Site.Port();
    const int expected = GetParam().BookAnswers ? 200 : 503;
    // The sender's limit used up: the health address is no post and keeps answering.
    for (const int status : {expected, GetParam().BookAnswers ? 429 : 503}) {
        EXPECT_EQ(LoopbackExchange(port, GameRequest(port, GameFields("10", "health-secret", "m"))).Status, status);
    }

    for (int ask = 0; ask < 3; ++ask) {
        const HttpAnswer health = LoopbackExchange(port, GetRequest(port, "/health"));
        EXPECT_EQ(health.Status, expected) << health.Head << "\n" << Site.Log();
        EXPECT_LT(health.Body.size(), 40U) << health.Body;
        EXPECT_EQ(health.Body.find("health-secret"), std::string::npos) << health.Body;
        EXPECT_EQ(health.Header("Cache-Control"), "no-store");
    }
}

const std::vector<HealthRow> HealthRows{
    {"PHP server on SQLite", "php", SiteStorage::SQLite},
    {"Apache on SQLite", "apache", SiteStorage::SQLite},
    {"nginx on PostgreSQL", "nginx", SiteStorage::PostgreSQL},
    {"nginx with its database down", "nginx", SiteStorage::PostgreSQL, false},
    {"Apache with its database down", "apache", SiteStorage::PostgreSQL, false},
};

INSTANTIATE_TEST_SUITE_P(Servers, SiteHealthTest, testing::ValuesIn(HealthRows), test::CaseName{});

// A SQLite data folder that is not there (a mistyped setting): reported, never made with an empty
// book in it. One that is there, before the first post makes the book, is fine, and stays empty.
TEST(SiteHealthFolderTest, AMissingDataFolderIsReportedAndNeitherItNorABookIsMade) {
    TempFolder data;
    const SiteServer site(data.Path());
    const std::uint16_t port = site.Port();
    const auto moved = data.Path().string() + "-moved";
    // The site's own settings name the folder; PHP's server needs nothing from it once running.
    std::filesystem::rename(data.Path(), moved);

    const HttpAnswer missing = LoopbackExchange(port, GetRequest(port, "/health"));
    const bool made = std::filesystem::exists(data.Path());
    std::filesystem::rename(moved, data.Path());

    EXPECT_EQ(missing.Status, 503) << missing.Head;
    EXPECT_FALSE(made) << "the health check made the data folder";
    EXPECT_EQ(LoopbackExchange(port, GetRequest(port, "/health")).Status, 200);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "scores.sqlite")) << "the health check made a book";
}

}  // namespace
}  // namespace brikon
