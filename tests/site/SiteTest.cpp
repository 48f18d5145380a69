#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteServer.h"
#include "tests/site/SiteStorage.h"
#include "tests/site/TempFolder.h"
#include "tests/support/LoopbackPorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace brikon {
namespace {

constexpr const char* BestScoresPath = "/best-brikon-game-score.html";

// A site with an empty score book of its own.
struct SiteUnderTest {
    explicit SiteUnderTest(SiteStorage storage, const Environment& settings = {})
        : Server(Data.Path(), Setup(storage, settings)) {}

    static SiteSetup Setup(SiteStorage storage, const Environment& settings) {
        SiteSetup setup{.Server = "php", .Settings = FreshScoreBook(storage)};
        setup.Settings.insert(setup.Settings.end(), settings.begin(), settings.end());
        return setup;
    }

    TempFolder Data{};
    SiteServer Server;
};

std::string StorageTestName(const testing::TestParamInfo<SiteStorage>& info) {
    return StorageName(info.param);
}

// One site per storage for all the tests of the suite; the tests make their entries apart by name.
class SiteTest : public testing::TestWithParam<SiteStorage> {
protected:
    void SetUp() override {
        auto& site = Sites[GetParam()];
        if (!site) {
            site = std::make_unique<SiteUnderTest>(GetParam(), Environment{{"BRIKON_SITE_POSTS_PER_MINUTE", "0"}});
        }
        Site = &site->Server;
    }
    static void TearDownTestSuite() {
        Site = nullptr;
        Sites.clear();
    }

    static HttpAnswer Post(const FormFields& fields) {
        return LoopbackExchange(Site->Port(), GameRequest(Site->Port(), fields));
    }
    static HttpAnswer Post(const std::string& score, const std::string& name, const std::string& message) {
        return Post(GameFields(score, name, message));
    }
    static HttpAnswer Get(const std::string& path) {
        return LoopbackExchange(Site->Port(), GetRequest(Site->Port(), path));
    }
    static std::string BestScores(const std::string& query = "") {
        const HttpAnswer page = Get(BestScoresPath + query);
        EXPECT_EQ(page.Status, 200) << page.Body;
        EXPECT_EQ(page.Header("Content-Type"), "text/html; charset=utf-8");
        return page.Body;
    }

    static inline std::map<SiteStorage, std::unique_ptr<SiteUnderTest>> Sites{};
    static inline SiteServer* Site = nullptr;
};

TEST_P(SiteTest, GamePostIsStoredAndShownInUtf8WithItsLineBreak) {
    // é and € as the game sends them: single Windows-1252 bytes (0x80 is not Latin-1's €).
    const HttpAnswer answer = Post("8500", "Jos\xE9 \x80", "First line\r\nsecond line");

    EXPECT_EQ(answer.Status, 200) << answer.Body;
    EXPECT_EQ(answer.Header("Location"), "") << "the game takes any Location header as a failure";
    const std::string page = BestScores();
    EXPECT_NE(page.find("Jos\xC3\xA9 \xE2\x82\xAC"), std::string::npos) << page;
    EXPECT_NE(page.find("First line<br />\r\nsecond line"), std::string::npos) << page;
    EXPECT_NE(page.find(">8500<"), std::string::npos) << page;
}

TEST_P(SiteTest, BestScoresComeHighestFirstAndEqualScoresInTheirOrderOfArrival) {
    for (const auto& [score, name] : {std::pair{"40", "order-low"},
                                      {"9000", "order-high"},
                                      {"300", "order-mid-first"},
                                      {"300", "order-mid-second"},
                                      {"0", "order-zero"}}) {
        ASSERT_EQ(Post(score, name, "m").Status, 200);
    }

    // The ranked list, after the newest entries.
    const std::string page = BestScores().substr(BestScores().find("<h1>Best scores"));
    const std::vector<std::size_t> places{page.find("order-high"), page.find("order-mid-first"),
                                          page.find("order-mid-second"), page.find("order-low"),
                                          page.find("order-zero")};
    for (std::size_t i = 0; i < places.size(); ++i) {
        ASSERT_NE(places[i], std::string::npos) << "entry " << i << " missing:\n" << page;
    }
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << page;
}

struct FieldCase {
    const char* What = "";
    FormFields Fields{};
    int Status = 0;
    // Text that the best-scores page shows exactly when the post was stored.
    std::string Marker{};
};

std::vector<FieldCase> FieldCases() {
    const std::string longName(31, 'n');
    const std::string fullName = "full-name" + std::string(21, 'n');
    const std::string fullMessage = "full-message" + std::string(486, 'm') + "\r\n";
    const std::string overMessage = "over-message" + std::string(487, 'm') + "\r\n";
    const auto without = [](const char* field) {
        FormFields fields = GameFields("10", std::string("missing-") + field, "m");
        std::erase_if(fields, [field](const auto& entry) { return entry.first == field; });
        return fields;
    };
    return {
        {"score of letters and digits", GameFields("12a", "score-letters", "m"), 400, "score-letters"},
        {"empty score", GameFields("", "score-empty", "m"), 400, "score-empty"},
        {"negative score", GameFields("-5", "score-negative", "m"), 400, "score-negative"},
        {"score past 16 bits", GameFields("65536", "score-wide", "m"), 400, "score-wide"},
        {"score with a blank", GameFields("10 ", "score-blank", "m"), 400, "score-blank"},
        {"highest 16-bit score", GameFields("65535", "score-top", "m"), 200, "score-top"},
        {"empty name", GameFields("10", "", "empty-name"), 400, "empty-name"},
        {"name of 31 characters", GameFields("10", longName, "m"), 400, longName},
        {"name of 30 characters", GameFields("10", fullName, "m"), 200, fullName},
        {"name of blanks", GameFields("10", "   ", "name-of-blanks"), 200, "name-of-blanks"},
        {"name with a line break", GameFields("10", "name\r\nbreak", "m"), 400, "name<br"},
        {"empty message", GameFields("10", "empty-message", ""), 400, "empty-message"},
        {"message of 500 with CR LF counted as two", GameFields("10", "m500", fullMessage), 200, "full-message"},
        {"message of 501 with CR LF counted as two", GameFields("10", "m501", overMessage), 400, "over-message"},
        {"message with a NUL byte", GameFields("10", "message-nul", std::string("a\0b", 3)), 400, "message-nul"},
        {"without scor", without("scor"), 400, "missing-scor"},
        {"without nume", without("nume"), 400, "missing-nume"},
        {"without mesaj", without("mesaj"), 400, "missing-mesaj"},
        {"without insert", without("insert"), 400, "missing-insert"},
        {"insert saying something else",
         {{"scor", "10"}, {"nume", "insert-other"}, {"mesaj", "m"}, {"insert", "delete"}},
         400,
         "insert-other"},
        {"a field sent as an array",
         {{"scor", "10"}, {"nume[]", "array-name"}, {"mesaj", "m"}, {"insert", "insert"}},
         400,
         "array-name"},
    };
}

TEST_P(SiteTest, FieldsAreCheckedAsTheGameDialogLimitsThem) {
    const std::vector<FieldCase> cases = FieldCases();
    for (const FieldCase& fieldCase : cases) {
        const HttpAnswer answer = Post(fieldCase.Fields);
        EXPECT_EQ(answer.Status, fieldCase.Status) << fieldCase.What << ": " << answer.Body;
        if (fieldCase.Status != 200) {
            EXPECT_EQ(answer.Header("Content-Type"), "text/plain; charset=utf-8") << fieldCase.What;
            EXPECT_FALSE(answer.Body.empty()) << fieldCase.What << ": a refusal says why";
        }
    }

    const std::string page = BestScores();
    for (const FieldCase& fieldCase : cases) {
        const bool shown = page.find(fieldCase.Marker) != std::string::npos;
        EXPECT_EQ(shown, fieldCase.Status == 200) << fieldCase.What;
    }
}

struct RequestCase {
    const char* What = "";
    std::string Request{};
    int Status = 0;
};

TEST_P(SiteTest, RequestsThatAreNoGamePostAreRefusedWithAReason) {
    const std::uint16_t port = Site->Port();
    std::string oversized = GameRequest(port, GameFields("10", "oversized", std::string(17 * 1024, 'x')));
    std::string misframed = GameRequest(port, GameFields("10", "misframed", "m"));
    misframed.replace(misframed.find("boundary=--") + 9, 2, "==");
    const std::vector<RequestCase> cases{
        {"url-encoded form",
         PostRequest(port, "application/x-www-form-urlencoded", "scor=10&nume=urlencoded&mesaj=m&insert=insert"), 400},
        {"plain text", PostRequest(port, "text/plain", "scor=10"), 400},
        {"multipart body under another boundary", misframed, 400},
        {"body over 16 KiB", oversized, 413},
        {"GET of the post address", GetRequest(port, "/editare_mesaje.php"), 405},
    };
    for (const RequestCase& requestCase : cases) {
        const HttpAnswer answer = LoopbackExchange(port, requestCase.Request);
        EXPECT_EQ(answer.Status, requestCase.Status) << requestCase.What << ": " << answer.Body;
        EXPECT_FALSE(answer.Body.empty()) << requestCase.What << ": a refusal says why";
    }

    const std::string page = BestScores();
    for (const char* marker : {"urlencoded", "misframed", "oversized"}) {
        EXPECT_EQ(page.find(marker), std::string::npos) << marker;
    }
}

TEST_P(SiteTest, HostileTextIsStoredButShownInert) {
    ASSERT_EQ(Post("120", "before-hostile", "m").Status, 200);
    const HttpAnswer answer = Post("130", "<script>alert(\"name\")</script>",
                                   "x'); DROP TABLE scores; --\r\n<img src=x onerror=alert(1)> & \"quoted\"");
    ASSERT_EQ(answer.Status, 200) << answer.Body;
    EXPECT_EQ(answer.Body.find("<script>"), std::string::npos) << "the thank-you page shows the name too";
    ASSERT_EQ(Post("110", "after-hostile", "m").Status, 200);

    const std::string page = BestScores();
    EXPECT_EQ(page.find("<script"), std::string::npos) << page;
    EXPECT_EQ(page.find("<img"), std::string::npos) << page;
    EXPECT_NE(page.find("&lt;script&gt;alert(&quot;name&quot;)&lt;/script&gt;"), std::string::npos) << page;
    EXPECT_NE(page.find("x&apos;); DROP TABLE scores; --<br />"), std::string::npos) << page;
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt; &amp; &quot;quoted&quot;"), std::string::npos) << page;
    EXPECT_NE(page.find("before-hostile"), std::string::npos) << "the table must survive";
    EXPECT_NE(page.find("after-hostile"), std::string::npos) << "the table must survive";
}

TEST_P(SiteTest, HomePageShowsTheGameAndLinksTheBestScores) {
    const HttpAnswer home = Get("/");

    EXPECT_EQ(home.Status, 200);
    EXPECT_EQ(home.Header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(home.Body.find("href=\"/best-brikon-game-score.html\""), std::string::npos) << home.Body;
    EXPECT_EQ(Get("/style.css").Status, 200);
    EXPECT_EQ(Get("/no-such-page.html").Status, 404);
}

struct RankedLine {
    int Rank = 0;
    int Score = 0;
    std::string Name{};
};

// The lines of the best-scores list of a page, leaving out the newest entries above it.
std::vector<RankedLine> RankedLines(const std::string& page) {
    static const std::regex line(
        R"re(<li><span class="rank">([0-9]+)\.</span><span class="score">([0-9]+)</span><span class="name">([^<]*)</span>)re");
    const auto best = page.find("<h1>Best scores");
    std::vector<RankedLine> lines;
    if (best == std::string::npos) {
        return lines;
    }
    for (auto match = std::sregex_iterator(page.begin() + static_cast<std::ptrdiff_t>(best), page.end(), line);
         match != std::sregex_iterator(); ++match) {
        lines.push_back({std::stoi((*match)[1]), std::stoi((*match)[2]), (*match)[3]});
    }
    return lines;
}

TEST_P(SiteTest, PagesGoThroughTheWholeBookWithRanksKeptAndEqualScoresInOrderOfArrival) {
    constexpr int Paged = 60;  // more than one page holds
    for (int i = 0; i < Paged; ++i) {
        ASSERT_EQ(Post("777", "paged-" + std::to_string(100 + i), "m").Status, 200);
    }

    std::vector<RankedLine> book;
    int pages = 0;
    for (std::string query = ""; !query.empty() || pages == 0; ++pages) {
        const std::string page = BestScores(query);
        const auto lines = RankedLines(page);
        ASSERT_FALSE(lines.empty()) << "page " << pages + 1 << " is empty:\n" << page;
        book.insert(book.end(), lines.begin(), lines.end());
        const auto next = page.find(R"(rel="next" href="/best-brikon-game-score.html?page=)");
        query = next == std::string::npos ? "" : "?page=" + std::to_string(pages + 2);
    }

    EXPECT_GE(pages, 2);
    std::vector<std::string> paged;
    for (std::size_t i = 0; i < book.size(); ++i) {
        EXPECT_EQ(book[i].Rank, static_cast<int>(i) + 1) << book[i].Name;
        if (i > 0) {
            EXPECT_LE(book[i].Score, book[i - 1].Score) << book[i].Name;
        }
        if (book[i].Name.starts_with("paged-")) {
            paged.push_back(book[i].Name);
        }
    }
    ASSERT_EQ(paged.size(), static_cast<std::size_t>(Paged));
    EXPECT_TRUE(std::ranges::is_sorted(paged)) << "equal scores out of their order of arrival";
}

TEST_P(SiteTest, PagesOutsideTheBookAreRefusedOrEmpty) {
    EXPECT_NE(BestScores("?page=100000").find("The book ends before this page."), std::string::npos);
    for (const char* query : {"?page=0", "?page=-1", "?page=x", "?page=1000000000", "?page[]=2"}) {
        EXPECT_EQ(Get(BestScoresPath + std::string(query)).Status, 404) << query;
    }
}

TEST_P(SiteTest, TheFirstPageShowsTheNewestEntriesWhateverTheirRank) {
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(Post("60000", "crowd-" + std::to_string(i), "m").Status, 200);
    }
    ASSERT_EQ(Post("0", "newest-low-score", "m").Status, 200);

    const std::string page = BestScores();
    const auto newest = page.find("newest-low-score");
    ASSERT_NE(newest, std::string::npos) << page;
    EXPECT_LT(newest, page.find("<h1>Best scores")) << "shown with the newest entries, above the ranked list";
}

// Runs scripts/site-admin with the site's own settings.
CommandRun SiteAdmin(const SiteServer& site, const std::string& arguments) {
    return RunCommand(ShellQuoted(std::string(BRIKON_SOURCE_DIR) + "/scripts/site-admin") + " " + arguments,
                      site.Settings());
}

// The ID of the entry of that name in the operator's list, 0 when it is not there.
int ListedId(const std::string& list, const std::string& name) {
    const auto at = list.find(" " + name + ": ");
    if (at == std::string::npos) {
        return 0;
    }
    const auto lineStart = list.rfind('\n', at) + 1;
    return std::stoi(list.substr(lineStart, at - lineStart));
}

std::string ListedLine(const std::string& list, const std::string& name) {
    const auto at = list.find(" " + name + ": ");
    if (at == std::string::npos) {
        return {};
    }
    const auto lineStart = list.rfind('\n', at) + 1;
    return list.substr(lineStart, list.find('\n', at) - lineStart);
}

TEST_P(SiteTest, TheOperatorSeesSendersAndHidesOrDeletesEntries) {
    ASSERT_EQ(Post("65001", "moderated-hidden", "m").Status, 200);
    ASSERT_EQ(Post("65002", "moderated-deleted", "m").Status, 200);
    const CommandRun list = SiteAdmin(*Site, "list 500");
    ASSERT_EQ(list.ExitCode, 0) << list.Output;
    const int hidden = ListedId(list.Output, "moderated-hidden");
    const int deleted = ListedId(list.Output, "moderated-deleted");
    ASSERT_GT(hidden, 0) << list.Output;
    ASSERT_GT(deleted, 0) << list.Output;
    EXPECT_NE(ListedLine(list.Output, "moderated-hidden").find(" 127.0.0.1 "), std::string::npos) << list.Output;

    EXPECT_EQ(SiteAdmin(*Site, "hide " + std::to_string(hidden)).ExitCode, 0);
    EXPECT_EQ(SiteAdmin(*Site, "delete " + std::to_string(deleted)).ExitCode, 0);
    const CommandRun again = SiteAdmin(*Site, "delete " + std::to_string(deleted));
    EXPECT_EQ(again.ExitCode, 1);
    EXPECT_NE(again.Output.find("There is no entry " + std::to_string(deleted)), std::string::npos) << again.Output;
    EXPECT_EQ(SiteAdmin(*Site, "hide 0").ExitCode, 2);

    const std::string page = BestScores();
    EXPECT_EQ(page.find("moderated-"), std::string::npos) << page;
    EXPECT_EQ(page.find("127.0.0.1"), std::string::npos) << "the sender is for the operator's eyes only";
    EXPECT_EQ(Get("/").Body.find("moderated-"), std::string::npos);
    const CommandRun after = SiteAdmin(*Site, "list 500");
    EXPECT_NE(ListedLine(after.Output, "moderated-hidden").find(" hidden "), std::string::npos) << after.Output;
    EXPECT_EQ(ListedId(after.Output, "moderated-deleted"), 0) << after.Output;

    EXPECT_EQ(SiteAdmin(*Site, "unhide " + std::to_string(hidden)).ExitCode, 0);
    EXPECT_NE(BestScores().find("moderated-hidden"), std::string::npos);
}

// Sites of their own, each set up to meet one limit or fault.
class SiteLimitTest : public testing::TestWithParam<SiteStorage> {};

TEST_P(SiteLimitTest, PostsPastTheLimitOfAnAddressAreRefusedWithTheReasonInTheStatusLine) {
    SiteUnderTest site(GetParam(), {{"BRIKON_SITE_POSTS_PER_MINUTE", "3"}});
    const std::uint16_t port = site.Server.Port();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(
            LoopbackExchange(port, GameRequest(port, GameFields("10", "limited-" + std::to_string(i), "m"))).Status,
            200);
    }

    const HttpAnswer refused = LoopbackExchange(port, GameRequest(port, GameFields("10", "limited-over", "m")));

    EXPECT_EQ(refused.Head.substr(0, refused.Head.find("\r\n")),
              "HTTP/1.0 429 Too many posts from your address (at most 3 a minute), please wait a minute");
    EXPECT_EQ(LoopbackExchange(port, GetRequest(port, BestScoresPath)).Body.find("limited-over"), std::string::npos);
}

TEST_P(SiteLimitTest, AScoreBookThatCannotBeOpenedGives503WithAReasonAndLogsNoPassword) {
    const std::string password = "not-the-password-" + std::to_string(test::FreePort());
    Environment settings;
    if (GetParam() == SiteStorage::PostgreSQL) {
        settings = FreshScoreBook(GetParam());
        std::ranges::find(settings, "BRIKON_SITE_DB_PASSWORD", &Environment::value_type::first)->second = password;
    }
    SiteUnderTest site(SiteStorage::SQLite, settings);
    // A folder where the SQLite file should be.
    std::filesystem::create_directory(site.Data.Path() / "scores.sqlite");
    const std::uint16_t port = site.Server.Port();

    const HttpAnswer post = LoopbackExchange(port, GameRequest(port, GameFields("10", "unstored", "m")));

    EXPECT_EQ(post.Head.substr(0, post.Head.find("\r\n")),
              "HTTP/1.0 503 The score could not be stored just now, please try again later");
    EXPECT_EQ(LoopbackExchange(port, GetRequest(port, BestScoresPath)).Status, 503);
    EXPECT_EQ(LoopbackExchange(port, GetRequest(port, "/")).Status, 200) << "the home page does without the scores";
    EXPECT_EQ(site.Server.Log().find(password), std::string::npos) << site.Server.Log();
}

TEST_P(SiteLimitTest, APostWaitsForAnotherWriterInsteadOfFailing) {
    SiteUnderTest site(GetParam());
    const auto locked = site.Data.Path() / "locked";
    // Another writer holds the score book for a while, as a slow post would.
    const std::string holdLock = R"php(
        require getenv('SITE_SOURCE') . '/site/src/Site.php';
        $db = Brikon\Database::open(Brikon\Settings::load());
        Brikon\Schema::migrate($db);
        $db->beginWrite();
        if ($db->driver === 'pgsql') { $db->pdo->exec('LOCK TABLE scores IN EXCLUSIVE MODE'); }
        else { $db->pdo->exec("INSERT INTO scores (score, name, message, posted_at) VALUES (1, 'x', 'x', 'x')"); }
        touch(getenv('LOCKED'));
        usleep(1500000);
        $db->rollBack();
    )php";
    Environment environment = site.Server.Settings();
    environment.insert(environment.end(), {{"SITE_SOURCE", BRIKON_SOURCE_DIR}, {"LOCKED", locked.string()}});
    CommandRun holder;
    std::thread holding([&] { holder = RunCommand("php -r " + ShellQuoted(holdLock), environment); });
    for (int wait = 0; wait < 100 && !std::filesystem::exists(locked); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::uint16_t port = site.Server.Port();

    const HttpAnswer post = LoopbackExchange(port, GameRequest(port, GameFields("10", "waited", "m")));

    holding.join();
    ASSERT_EQ(holder.ExitCode, 0) << holder.Output;
    EXPECT_EQ(post.Status, 200) << post.Body;
    EXPECT_NE(LoopbackExchange(port, GetRequest(port, BestScoresPath)).Body.find("waited"), std::string::npos);
}

// A fresh score book, so that the burst also meets the creation of the tables.
class SiteBurstTest : public testing::TestWithParam<SiteStorage> {
protected:
    static constexpr int Threads = 4;
    static constexpr int PostsPerThread = 5;

    static std::string BurstName(int thread, int post) {
        return "burst-" + std::to_string(thread) + "-" + std::to_string(post) + ".";
    }

    // What went wrong for one poster, empty when every post was accepted.
    std::string PostAll(int thread) const {
        std::string failures;
        const std::uint16_t port = Site.Server.Port();
        for (int post = 0; post < PostsPerThread; ++post) {
            try {
                const FormFields fields =
                    GameFields(std::to_string(1000 + thread * 10 + post), BurstName(thread, post), "m");
                const HttpAnswer answer = LoopbackExchange(port, GameRequest(port, fields));
                if (answer.Status != 200) {
                    failures += BurstName(thread, post) + " " + std::to_string(answer.Status) + " " + answer.Body;
                }
            } catch (const std::exception& error) {
                failures += BurstName(thread, post) + " " + error.what() + "\n";
            }
        }
        return failures;
    }

    SiteUnderTest Site{GetParam(), {{"BRIKON_SITE_POSTS_PER_MINUTE", "0"}}};
};

TEST_P(SiteBurstTest, ConcurrentPostsLoseNothing) {
    std::vector<std::string> failures(Threads);
    std::vector<std::thread> posters;
    for (int thread = 0; thread < Threads; ++thread) {
        posters.emplace_back([this, thread, &failures] { failures[thread] = PostAll(thread); });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }

    for (const std::string& failure : failures) {
        EXPECT_EQ(failure, "");
    }
    const std::uint16_t port = Site.Server.Port();
    const std::string page = LoopbackExchange(port, GetRequest(port, BestScoresPath)).Body;
    for (int thread = 0; thread < Threads; ++thread) {
        for (int post = 0; post < PostsPerThread; ++post) {
            EXPECT_NE(page.find(BurstName(thread, post)), std::string::npos) << BurstName(thread, post) << " was lost";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, SiteTest, testing::Values(SiteStorage::SQLite, SiteStorage::PostgreSQL),
                         StorageTestName);
INSTANTIATE_TEST_SUITE_P(Storage, SiteLimitTest, testing::Values(SiteStorage::SQLite, SiteStorage::PostgreSQL),
                         StorageTestName);
INSTANTIATE_TEST_SUITE_P(Storage, SiteBurstTest, testing::Values(SiteStorage::SQLite, SiteStorage::PostgreSQL),
                         StorageTestName);

}  // namespace
}  // namespace brikon
