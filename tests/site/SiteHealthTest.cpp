#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteServer.h"
#include "tests/site/SiteStorage.h"
#include "tests/site/TempFolder.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackPorts.h"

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

}  // namespace
}  // namespace brikon
