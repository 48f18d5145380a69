/*
 * Drives the PHP score site over loopback HTTP and checks what it stores, shows, refuses and
 * counts, on SQLite and on PostgreSQL. Posts go out as the game's form, and their effect is read
 * back by scraping the best-scores pages, through the operator's command or from the book's
 * counted mark. Suites that need no book of their own share one site per storage, so their cases
 * tell entries apart by name and must not assume a rank. The paging, older-book, limit and burst
 * suites start a site per case, where exact ranks, page counts and limits can be checked.
 */
#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteAdmin.h"
#include "tests/site/SiteServer.h"
#include "tests/site/SiteStorage.h"
#include "tests/site/TempFolder.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackPorts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace brikon {
namespace {

using test::CaseName;

constexpr const char* BestScoresPath = "/best-brikon-game-score.html";
// The longest body the site takes: the request rows below expect 200 at exactly this length and
// 413 at one byte more.
constexpr std::size_t MaxBodyBytes = 16384;

// A site with an empty score book of its own.
struct SiteUnderTest {
    explicit SiteUnderTest(SiteStorage storage, const Environment& settings = {})
        : Server(Data.Path(), Setup(storage, settings)) {}

    // Static, because it runs in the constructor's initialiser list, before Server exists. The
    // caller's settings follow those of the book; for SQLite the book adds none, so the list is
    // then the caller's alone.
    static SiteSetup Setup(SiteStorage storage, const Environment& settings) {
        SiteSetup setup{.Server = "php", .Settings = FreshScoreBook(storage)};
        setup.Settings.insert(setup.Settings.end(), settings.begin(), settings.end());
        return setup;
    }

    // Declared before Server, whose initialiser reads its path: members are built in this order
    // and destroyed in reverse, so the folder outlives the server that works in it.
    TempFolder Data{};
    SiteServer Server;
};

// The port is needed twice, once to connect and once to build the request.
HttpAnswer Post(const SiteServer& site, const FormFields& fields) {
    return LoopbackExchange(site.Port(), GameRequest(site.Port(), fields));
}

HttpAnswer Post(const SiteServer& site, const std::string& score, const std::string& name, const std::string& message) {
    return Post(site, GameFields(score, name, message));
}

HttpAnswer Get(const SiteServer& site, const std::string& path) {
    return LoopbackExchange(site.Port(), GetRequest(site.Port(), path));
}

// The query includes its question mark, as in "?page=2". A wrong status is recorded without ending
// the case, and the body comes back all the same, so a caller goes on with whatever page it got.
std::string BestScores(const SiteServer& site, const std::string& query = "") {
    const HttpAnswer page = Get(site, BestScoresPath + query);
    EXPECT_EQ(page.Status, 200) << query << ": " << page.Body;
    EXPECT_EQ(page.Header("Content-Type"), "text/html; charset=utf-8");
    return page.Body;
}

// The newest entries the first page shows above the ranked list: where an entry just sent is
// found, however many higher scores other cases have posted.
std::string Newest(const SiteServer& site) {
    // If the heading is missing, find gives npos and substr returns the whole page.
    const std::string page = BestScores(site);
    return page.substr(0, page.find("<h1>Best scores"));
}

// One entry as the page prints it. Rank is the number shown, not the position at which the line
// was found, so that a case can compare the two. Name keeps the page's HTML escapes.
struct RankedLine {
    int Rank = 0;
    int Score = 0;
    std::string Name{};
};

// The lines of the best-scores list of a page, leaving out the newest entries above it.
std::vector<RankedLine> RankedLines(const std::string& page) {
    // Static, so that the expression is compiled once for the many pages a walk reads. The name
    // ends at the next "<", which the page escapes inside a name.
    static const std::regex line(
        R"re(<li><span class="rank">([0-9]+)\.</span><span class="score">([0-9]+)</span><span class="name">([^<]*)</span>)re");
    const auto best = page.find("<h1>Best scores");
    std::vector<RankedLine> lines;
    // Without the heading there is no list to read, and adding npos to begin() would point outside
    // the page.
    if (best == std::string::npos) {
        return lines;
    }
    for (auto match = std::sregex_iterator(page.begin() + static_cast<std::ptrdiff_t>(best), page.end(), line);
         match != std::sregex_iterator(); ++match) {
        lines.push_back({std::stoi((*match)[1]), std::stoi((*match)[2]), (*match)[3]});
    }
    return lines;
}

// The query of the page's link to the next one, empty without one.
std::string NextQuery(const std::string& page) {
    // The group takes only the query, such as "?page=2", which BestScores can append to the path
    // as it is.
    static const std::regex next(R"re(rel="next" href="/best-brikon-game-score\.html(\?page=[0-9]+)")re");
    std::smatch match;
    return std::regex_search(page, match, next) ? match[1].str() : std::string();
}

// Every ranked line of the book, read page after page by the links the pages give.
std::vector<RankedLine> WholeBook(const SiteServer& site) {
    std::vector<RankedLine> book;
    std::set<std::string> seen;
    // The empty query asks for the first page. A query met before fails to insert and ends the
    // walk, so pages that link back to each other cannot keep it going forever.
    for (std::string query = ""; seen.insert(query).second;) {
        const std::string page = BestScores(site, query);
        const auto lines = RankedLines(page);
        book.insert(book.end(), lines.begin(), lines.end());
        query = NextQuery(page);
        if (query.empty()) {
            break;
        }
        // By now query names the next page while lines still belong to the one just read: a page
        // without ranked lines must not link any further.
        EXPECT_FALSE(lines.empty()) << query << " follows an empty page";
    }
    return book;
}

// Compares whole names, where a search in the page text would also find a name inside a longer one
// or in a message.
bool Holds(const std::vector<RankedLine>& book, const std::string& name) {
    return std::ranges::find(book, name, &RankedLine::Name) != book.end();
}

// One site per storage, shared by the cases of the suites below that need no book of their own:
// each case makes its entries apart by name and finds them wherever the others' entries have
// pushed them, so the cases hold in any order.
class SharedSite {
public:
    static SiteServer& For(SiteStorage storage) {
        // The first request for a storage inserts a null pointer here, which the next lines fill;
        // later requests find the running site.
        auto& site = Sites[storage];
        if (!site) {
            // The suites send far more posts from one address than a per-minute limit would let
            // through, so they set it to 0.
            site = std::make_unique<SiteUnderTest>(storage, Environment{{"BRIKON_SITE_POSTS_PER_MINUTE", "0"}});
        }
        return site->Server;
    }
    // Called at the end of each suite that shares the sites. The next suite's first For starts new
    // ones with empty books, so entries do not carry over from suite to suite.
    static void Release() { Sites.clear(); }

private:
    static inline std::map<SiteStorage, std::unique_ptr<SiteUnderTest>> Sites{};
};

class SiteTest : public testing::TestWithParam<SiteStorage> {
protected:
    static void TearDownTestSuite() { SharedSite::Release(); }

    // GoogleTest builds a new fixture object for each case, but this only binds to the shared
    // site; the first case on a storage is the one that waits for the site to start.
    SiteServer& Site = SharedSite::For(GetParam());
};

// Every row of a table once on each storage, the storage named in its description.
template <typename Row>
std::vector<Row> OnEachStorage(const std::vector<Row>& rows) {
    // The rows' descriptions point into these, for the whole run.
    static std::deque<std::string> descriptions;
    // A deque leaves its strings where they are as it grows, so the pointers taken from c_str stay
    // good. A vector would move them, and short strings keep their text inside the object that
    // moves.
    std::vector<Row> all;
    for (const SiteStorage storage : {SiteStorage::SQLite, SiteStorage::PostgreSQL}) {
        // Copied, so that the second storage starts from the row's own text again: "empty score"
        // becomes "empty score on SQLite" and then "empty score on PostgreSQL", not both suffixes
        // in one.
        for (Row row : rows) {
            descriptions.push_back(std::string(row.Description) + " on " + StorageName(storage));
            row.Description = descriptions.back().c_str();
            // Rows are written without a storage; this is where they get it.
            row.Storage = storage;
            all.push_back(row);
        }
    }
    return all;
}

TEST_P(SiteTest, GamePostIsStoredAndShownInUtf8WithItsLineBreak) {
    // é and € as the game sends them: single Windows-1252 bytes (0x80 is not Latin-1's €).
    const HttpAnswer answer = Post(Site, "8500", "Jos\xE9 \x80", "First line\r\nsecond line");

    EXPECT_EQ(answer.Status, 200) << answer.Body;
    EXPECT_EQ(answer.Header("Location"), "") << "the game takes any Location header as a failure";
    const std::string page = Newest(Site);
    // The site has to turn the game's Windows-1252 into UTF-8: byte E9 becomes C3 A9, and byte 80
    // becomes E2 82 AC.
    EXPECT_NE(page.find("Jos\xC3\xA9 \xE2\x82\xAC"), std::string::npos) << page;
    EXPECT_NE(page.find("First line<br />\r\nsecond line"), std::string::npos) << page;
    // The angle brackets make this the whole text of an element, so 8500 inside a longer number
    // does not count.
    EXPECT_NE(page.find(">8500<"), std::string::npos) << page;
}

TEST_P(SiteTest, BestScoresComeHighestFirstAndEqualScoresInTheirOrderOfArrival) {
    // Posted out of order, with scores that tell numbers from text: compared as text, "40" would
    // come before "300". The two entries of 300 can only be put in order by their arrival.
    const std::vector<std::pair<const char*, const char*>> posted{{"40", "order-low"},
                                                                  {"9000", "order-high"},
                                                                  {"300", "order-mid-first"},
                                                                  {"300", "order-mid-second"},
                                                                  {"0", "order-zero"}};
    for (const auto& [score, name] : posted) {
        ASSERT_EQ(Post(Site, score, name, "m").Status, 200);
    }

    // The shared book may hold other cases' entries in between, so only the order of this case's
    // own names is compared.
    const std::vector<RankedLine> book = WholeBook(Site);
    std::vector<std::string> order;
    for (const RankedLine& line : book) {
        if (line.Name.starts_with("order-")) {
            order.push_back(line.Name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"order-high", "order-mid-first", "order-mid-second", "order-low",
                                               "order-zero"}));
}

TEST_P(SiteTest, HostileTextIsStoredButShownInert) {
    // One harmless entry before the hostile one and one after: the first shows that stored rows
    // are still there, the second that the table still takes new ones.
    ASSERT_EQ(Post(Site, "120", "before-hostile", "m").Status, 200);
    const HttpAnswer answer = Post(Site, "130", "<script>alert(\"name\")</script>",
                                   "x'); DROP TABLE scores; --\r\n<img src=x onerror=alert(1)> & \"quoted\"");
    ASSERT_EQ(answer.Status, 200) << answer.Body;
    EXPECT_EQ(answer.Body.find("<script>"), std::string::npos) << "the thank-you page shows the name too";
    ASSERT_EQ(Post(Site, "110", "after-hostile", "m").Status, 200);

    const std::string page = Newest(Site);
    // The raw tags must be absent and their escaped forms present. Checking absence alone would
    // also pass if the site had dropped the text.
    EXPECT_EQ(page.find("<script"), std::string::npos) << page;
    EXPECT_EQ(page.find("<img"), std::string::npos) << page;
    EXPECT_NE(page.find("&lt;script&gt;alert(&quot;name&quot;)&lt;/script&gt;"), std::string::npos) << page;
    // The site's own line break tag stays real markup while the quote before it is escaped, so the
    // text must be escaped first and the break added afterwards.
    EXPECT_NE(page.find("x&apos;); DROP TABLE scores; --<br />"), std::string::npos) << page;
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt; &amp; &quot;quoted&quot;"), std::string::npos) << page;
    EXPECT_NE(page.find("before-hostile"), std::string::npos) << "the table must survive";
    EXPECT_NE(page.find("after-hostile"), std::string::npos) << "the table must survive";
}

TEST_P(SiteTest, HomePageShowsTheGameAndLinksTheBestScores) {
    const HttpAnswer home = Get(Site, "/");

    EXPECT_EQ(home.Status, 200);
    EXPECT_EQ(home.Header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(home.Body.find("href=\"/best-brikon-game-score.html\""), std::string::npos) << home.Body;
    EXPECT_EQ(Get(Site, "/style.css").Status, 200);
    // An unknown address must be refused and not answered with some other page and a 200.
    EXPECT_EQ(Get(Site, "/no-such-page.html").Status, 404);
}

TEST_P(SiteTest, PagesGoThroughTheWholeBookWithRanksKeptAndEqualScoresInOrderOfArrival) {
    constexpr int Paged = 60;  // more than one page holds
    for (int i = 0; i < Paged; ++i) {
        // Counting from 100 keeps the names at three digits, "paged-100" to "paged-159", so that
        // alphabetical order is the order of arrival. Counted from 0, "paged-10" would sort before
        // "paged-9".
        ASSERT_EQ(Post(Site, "777", "paged-" + std::to_string(100 + i), "m").Status, 200);
    }

    const std::vector<RankedLine> book = WholeBook(Site);
    std::vector<std::string> paged;
    for (std::size_t i = 0; i < book.size(); ++i) {
        // Checked over the whole book, other cases' entries included: ranks run on by one even
        // through equal scores, and across the page ends.
        EXPECT_EQ(book[i].Rank, static_cast<int>(i) + 1) << book[i].Name;
        if (i > 0) {
            EXPECT_LE(book[i].Score, book[i - 1].Score) << book[i].Name;
        }
        if (book[i].Name.starts_with("paged-")) {
            paged.push_back(book[i].Name);
        }
    }
    // An entry skipped or repeated where one page ends and the next begins would change this
    // number.
    ASSERT_EQ(paged.size(), static_cast<std::size_t>(Paged));
    EXPECT_TRUE(std::ranges::is_sorted(paged)) << "equal scores out of their order of arrival";
}

TEST_P(SiteTest, PagesOutsideTheBookAreNotFound) {
    // Zero, negative, not a number, sent as an array, or far past the end. The last two decode to
    // "2" with a NUL after it and to "2" with a blank before it, which a lenient number parser
    // could take for page 2.
    for (const char* query : {"?page=0", "?page=-1", "?page=x", "?page=1000000000", "?page[]=2", "?page=100000",
                              "?page=100000000", "?page=2%00", "?page=+2"}) {
        const HttpAnswer page = Get(Site, BestScoresPath + std::string(query));
        EXPECT_EQ(page.Status, 404) << query;
        EXPECT_FALSE(page.Body.empty()) << query << ": a refusal says why";
    }
}

TEST_P(SiteTest, TheFirstPageShowsTheNewestEntriesWhateverTheirRank) {
    // Sixty entries of 60000 are more than the fifty of a page, so an entry of score 0 cannot be
    // in the first page's ranked list and must show up above it.
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(Post(Site, "60000", "crowd-" + std::to_string(i), "m").Status, 200);
    }
    ASSERT_EQ(Post(Site, "0", "newest-low-score", "m").Status, 200);

    const std::string page = BestScores(Site);
    const auto newest = page.find("newest-low-score");
    ASSERT_NE(newest, std::string::npos) << page;
    EXPECT_LT(newest, page.find("<h1>Best scores")) << "shown with the newest entries, above the ranked list";
}

TEST_P(SiteTest, TheOperatorSeesSendersAndHidesOrDeletesEntries) {
    // These scores are above the 60000 of the crowd in the case before, so both entries would
    // stand near the top of the book if they were still shown.
    ASSERT_EQ(Post(Site, "65001", "moderated-hidden", "m").Status, 200);
    ASSERT_EQ(Post(Site, "65002", "moderated-deleted", "m").Status, 200);
    const CommandRun list = SiteAdmin(Site.Settings(), "list 20");
    ASSERT_EQ(list.ExitCode, 0) << list.Output;
    // ListedId gives 0 for a name that is not in the list, which the checks below rely on in both
    // directions.
    const int hidden = ListedId(list.Output, "moderated-hidden");
    const int deleted = ListedId(list.Output, "moderated-deleted");
    ASSERT_GT(hidden, 0) << list.Output;
    ASSERT_GT(deleted, 0) << list.Output;
    EXPECT_NE(ListedLine(list.Output, "moderated-hidden").find(" 127.0.0.1 "), std::string::npos) << list.Output;

    EXPECT_EQ(SiteAdmin(Site.Settings(), "hide " + std::to_string(hidden)).ExitCode, 0);
    EXPECT_EQ(SiteAdmin(Site.Settings(), "delete " + std::to_string(deleted)).ExitCode, 0);
    // The second delete of the same ID meets an entry that is gone and ends with 1. An ID of 0 is
    // refused with 2, so the operator can tell a wrong call from a missing entry.
    const CommandRun again = SiteAdmin(Site.Settings(), "delete " + std::to_string(deleted));
    EXPECT_EQ(again.ExitCode, 1);
    EXPECT_NE(again.Output.find("There is no entry " + std::to_string(deleted)), std::string::npos) << again.Output;
    EXPECT_EQ(SiteAdmin(Site.Settings(), "hide 0").ExitCode, 2);

    // Both must be gone from everything visitors see: the ranked list, the newest entries and the
    // home page.
    const std::vector<RankedLine> book = WholeBook(Site);
    EXPECT_FALSE(Holds(book, "moderated-hidden"));
    EXPECT_FALSE(Holds(book, "moderated-deleted"));
    EXPECT_EQ(Newest(Site).find("moderated-"), std::string::npos);
    EXPECT_EQ(BestScores(Site).find("127.0.0.1"), std::string::npos) << "the sender is for the operator's eyes only";
    EXPECT_EQ(Get(Site, "/").Body.find("moderated-"), std::string::npos);
    const CommandRun after = SiteAdmin(Site.Settings(), "list 20");
    // Hidden is a mark on an entry that stays in the operator's list, and unhide takes it back. A
    // deleted entry is no longer listed at all.
    EXPECT_NE(ListedLine(after.Output, "moderated-hidden").find(" hidden "), std::string::npos) << after.Output;
    EXPECT_EQ(ListedId(after.Output, "moderated-deleted"), 0) << after.Output;

    EXPECT_EQ(SiteAdmin(Site.Settings(), "unhide " + std::to_string(hidden)).ExitCode, 0);
    EXPECT_TRUE(Holds(WholeBook(Site), "moderated-hidden"));
}

// One form post and the answer it must get. The rows leave Storage out, as OnEachStorage fills it
// in.
struct FieldCase {
    const char* Description{};
    FormFields Fields{};
    int Status{};
    // Text that the newest entries show exactly when the post was stored.
    std::string Marker{};
    SiteStorage Storage{};
};

// GoogleTest finds this through the argument's namespace and shows the description in its
// messages; without it a failing row would be printed as raw bytes.
void PrintTo(const FieldCase& row, std::ostream* out) {
    *out << row.Description;
}

// The whole form less one field. The name repeats the field, so Without("scor") posts as
// "missing-scor", the marker of its row.
FormFields Without(const char* field) {
    FormFields fields = GameFields("10", std::string("missing-") + field, "m");
    std::erase_if(fields, [field](const auto& entry) { return entry.first == field; });
    return fields;
}

// One character over the limit, and below it exactly at the limit: the nine of "full-name" and 21
// more make 30. Both stand above the table that uses them, since a file's globals are initialised
// from top to bottom.
const std::string LongName(31, 'n');
const std::string FullName = "full-name" + std::string(21, 'n');

// Limits are tried on both sides: 65535 is stored and 65536 refused, a name of 30 is stored and
// one of 31 refused. The messages add up to 12 + 486 + 2 = 500 and 12 + 487 + 2 = 501; with CR LF
// counted as one, the second would fit. The marker is in the message where the name is empty or
// blank. The string with the NUL is given its length, or it would end at the NUL.
const std::vector<FieldCase> FieldCases = OnEachStorage<FieldCase>({
    {"score of letters and digits", GameFields("12a", "score-letters", "m"), 400, "score-letters"},
    {"empty score", GameFields("", "score-empty", "m"), 400, "score-empty"},
    {"negative score", GameFields("-5", "score-negative", "m"), 400, "score-negative"},
    {"score past 16 bits", GameFields("65536", "score-wide", "m"), 400, "score-wide"},
    {"score with a blank", GameFields("10 ", "score-blank", "m"), 400, "score-blank"},
    {"highest 16-bit score", GameFields("65535", "score-top", "m"), 200, "score-top"},
    {"empty name", GameFields("10", "", "empty-name"), 400, "empty-name"},
    {"name of 31 characters", GameFields("10", LongName, "m"), 400, LongName},
    {"name of 30 characters", GameFields("10", FullName, "m"), 200, FullName},
    {"name of blanks", GameFields("10", "   ", "name-of-blanks"), 200, "name-of-blanks"},
    {"name with a line break", GameFields("10", "name\r\nbreak", "m"), 400, "name\r\nbreak"},
    {"empty message", GameFields("10", "empty-message", ""), 400, "empty-message"},
    {"message of 500 with CR LF counted as two",
     GameFields("10", "m500", "full-message" + std::string(486, 'm') + "\r\n"), 200, "full-message"},
    {"message of 501 with CR LF counted as two",
     GameFields("10", "m501", "over-message" + std::string(487, 'm') + "\r\n"), 400, "over-message"},
    {"message with a NUL byte", GameFields("10", "message-nul", std::string("a\0b", 3)), 400, "message-nul"},
    {"without scor", Without("scor"), 400, "missing-scor"},
    {"without nume", Without("nume"), 400, "missing-nume"},
    {"without mesaj", Without("mesaj"), 400, "missing-mesaj"},
    {"without insert", Without("insert"), 400, "missing-insert"},
    {"insert saying something else",
     {{"scor", "10"}, {"nume", "insert-other"}, {"mesaj", "m"}, {"insert", "delete"}},
     400,
     "insert-other"},
    {"a field sent as an array",
     {{"scor", "10"}, {"nume[]", "array-name"}, {"mesaj", "m"}, {"insert", "insert"}},
     400,
     "array-name"},
});

class SiteFieldTest : public testing::TestWithParam<FieldCase> {
protected:
    // SharedSite::For starts sites again for the next suite that asks.
    static void TearDownTestSuite() { SharedSite::Release(); }
};

TEST_P(SiteFieldTest, IsCheckedAsTheGameDialogLimitsIt) {
    const FieldCase& row = GetParam();
    const SiteServer& site = SharedSite::For(row.Storage);

    const HttpAnswer answer = Post(site, row.Fields);

    EXPECT_EQ(answer.Status, row.Status) << answer.Body;
    if (row.Status != 200) {
        EXPECT_EQ(answer.Header("Content-Type"), "text/plain; charset=utf-8");
        EXPECT_FALSE(answer.Body.empty()) << "a refusal says why";
    }
    // Compares two truths, so it fails both when a refused post was stored and when an accepted
    // one is not shown.
    EXPECT_EQ(Newest(site).find(row.Marker) != std::string::npos, row.Status == 200) << "stored or not";
}

// A game post whose body, with a field the site ignores to fill it, is exactly that long.
std::string PostOfBodySize(std::uint16_t port, const std::string& name, std::size_t bodySize) {
    // Builds the request twice: first with an empty filler to measure the body, then with the
    // filler that makes up the difference. A bare body of 600 bytes, say, would need 15784 more to
    // reach 16384. The asked size must be at least the bare one, or the unsigned subtraction wraps
    // around.
    FormFields fields = GameFields("10", name, "m");
    fields.emplace_back("fill", "");
    const std::size_t bare = GameRequest(port, fields).size();
    // Everything before the blank line is head, and the blank line itself takes 4 bytes. Leaving
    // the head out of the sum means it may change length between the two requests.
    const std::size_t bareBody = bare - GameRequest(port, fields).find("\r\n\r\n") - 4;
    fields.back().second.assign(bodySize - bareBody, 'f');
    return GameRequest(port, fields);
}

struct RequestCase {
    const char* Description{};
    // A plain function pointer, so the lambdas in the table cannot capture anything. They get the
    // port when the case runs, as the table is built before a site is started.
    std::string (*Request)(std::uint16_t port){};
    int Status{};
    // Text that the newest entries show exactly when the post was stored.
    const char* Marker{};
    SiteStorage Storage{};
};

void PrintTo(const RequestCase& row, std::ostream* out) {
    *out << row.Description;
}

// Each row breaks the request around the fields, or tries its size. The misframed one changes two
// characters after "boundary=", which is 9 long, so the head names a boundary that the body does
// not use while the lengths stay the same. The GET carries no entry, so its marker is a text that
// must not be found.
const std::vector<RequestCase> RequestCases = OnEachStorage<RequestCase>({
    {"url-encoded form",
     [](std::uint16_t port) {
         return PostRequest(port, "application/x-www-form-urlencoded", "scor=10&nume=urlencoded&mesaj=m&insert=insert");
     },
     400, "urlencoded"},
    {"plain text", [](std::uint16_t port) { return PostRequest(port, "text/plain", "scor=10&nume=plain-text"); }, 400,
     "plain-text"},
    {"multipart body under another boundary",
     [](std::uint16_t port) {
         std::string request = GameRequest(port, GameFields("10", "misframed", "m"));
         return request.replace(request.find("boundary=--") + 9, 2, "==");
     },
     400, "misframed"},
    {"body of 17 KiB",
     [](std::uint16_t port) { return GameRequest(port, GameFields("10", "oversized", std::string(17 * 1024, 'x'))); },
     413, "oversized"},
    {"body of exactly 16 KiB", [](std::uint16_t port) { return PostOfBodySize(port, "body-at-limit", MaxBodyBytes); },
     200, "body-at-limit"},
    {"body one byte over 16 KiB",
     [](std::uint16_t port) { return PostOfBodySize(port, "body-over-limit", MaxBodyBytes + 1); }, 413,
     "body-over-limit"},
    {"GET of the post address", [](std::uint16_t port) { return GetRequest(port, "/editare_mesaje.php"); }, 405,
     "no-such-marker"},
});

class SiteRequestTest : public testing::TestWithParam<RequestCase> {
protected:
    static void TearDownTestSuite() { SharedSite::Release(); }
};

TEST_P(SiteRequestTest, IsAnsweredAsAGamePostOrRefusedWithAReason) {
    const RequestCase& row = GetParam();
    const SiteServer& site = SharedSite::For(row.Storage);

    const HttpAnswer answer = LoopbackExchange(site.Port(), row.Request(site.Port()));

    // Unlike the field cases, the refusals here differ: 400 for a body in the wrong form, 413 for
    // one that is too long and 405 for the wrong method.
    EXPECT_EQ(answer.Status, row.Status) << answer.Body;
    EXPECT_FALSE(answer.Body.empty()) << "an answer says why";
    EXPECT_EQ(Newest(site).find(row.Marker) != std::string::npos, row.Status == 200) << "stored or not";
}

// A book of its own per case, so that every rank in it is known.
class SitePagingTest : public testing::TestWithParam<SiteStorage> {
protected:
    // Has to equal the site's own page size: the cases use it to place entries on either side of a
    // page's end.
    static constexpr int PerPage = 50;

    // Gives back the answer unchecked, unlike BestScores, because many callers expect a 404.
    HttpAnswer Page(int number) const {
        return Get(Site.Server, std::string(BestScoresPath) + "?page=" + std::to_string(number));
    }

    SiteUnderTest Site{GetParam(), {{"BRIKON_SITE_POSTS_PER_MINUTE", "0"}}};
};

// BestScores itself checks that the first page is answered with 200, even with nothing to list.
TEST_P(SitePagingTest, AnEmptyBookHasAFirstPageAndNoOther) {
    const std::string first = BestScores(Site.Server);

    EXPECT_NE(first.find("No scores yet"), std::string::npos) << first;
    EXPECT_EQ(NextQuery(first), "");
    EXPECT_EQ(Page(2).Status, 404);
}

TEST_P(SitePagingTest, RanksRunOnAcrossPagesAndModerationLeavesNoGap) {
    // Equal scores in threes, so that one three spans the end of the first page (ranks 49 to 51).
    constexpr int Posted = 2 * PerPage + 1;
    std::vector<std::string> names;
    for (int i = 0; i < Posted; ++i) {
        // Scores do not rise from post to post, so names is in rank order as it is filled: i = 30
        // posts "rank-1030" with 5000 - 10 = 4990, which is rank 31.
        names.push_back("rank-" + std::to_string(1000 + i));
        ASSERT_EQ(Post(Site.Server, std::to_string(5000 - i / 3), names.back(), "m").Status, 200);
    }
    const auto expectBook = [this](const std::vector<std::string>& expected) {
        const std::vector<RankedLine> book = WholeBook(Site.Server);
        // A failed ASSERT leaves only this lambda and the case goes on after the call. It must
        // come before the loop, which indexes expected by the book's positions.
        ASSERT_EQ(book.size(), expected.size());
        for (std::size_t i = 0; i < book.size(); ++i) {
            EXPECT_EQ(book[i].Rank, static_cast<int>(i) + 1);
            EXPECT_EQ(book[i].Name, expected[i]) << "rank " << i + 1;
        }
    };
    expectBook(names);
    // The 101 entries fill two pages of fifty and leave one for the third.
    EXPECT_EQ(RankedLines(Page(3).Body).size(), 1U);
    EXPECT_EQ(Page(4).Status, 404) << "one past the last page";

    // One hidden from the first page, of a score counted in the same block of scores as the start of
    // the second (a count left unchanged would shift that page): the two pages left are full, the
    // second ends the book.
    const CommandRun list = SiteAdmin(Site.Server.Settings(), "list 200");
    // The list was read before any change, and its IDs serve the unhide and the delete further
    // down as well.
    ASSERT_EQ(SiteAdmin(Site.Server.Settings(), "hide " + std::to_string(ListedId(list.Output, "rank-1030"))).ExitCode,
              0);
    std::erase(names, "rank-1030");

    expectBook(names);
    const std::string second = Page(2).Body;
    EXPECT_EQ(RankedLines(second).front().Rank, PerPage + 1);
    // Index 50 is rank 51: the first entry of the second page once the hidden one is out of the
    // list.
    EXPECT_EQ(RankedLines(second).front().Name, names[PerPage]);
    EXPECT_EQ(NextQuery(second), "") << "the last page, filled exactly, links no empty page after it";
    EXPECT_EQ(Page(3).Status, 404);

    // Shown again, and another deleted: every rank moves with them.
    ASSERT_EQ(
        SiteAdmin(Site.Server.Settings(), "unhide " + std::to_string(ListedId(list.Output, "rank-1030"))).ExitCode, 0);
    ASSERT_EQ(
        SiteAdmin(Site.Server.Settings(), "delete " + std::to_string(ListedId(list.Output, "rank-1040"))).ExitCode, 0);
    // Index 30 is the place it had before. It shares its score of 4990 with "rank-1031" and
    // "rank-1032" and must come back ahead of them, so hiding does not cost an entry its order of
    // arrival.
    names.insert(names.begin() + 30, "rank-1030");
    std::erase(names, "rank-1040");
    expectBook(names);
}

// The entries of a book in rank order, as the site must list them: highest score first, equal
// scores in their order of arrival.
struct PostedEntry {
    int Score = 0;
    std::string Name{};
};

// The sort is stable, so equal scores keep the order of the input, which therefore has to be the
// order of arrival. It works on a copy and leaves the caller's list in that order.
std::vector<std::string> InRankOrder(std::vector<PostedEntry> posted) {
    std::ranges::stable_sort(posted, std::ranges::greater{}, &PostedEntry::Score);
    std::vector<std::string> names;
    std::ranges::transform(posted, std::back_inserter(names), &PostedEntry::Name);
    return names;
}

// The ID up to which the book's entries are in its rank counts (the rest are added up by each page).
long long CountedUpTo(const SiteServer& site) {
    // Reads the mark through the site's own classes, with the settings the site runs on, so the
    // same lines serve both storages.
    const std::string read = R"php(
        require getenv('SITE_SOURCE') . '/site/src/Site.php';
        echo Brikon\Database::open(Brikon\Settings::load())->pdo->query('SELECT last_id FROM counted_up_to')->fetchColumn();
    )php";
    Environment environment = site.Settings();
    environment.emplace_back("SITE_SOURCE", BRIKON_SOURCE_DIR);
    const CommandRun run = RunCommand("php -r " + ShellQuoted(read), environment);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    // The -1 after a failed run cannot pass for a mark that the cases expect, which are 0 or more.
    return run.ExitCode == 0 ? std::stoll(run.Output) : -1;
}

// Entries below the counted mark are in the counts, those above are not: hiding, showing and
// deleting on either side, and counting again, must leave every rank where it belongs.
TEST_P(SitePagingTest, RanksHoldOnBothSidesOfTheCountedEntries) {
    // The entries that should be visible, kept in order of arrival. Every change made through the
    // site is repeated here, and expectBook works out the ranks from it.
    std::vector<PostedEntry> posted;
    const auto post = [&](int score, const std::string& name) {
        // On a refused post this leaves the lambda before the next line, so the expected book
        // holds only what the site accepted.
        ASSERT_EQ(Post(Site.Server, std::to_string(score), name, "m").Status, 200);
        posted.push_back({score, name});
    };
    // Both rounds share scores and blocks of scores, and each spans the first page's end.
    for (int i = 0; i < 40; ++i) {
        // Twenty scores from 3000 to 3133 in steps of 7, each posted twice: "before-3" and
        // "before-23" both have 3021.
        post(3000 + (i % 20) * 7, "before-" + std::to_string(i));
    }
    // Brings the first forty into the counts. The forty posted next are too few to complete a
    // batch, so they stay above the mark.
    ASSERT_EQ(SiteAdmin(Site.Server.Settings(), "recount").ExitCode, 0);
    for (int i = 0; i < 40; ++i) {
        // Odd entries get one point more: "after-4" has 3028 and ties with "before-4", while
        // "after-5" has 3036 and falls just above "before-5" with 3035.
        post(3000 + (i % 20) * 7 + (i % 2), "after-" + std::to_string(i));
    }
    const auto expectBook = [&](const std::string& step) {
        const std::vector<std::string> expected = InRankOrder(posted);
        const std::vector<RankedLine> book = WholeBook(Site.Server);
        ASSERT_EQ(book.size(), expected.size()) << step;
        for (std::size_t i = 0; i < book.size(); ++i) {
            EXPECT_EQ(book[i].Rank, static_cast<int>(i) + 1) << step;
            EXPECT_EQ(book[i].Name, expected[i]) << step << ", rank " << i + 1;
        }
        // Rounds up: 80 entries give (80 + 49) / 50 = 2 pages, so page 3 must not exist. A count
        // that is too high would show here even with the ranks right.
        const int pages = (static_cast<int>(expected.size()) + PerPage - 1) / PerPage;
        EXPECT_EQ(Page(pages + 1).Status, 404) << step << ": one past the last page";
    };
    expectBook("posted");

    const CommandRun list = SiteAdmin(Site.Server.Settings(), "list 200");
    // Names are looked up in the list taken before the first change, so hidden entries can still
    // be found. A name not listed would be sent as ID 0, which the command refuses.
    const auto admin = [&](const std::string& command, const std::string& name) {
        ASSERT_EQ(
            SiteAdmin(Site.Server.Settings(), command + " " + std::to_string(ListedId(list.Output, name))).ExitCode, 0)
            << command << " " << name;
    };
    // Changes only the expected book; the site is changed by admin.
    const auto without = [&](const std::string& name) {
        std::erase_if(posted, [&](auto& e) { return e.Name == name; });
    };
    admin("hide", "before-3");
    admin("hide", "after-5");
    without("before-3");
    without("after-5");
    expectBook("one hidden on each side");

    admin("delete", "before-7");
    admin("delete", "after-9");
    without("before-7");
    without("after-9");
    expectBook("one deleted on each side");

    admin("unhide", "before-3");
    admin("unhide", "after-5");
    // The scores are worked out again as they were posted: 3021 and 3036. Added at the end, the
    // two would count as the latest arrivals, so the list is then sorted by ID, which grows with
    // arrival.
    posted.push_back({3000 + 3 * 7, "before-3"});
    posted.push_back({3000 + 5 * 7 + 1, "after-5"});
    // Put back in their order of arrival among equal scores.
    std::ranges::sort(posted, {}, [&](const PostedEntry& e) { return ListedId(list.Output, e.Name); });
    expectBook("shown again");

    // Counting everything anew must give the same ranks as the counts kept up to date change by
    // change.
    ASSERT_EQ(SiteAdmin(Site.Server.Settings(), "recount").ExitCode, 0);
    expectBook("counted again");

    // SQLite hands out the newest entry's ID again once it is deleted: below the mark, where only
    // the post itself can count it.
    admin("delete", "after-39");
    without("after-39");
    // The highest score left is 3134, so 5000 must take rank 1 and move every other entry down by
    // one.
    post(5000, "in-a-freed-place");
    expectBook("posted after the newest was deleted");
}

// Every batch of posts is folded into the counts, by whichever post completes it, while others
// keep coming: nothing is counted twice or missed.
TEST_P(SitePagingTest, PostsAreCountedInBatchesWhileOthersArrive) {
    // Posts in a batch, as ScoreCounts::BATCH: over four batches here.
    constexpr int Batch = 256;
    constexpr int Posters = 4;
    // Four posters with 270 each make 1080 posts, and four full batches are 1024.
    constexpr int PostsEach = 270;
    // One string per thread, made before the threads start. Each writes only its own and the
    // vector is not resized, so no lock is needed.
    std::vector<std::string> failures(Posters);
    std::vector<std::thread> posters;
    for (int poster = 0; poster < Posters; ++poster) {
        // The number is captured by value, as the loop changes it while the threads run.
        posters.emplace_back([this, poster, &failures] {
            for (int i = 0; i < PostsEach; ++i) {
                // A score of its own for each entry, so that the rank order is known whatever the order of arrival.
                const int score = 10000 + i * Posters + poster;
                // Poster 2 at i = 3 posts 10000 + 12 + 2 = 10014. Over all posters the scores
                // cover 10000 to 11079, each once.
                const std::string name = "batch-" + std::to_string(score);
                // An exception that left the thread's function would end the whole test program,
                // so it is kept as text and reported after the join.
                try {
                    const HttpAnswer answer = Post(Site.Server, std::to_string(score), name, "m");
                    if (answer.Status != 200) {
                        failures[poster] += name + ": " + std::to_string(answer.Status) + "\n";
                    }
                } catch (const std::exception& error) {
                    failures[poster] += name + ": " + error.what() + "\n";
                }
            }
        });
    }
    // Joined before anything is asserted: the strings may only be read once their writers are
    // done, and destroying a thread that was not joined ends the program.
    for (std::thread& poster : posters) {
        poster.join();
    }
    for (const std::string& failure : failures) {
        ASSERT_EQ(failure, "");
    }

    const long long counted = CountedUpTo(Site.Server);
    // The mark may trail the newest entry by at most one batch that is not complete: 1080 - 256 =
    // 824.
    EXPECT_GE(counted, Posters * PostsEach - Batch) << "every complete batch was folded in";
    const std::vector<RankedLine> book = WholeBook(Site.Server);
    ASSERT_EQ(book.size(), static_cast<std::size_t>(Posters * PostsEach));
    for (std::size_t i = 0; i < book.size(); ++i) {
        EXPECT_EQ(book[i].Rank, static_cast<int>(i) + 1);
        // Rank 1 has 11079 and each rank after it one point less, so an entry missed or listed
        // twice shifts all that follow.
        EXPECT_EQ(book[i].Score, 10000 + Posters * PostsEach - 1 - static_cast<int>(i)) << "rank " << i + 1;
    }
    // 1080 / 50 is 21 with 30 left over, so there are 22 pages and number 23 is the first that
    // must be missing.
    EXPECT_EQ(Page(Posters * PostsEach / PerPage + 2).Status, 404);
}

// An entry past the counted mark is added up by the page reads themselves: hidden, it must leave
// them too, or every rank below it and the end of the book move by one.
TEST_P(SitePagingTest, AnEntryHiddenPastTheCountedMarkLeavesTheRanks) {
    // One more than a page holds, so that hiding a single entry must make the second page
    // disappear.
    constexpr int Posted = PerPage + 1;
    std::vector<std::string> names;
    for (int i = 0; i < Posted; ++i) {
        names.push_back("past-" + std::to_string(100 + i));
        ASSERT_EQ(Post(Site.Server, std::to_string(2000 - i), names.back(), "m").Status, 200);
    }
    // Fewer posts than a batch leave the mark at its start. If this fails, the rest would test
    // counted entries instead.
    ASSERT_EQ(CountedUpTo(Site.Server), 0) << "the entries were to be past the mark";
    const CommandRun list = SiteAdmin(Site.Server.Settings(), "list 100");
    // The top entry is the one hidden, so every other rank has to move up by one.
    ASSERT_EQ(
        SiteAdmin(Site.Server.Settings(), "hide " + std::to_string(ListedId(list.Output, names.front()))).ExitCode, 0);
    names.erase(names.begin());

    const std::vector<RankedLine> book = WholeBook(Site.Server);
    ASSERT_EQ(book.size(), names.size());
    for (std::size_t i = 0; i < book.size(); ++i) {
        EXPECT_EQ(book[i].Rank, static_cast<int>(i) + 1);
        EXPECT_EQ(book[i].Name, names[i]) << "rank " << i + 1;
    }
    EXPECT_EQ(Page(2).Status, 404) << "the hidden entry still counts: " << Page(2).Body.substr(0, 300);
}

// A book made by the site before posts were counted in batches (tests/site/books), and today's
// site started on it with nothing run between: no migrate, no page read. Its first posts must be
// stored, or refused, as today's site would, and its entries counted once.
class OlderBookTest : public testing::TestWithParam<SiteStorage> {
protected:
    static constexpr int PerPage = 50;
    // Two, so that the case's third post is the first to be refused.
    static constexpr int PostsPerMinute = 2;
    // What tests/site/books/make-version-3-book.php puts in it.
    static constexpr int OldEntries = 52;
    // The number in the name of the one entry that is hidden in the old book: "old-10" must not be
    // listed.
    static constexpr int OldHidden = 10;

    static Environment BookSettings(SiteStorage storage) {
        Environment settings = FreshScoreBook(storage);
        settings.emplace_back("BRIKON_SITE_POSTS_PER_MINUTE", std::to_string(PostsPerMinute));
        return settings;
    }

    // Takes the settings by value, so that what is added for the script does not reach the site.
    // The data folder is the one the site is started on afterwards.
    static CommandRun MakeOlderBook(const std::filesystem::path& data, Environment settings) {
        settings.emplace_back("BRIKON_SITE_DATA", data.string());
        settings.emplace_back("SITE_SOURCE", BRIKON_SOURCE_DIR);
        return RunCommand(
            "php " + ShellQuoted(std::string(BRIKON_SOURCE_DIR) + "/tests/site/books/make-version-3-book.php"),
            settings);
    }

    TempFolder Data{};
    // Made once and used for both the old book and the server: a second call would give another
    // new database on PostgreSQL. The members are initialised in the order they stand in, so the
    // book is complete before the server starts on it.
    Environment Settings = BookSettings(GetParam());
    // Kept for the case to check, since a failed ASSERT cannot be used to stop a member's
    // initialiser.
    CommandRun Made = MakeOlderBook(Data.Path(), Settings);
    SiteServer Server{Data.Path(), {.Settings = Settings}};
};

TEST_P(OlderBookTest, ItsFirstPostsAreStoredOrRefusedAsTodayAndItsEntriesCountedOnce) {
    ASSERT_EQ(Made.ExitCode, 0) << Made.Output;

    // The older book's own brikon_add_score answered false for the third, which was thanked for.
    EXPECT_EQ(Post(Server, "5000", "new-top", "m").Status, 200) << Server.Log();
    EXPECT_EQ(Post(Server, "5", "new-low", "m").Status, 200);
    const HttpAnswer third = Post(Server, "6", "new-refused", "m");
    EXPECT_EQ(third.Status, 429) << third.Head;
    const CommandRun list = SiteAdmin(Server.Settings(), "list 100");
    // Counted and not just looked for: an accepted post must be there exactly once, a refused one
    // not at all.
    EXPECT_EQ(TimesListed(list.Output, "new-top"), 1) << list.Output;
    EXPECT_EQ(TimesListed(list.Output, "new-low"), 1) << list.Output;
    EXPECT_EQ(TimesListed(list.Output, "new-refused"), 0) << list.Output;

    // The older book counted every entry as it came: the mark starts past them all.
    EXPECT_EQ(CountedUpTo(Server), OldEntries);
    // The old entries rank from the highest number down to "old-0", with the new ones at either
    // end: 1 + 51 + 1 = 53 lines.
    std::vector<std::string> expected{"new-top"};
    for (int i = OldEntries - 1; i >= 0; --i) {
        if (i != OldHidden) {
            expected.push_back("old-" + std::to_string(i));
        }
    }
    expected.push_back("new-low");
    const std::vector<RankedLine> book = WholeBook(Server);
    ASSERT_EQ(book.size(), expected.size());
    for (std::size_t i = 0; i < book.size(); ++i) {
        EXPECT_EQ(book[i].Rank, static_cast<int>(i) + 1);
        EXPECT_EQ(book[i].Name, expected[i]) << "rank " << i + 1;
    }
    // The 53 entries need two pages, so page 3 must be missing. Old entries added a second time
    // would make the book seem long enough for it.
    const int pages = (static_cast<int>(expected.size()) + PerPage - 1) / PerPage;
    EXPECT_EQ(Get(Server, std::string(BestScoresPath) + "?page=" + std::to_string(pages + 1)).Status, 404)
        << "entries counted twice";
}

// Sites of their own, each set up to meet one limit or fault.
class SiteLimitTest : public testing::TestWithParam<SiteStorage> {};

TEST_P(SiteLimitTest, PostsPastTheLimitOfAnAddressAreRefusedWithTheReasonInTheStatusLine) {
    // This site keeps a real limit, where most others here set it to 0. It is not shared, so no
    // other case's posts count towards the three.
    SiteUnderTest site(GetParam(), {{"BRIKON_SITE_POSTS_PER_MINUTE", "3"}});
    const std::uint16_t port = site.Server.Port();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(
            LoopbackExchange(port, GameRequest(port, GameFields("10", "limited-" + std::to_string(i), "m"))).Status,
            200);
    }

    const HttpAnswer refused = LoopbackExchange(port, GameRequest(port, GameFields("10", "limited-over", "m")));

    // Only the first line of the head is compared, since that is where the reason has to stand.
    EXPECT_EQ(refused.Head.substr(0, refused.Head.find("\r\n")),
              "HTTP/1.0 429 Too many posts from your address (at most 3 a minute), please wait a minute");
    EXPECT_EQ(LoopbackExchange(port, GetRequest(port, BestScoresPath)).Body.find("limited-over"), std::string::npos);
}

TEST_P(SiteLimitTest, AScoreBookThatCannotBeOpenedGives503WithAReasonAndLogsNoPassword) {
    // A text unlikely to occur in the log for another reason, so that finding it there means the
    // password was written out.
    const std::string password = "not-the-password-" + std::to_string(test::FreePort());
    Environment settings;
    if (GetParam() == SiteStorage::PostgreSQL) {
        settings = FreshScoreBook(GetParam());
        // The result of find is used unchecked, so the PostgreSQL settings must contain this
        // entry.
        std::ranges::find(settings, "BRIKON_SITE_DB_PASSWORD", &Environment::value_type::first)->second = password;
    }
    // SQLite is passed for both storages because it adds no settings of its own. For PostgreSQL
    // the settings made above, with the wrong password, are then the only ones, and no second
    // database is created.
    SiteUnderTest site(SiteStorage::SQLite, settings);
    // A folder where the SQLite file should be.
    std::filesystem::create_directory(site.Data.Path() / "scores.sqlite");
    const std::uint16_t port = site.Server.Port();

    const HttpAnswer post = LoopbackExchange(port, GameRequest(port, GameFields("10", "unstored", "m")));

    EXPECT_EQ(post.Head.substr(0, post.Head.find("\r\n")),
              "HTTP/1.0 503 The score could not be stored just now, please try again later");
    // Pages that need the book fail like the post does, while the home page must still come up.
    EXPECT_EQ(LoopbackExchange(port, GetRequest(port, BestScoresPath)).Status, 503);
    EXPECT_EQ(LoopbackExchange(port, GetRequest(port, "/")).Status, 200) << "the home page does without the scores";
    EXPECT_EQ(site.Server.Log().find(password), std::string::npos) << site.Server.Log();
}

TEST_P(SiteLimitTest, APostWaitsForAnotherWriterInsteadOfFailing) {
    SiteUnderTest site(GetParam());
    // The signal between the two processes: the script makes this file once it holds the lock.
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
    // Starts from the site's own settings, so that the script locks the book the post will go to.
    Environment environment = site.Server.Settings();
    environment.insert(environment.end(), {{"SITE_SOURCE", BRIKON_SOURCE_DIR}, {"LOCKED", locked.string()}});
    CommandRun holder;
    // Set when the script has ended. The wait below stops on it too, or it would last forever if
    // the script failed before making the file. Atomic, as one thread sets it while the other
    // polls.
    std::atomic<bool> held{false};
    std::thread holding([&] {
        holder = RunCommand("php -r " + ShellQuoted(holdLock), environment);
        held = true;
    });
    // However long PHP takes to start: the post must meet the lock, not come before it.
    while (!std::filesystem::exists(locked) && !held) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::uint16_t port = site.Server.Port();

    const HttpAnswer post = LoopbackExchange(port, GameRequest(port, GameFields("10", "waited", "m")));

    // The thread writes holder, so it may be read only after the join. A script that failed would
    // mean the post met no lock, hence the check of its exit code before that of the post.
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

    // The full stop ends the name, so that a search for post 1 cannot match the start of a post
    // 10.
    static std::string BurstName(int thread, int post) {
        return "burst-" + std::to_string(thread) + "-" + std::to_string(post) + ".";
    }

    // What went wrong for one poster, empty when every post was accepted.
    std::string PostAll(int thread) const {
        std::string failures;
        const std::uint16_t port = Site.Server.Port();
        for (int post = 0; post < PostsPerThread; ++post) {
            try {
                // Thread 3's post 4 gets 1000 + 30 + 4 = 1034. Scores stay distinct as long as a
                // thread sends no more than ten.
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
        // Each thread assigns its own element of a vector that is already at full size, so they do
        // not need a lock.
        posters.emplace_back([this, thread, &failures] { failures[thread] = PostAll(thread); });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }

    // Expected and not asserted, so that the failures of all posters are reported, and the lost
    // entries after them.
    for (const std::string& failure : failures) {
        EXPECT_EQ(failure, "");
    }
    const std::uint16_t port = Site.Server.Port();
    // One page is enough: the twenty posts of the burst fit within the fifty lines of the first.
    const std::string page = LoopbackExchange(port, GetRequest(port, BestScoresPath)).Body;
    for (int thread = 0; thread < Threads; ++thread) {
        for (int post = 0; post < PostsPerThread; ++post) {
            EXPECT_NE(page.find(BurstName(thread, post)), std::string::npos) << BurstName(thread, post) << " was lost";
        }
    }
}

// The case names come from PrintTo, so they end in "SQLite" or "PostgreSQL". GoogleTest takes only
// letters, digits and underscores there, which limits what StorageName may return.
INSTANTIATE_TEST_SUITE_P(Storage, SiteTest, testing::Values(SiteStorage::SQLite, SiteStorage::PostgreSQL),
                         testing::PrintToStringParamName());
// ValuesIn copies the table while the program's globals are being initialised, so the table has to
// be defined above this line.
INSTANTIATE_TEST_SUITE_P(Cases, SiteFieldTest, testing::ValuesIn(FieldCases), CaseName{});
INSTANTIATE_TEST_SUITE_P(Cases, SiteRequestTest, testing::ValuesIn(RequestCases), CaseName{});
INSTANTIATE_TEST_SUITE_P(Storage, SitePagingTest, testing::Values(SiteStorage::SQLite, SiteStorage::PostgreSQL),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Storage, OlderBookTest, testing::Values(SiteStorage::SQLite, SiteStorage::PostgreSQL),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Storage, SiteLimitTest, testing::Values(SiteStorage::SQLite, SiteStorage::PostgreSQL),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Storage, SiteBurstTest, testing::Values(SiteStorage::SQLite, SiteStorage::PostgreSQL),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace brikon
