#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteServer.h"
#include "tests/site/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace brikon {
namespace {

constexpr const char* BestScoresPath = "/best-brikon-game-score.html";

class SiteTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Data = std::make_unique<TempFolder>();
        Site = std::make_unique<SiteServer>(Data->Path());
    }
    static void TearDownTestSuite() {
        Site.reset();
        Data.reset();
    }

    static HttpAnswer Post(const FormFields& fields) {
        return LoopbackExchange(Site->Port(), GameRequest(Site->Port(), fields));
    }
    static HttpAnswer Post(const std::string& score, const std::string& name, const std::string& message) {
        return Post(GameFields(score, name, message));
    }
    static std::string BestScores() {
        const HttpAnswer page = LoopbackExchange(Site->Port(), GetRequest(Site->Port(), BestScoresPath));
        EXPECT_EQ(page.Status, 200) << page.Body;
        EXPECT_EQ(page.Header("Content-Type"), "text/html; charset=utf-8");
        return page.Body;
    }

    static inline std::unique_ptr<TempFolder> Data{};
    static inline std::unique_ptr<SiteServer> Site{};
};

TEST_F(SiteTest, GamePostIsStoredAndShownInUtf8WithItsLineBreak) {
    // é and € as the game sends them: single Windows-1252 bytes (0x80 is not Latin-1's €).
    const HttpAnswer answer = Post("8500", "Jos\xE9 \x80", "First line\r\nsecond line");

    EXPECT_EQ(answer.Status, 200) << answer.Body;
    EXPECT_EQ(answer.Header("Location"), "") << "the game takes any Location header as a failure";
    const std::string page = BestScores();
    EXPECT_NE(page.find("Jos\xC3\xA9 \xE2\x82\xAC"), std::string::npos) << page;
    EXPECT_NE(page.find("First line<br />\r\nsecond line"), std::string::npos) << page;
    EXPECT_NE(page.find(">8500<"), std::string::npos) << page;
}

TEST_F(SiteTest, BestScoresComeHighestFirstAndEqualScoresInTheirOrderOfArrival) {
    for (const auto& [score, name] : {std::pair{"40", "order-low"},
                                      {"9000", "order-high"},
                                      {"300", "order-mid-first"},
                                      {"300", "order-mid-second"},
                                      {"0", "order-zero"}}) {
        ASSERT_EQ(Post(score, name, "m").Status, 200);
    }

    const std::string page = BestScores();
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

TEST_F(SiteTest, FieldsAreCheckedAsTheGameDialogLimitsThem) {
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

TEST_F(SiteTest, RequestsThatAreNoGamePostAreRefusedWithAReason) {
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

TEST_F(SiteTest, HostileTextIsStoredButShownInert) {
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

TEST_F(SiteTest, HomePageShowsTheGameAndLinksTheBestScores) {
    const HttpAnswer home = LoopbackExchange(Site->Port(), GetRequest(Site->Port(), "/"));

    EXPECT_EQ(home.Status, 200);
    EXPECT_EQ(home.Header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(home.Body.find("href=\"/best-brikon-game-score.html\""), std::string::npos) << home.Body;
    EXPECT_EQ(LoopbackExchange(Site->Port(), GetRequest(Site->Port(), "/style.css")).Status, 200);
    EXPECT_EQ(LoopbackExchange(Site->Port(), GetRequest(Site->Port(), "/no-such-page.html")).Status, 404);
}

// A fresh score book, so that the burst also meets the creation of the database.
class SiteBurstTest : public SiteTest {
protected:
    static constexpr int Threads = 4;
    static constexpr int PostsPerThread = 5;

    static std::string BurstName(int thread, int post) {
        return "burst-" + std::to_string(thread) + "-" + std::to_string(post) + ".";
    }

    // What went wrong for one poster, empty when every post was accepted.
    static std::string PostAll(int thread) {
        std::string failures;
        for (int post = 0; post < PostsPerThread; ++post) {
            try {
                const HttpAnswer answer = Post(std::to_string(1000 + thread * 10 + post), BurstName(thread, post), "m");
                if (answer.Status != 200) {
                    failures += BurstName(thread, post) + " " + std::to_string(answer.Status) + " " + answer.Body;
                }
            } catch (const std::exception& error) {
                failures += BurstName(thread, post) + " " + error.what() + "\n";
            }
        }
        return failures;
    }
};

TEST_F(SiteBurstTest, ConcurrentPostsLoseNothing) {
    std::vector<std::string> failures(Threads);
    std::vector<std::thread> posters;
    for (int thread = 0; thread < Threads; ++thread) {
        posters.emplace_back([thread, &failures] { failures[thread] = PostAll(thread); });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }

    for (const std::string& failure : failures) {
        EXPECT_EQ(failure, "");
    }
    const std::string page = BestScores();
    for (int thread = 0; thread < Threads; ++thread) {
        for (int post = 0; post < PostsPerThread; ++post) {
            EXPECT_NE(page.find(BurstName(thread, post)), std::string::npos) << BurstName(thread, post) << " was lost";
        }
    }
}

}  // namespace
}  // namespace brikon
