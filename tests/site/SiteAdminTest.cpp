/*
 * Checks the operator's command against real score books, mostly by running it as a shell command
 * and reading its exit code and output. The SiteAdminTest cases post entries to a serving site
 * over HTTP, act on them with the command, then look at the list again. Two parameterized suites
 * cover how the command finds its settings and what it does when no book exists. The last test
 * leaves the command aside and races several PHP processes to create the tables of one SQLite
 * book.
 */
#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteAdmin.h"
#include "tests/site/SiteServer.h"
#include "tests/site/SiteStorage.h"
#include "tests/site/TempFolder.h"
#include "tests/support/CaseName.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brikon {
namespace {

const std::string SiteAdminScript = ShellQuoted(std::string(BRIKON_SOURCE_DIR) + "/scripts/site-admin");

// The ID of the entry of that name in the operator's list, 0 when it is not there.
int ListedId(const std::string& list, const std::string& name) {
    const std::string line = ListedLine(list, name);
    return line.empty() ? 0 : std::stoi(line);
}

std::string Filled(std::string text, const std::string& name, const std::string& value) {
    // The search goes on behind the inserted value, so a value that itself holds the name is not
    // filled again and the loop ends.
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
    }
    return text;
}

// A PHP site with a few entries, for the operator's command to look after.
class SiteAdminTest : public testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it; the name in the
    // message tells which post it was.
    void Post(const std::string& name) {
        const std::uint16_t port = Site.Port();
        ASSERT_EQ(LoopbackExchange(port, GameRequest(port, GameFields("10", name, "m"))).Status, 200) << name;
    }
    int IdOf(const std::string& name) const { return ListedId(SiteAdmin(Site.Settings(), "list 500").Output, name); }
    std::string Line(const std::string& name) const {
        return ListedLine(SiteAdmin(Site.Settings(), "list 500").Output, name);
    }

    // Declared before Site, which keeps its book here: the folder must exist before the server
    // starts and outlive it.
    TempFolder Data{};
    SiteServer Site{Data.Path(), {.Settings = {{"BRIKON_SITE_POSTS_PER_MINUTE", "0"}}}};
};

TEST_F(SiteAdminTest, SeveralIdsAreEachActedOnOrEachRefused) {
    for (const char* name : {"several-a", "several-b", "several-c"}) {
        Post(name);
    }
    const std::string a = std::to_string(IdOf("several-a"));
    const std::string b = std::to_string(IdOf("several-b"));
    const std::string c = std::to_string(IdOf("several-c"));
    constexpr const char* Unknown = "987654";

    // The unknown ID stands between two real ones, so that b shows the command carrying on after a
    // miss. The exit code is still 1, although two of the three were hidden.
    const CommandRun hide = SiteAdmin(Site.Settings(), "hide " + a + " " + Unknown + " " + b);

    EXPECT_EQ(hide.ExitCode, 1) << hide.Output;
    EXPECT_NE(hide.Output.find("Entry " + a + " hidden."), std::string::npos) << hide.Output;
    EXPECT_NE(hide.Output.find("There is no entry " + std::string(Unknown) + "."), std::string::npos) << hide.Output;
    EXPECT_NE(hide.Output.find("Entry " + b + " hidden."), std::string::npos) << hide.Output;
    EXPECT_NE(Line("several-a").find(" hidden "), std::string::npos);
    EXPECT_NE(Line("several-b").find(" hidden "), std::string::npos);

    // One ID that is no ID at all: the command is refused before it touches any entry.
    const CommandRun refused = SiteAdmin(Site.Settings(), "delete " + c + " 12x");
    EXPECT_EQ(refused.ExitCode, 2) << refused.Output;
    EXPECT_NE(IdOf("several-c"), 0) << "deleted although the command was refused";

    // Entry a is hidden by now and must be deletable all the same, while b, not named, has to
    // stay.
    const CommandRun deleted = SiteAdmin(Site.Settings(), "delete " + a + " " + c);
    EXPECT_EQ(deleted.ExitCode, 0) << deleted.Output;
    EXPECT_EQ(IdOf("several-a"), 0);
    EXPECT_EQ(IdOf("several-c"), 0);
    EXPECT_NE(IdOf("several-b"), 0);
}

// Takes a copy of one shown and one hidden entry, changes the book in both directions, and
// restores. The server is never restarted, so the list, the public page and a new post all have to
// work on the restored book.
TEST_F(SiteAdminTest, BackupAndRestoreWhileTheSiteServesKeepEveryEntryAndItsHiddenFlag) {
    for (const char* name : {"kept-shown", "kept-hidden"}) {
        Post(name);
    }
    ASSERT_EQ(SiteAdmin(Site.Settings(), "hide " + std::to_string(IdOf("kept-hidden"))).ExitCode, 0);
    const auto copy = Data.Path() / "copy.sqlite";

    const CommandRun backup = SiteAdmin(Site.Settings(), "backup " + ShellQuoted(copy.string()));

    ASSERT_EQ(backup.ExitCode, 0) << backup.Output;
    // The hidden entry counts too: two posts, two entries copied.
    EXPECT_NE(backup.Output.find("Copied 2 entries"), std::string::npos) << backup.Output;
    EXPECT_NE(SiteAdmin(Site.Settings(), "backup " + ShellQuoted(copy.string())).ExitCode, 0)
        << "a backup overwrote an earlier one";

    // What happens after the backup is undone by the restore, into the serving site.
    Post("after-backup");
    // One entry added and one deleted since the copy: the restore must drop the first and bring
    // back the second, so merging the copy into the book would not pass.
    ASSERT_EQ(SiteAdmin(Site.Settings(), "delete " + std::to_string(IdOf("kept-shown"))).ExitCode, 0);
    const CommandRun restore = SiteAdmin(Site.Settings(), "restore " + ShellQuoted(copy.string()));
    ASSERT_EQ(restore.ExitCode, 0) << restore.Output;

    // The list marks a shown entry with "yes" and a hidden one with "hidden".
    EXPECT_NE(Line("kept-shown").find(" yes "), std::string::npos);
    EXPECT_NE(Line("kept-hidden").find(" hidden "), std::string::npos);
    EXPECT_EQ(IdOf("after-backup"), 0);
    const std::uint16_t port = Site.Port();
    // The page is fetched from the running server, which shows that it reads the restored book and
    // still respects the hidden flag.
    const std::string page = LoopbackExchange(port, GetRequest(port, "/best-brikon-game-score.html")).Body;
    EXPECT_NE(page.find("kept-shown"), std::string::npos) << page;
    EXPECT_EQ(page.find("kept-hidden"), std::string::npos) << page;
    Post("after-restore");
    EXPECT_NE(IdOf("after-restore"), 0) << "the site no longer stores posts after the restore";
}

TEST_F(SiteAdminTest, RestoreRefusesAFileThatIsNoScoreBook) {
    Post("untouched");
    const auto notABook = Data.Path() / "notes.txt";
    std::ofstream(notABook) << "not a score book\n";

    const CommandRun restore = SiteAdmin(Site.Settings(), "restore " + ShellQuoted(notABook.string()));

    EXPECT_EQ(restore.ExitCode, 1) << restore.Output;
    EXPECT_NE(restore.Output.find("is no copy of a score book"), std::string::npos) << restore.Output;
    // The refusal must come before the current book is replaced.
    EXPECT_NE(IdOf("untouched"), 0);
}

// Where the operator's command finds the deployed settings: the configuration file, named on the
// command line or in BRIKON_SITE_CONFIG; never a book of its own in the operator's home.
struct ConfigRow {
    const char* Description{};
    // How the command is told, with {ini} for the configuration file.
    const char* Command{};
    // Whether the command must list the posted entry; otherwise it must fail and say that there is
    // no book.
    bool FindsTheSite{};
};

// GoogleTest finds this by argument-dependent lookup and prints the description in place of the
// raw bytes of the row.
void PrintTo(const ConfigRow& row, std::ostream* out) {
    *out << row.Description;
}

class SiteAdminConfigTest : public testing::TestWithParam<ConfigRow> {};

TEST_P(SiteAdminConfigTest, TheDeployedSettingsAreReadAndNoBookIsMadeElsewhere) {
    TempFolder data;
    TempFolder home;
    {
        // The site lives only in this block: it makes the book, takes one post and is stopped, so
        // the command afterwards works from the files in the data folder alone.
        SiteServer site{data.Path()};
        const std::uint16_t port = site.Port();
        ASSERT_EQ(LoopbackExchange(port, GameRequest(port, GameFields("10", "deployed", "m"))).Status, 200);
    }
    const auto ini = home.Path() / "site.ini";
    std::ofstream(ini) << "data = \"" << data.Path().string() << "\"\n";
    // The inner call fills {ini} first, then the outer one {admin}. Both values are already quoted
    // for the shell, so the rows must not put quotes around the placeholders.
    const std::string command =
        Filled(Filled(GetParam().Command, "{ini}", ShellQuoted(ini.string())), "{admin}", SiteAdminScript);

    // Variables of the machine running the tests could point to some other book, so they are
    // removed, and HOME is an empty folder. A row that begins with BRIKON_SITE_CONFIG= sets it
    // again, since env takes assignments up to the first word that is none.
    const CommandRun list = RunCommand("env -u BRIKON_SITE_DATA -u BRIKON_SITE_CONFIG -u XDG_DATA_HOME HOME=" +
                                       ShellQuoted(home.Path().string()) + " " + command);

    if (GetParam().FindsTheSite) {
        EXPECT_EQ(list.ExitCode, 0) << list.Output;
        EXPECT_NE(ListedLine(list.Output, "deployed"), "") << list.Output;
    } else {
        EXPECT_EQ(list.ExitCode, 1) << list.Output;
        EXPECT_NE(list.Output.find("there is no score book"), std::string::npos) << list.Output;
    }
    // Checked for the rows that find the site too: reading the right book must not leave a second
    // one behind.
    EXPECT_FALSE(std::filesystem::exists(home.Path() / ".local")) << "a score book was made in the home folder";
}

const std::vector<ConfigRow> ConfigRows{
    {"config on the command line", "{admin} --config {ini} list", true},
    {"config in BRIKON_SITE_CONFIG", "BRIKON_SITE_CONFIG={ini} {admin} list", true},
    {"no config names no book", "{admin} list", false},
};

INSTANTIATE_TEST_SUITE_P(Config, SiteAdminConfigTest, testing::ValuesIn(ConfigRows), test::CaseName{});

// A score book that is not there: every command but migrate says so, fails, and makes none.
struct MissingBookRow {
    const char* Description{};
    SiteStorage Storage{};
    const char* Arguments{};
};

void PrintTo(const MissingBookRow& row, std::ostream* out) {
    *out << row.Description;
}

class SiteAdminMissingBookTest : public testing::TestWithParam<MissingBookRow> {};

// The data folder is named in the settings but does not exist. For PostgreSQL its absence proves
// little, so migrate runs last: it reports "Applied" only if the refused command had not already
// made the tables.
TEST_P(SiteAdminMissingBookTest, SaysSoFailsAndMakesNone) {
    TempFolder data;
    const auto folder = data.Path() / "never-made";
    Environment settings = FreshScoreBook(GetParam().Storage);
    settings.emplace_back("BRIKON_SITE_DATA", folder.string());

    const CommandRun run = SiteAdmin(settings, GetParam().Arguments);

    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("no score book"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("check the settings"), std::string::npos) << "the way out is not named: " << run.Output;
    EXPECT_FALSE(std::filesystem::exists(folder));
    const CommandRun migrate = SiteAdmin(settings, "migrate");
    EXPECT_NE(migrate.Output.find("Applied"), std::string::npos) << "tables were made before: " << migrate.Output;
}

const std::vector<MissingBookRow> MissingBookRows{
    {"list on SQLite", SiteStorage::SQLite, "list"},
    {"hide on SQLite", SiteStorage::SQLite, "hide 1"},
    {"delete of several on SQLite", SiteStorage::SQLite, "delete 1 2"},
    {"backup on SQLite", SiteStorage::SQLite, "backup /dev/null/copy"},
    {"list on PostgreSQL", SiteStorage::PostgreSQL, "list"},
    {"unhide of several on PostgreSQL", SiteStorage::PostgreSQL, "unhide 3 4"},
};

INSTANTIATE_TEST_SUITE_P(Storage, SiteAdminMissingBookTest, testing::ValuesIn(MissingBookRows), test::CaseName{});

// The first requests to a fresh SQLite book, each in a PHP process of its own as under PHP-FPM,
// released together once all have loaded the site: every one finds the tables made, once.
TEST(FreshSqliteBookTest, FirstRequestsTogetherAllFindTheTablesMadeOnce) {
    // A race may go well by chance, so it is run ten times, each on a fresh folder.
    constexpr int Rounds = 10;
    constexpr int Together = 6;
    const std::string firstRequest = R"php(
        require getenv('SITE_SOURCE') . '/site/src/Site.php';
        touch(getenv('BRIKON_SITE_DATA') . '/ready.' . getmypid());
        while (!file_exists(getenv('BRIKON_SITE_DATA') . '/go')) { usleep(1000); }
        try {
            // One write each, so that the lines of several processes never run into each other.
            echo Brikon\Schema::migrate(Brikon\Database::open(Brikon\Settings::load())) . "\n";
        } catch (Throwable $failure) {
            echo "failed: {$failure->getMessage()}\n";
        }
    )php";
    for (int round = 0; round < Rounds; ++round) {
        TempFolder data;
        // After the loop $i still holds the last number, 6, so the until loop waits for six ready
        // files before it creates go. The final wait keeps the shell alive until the background
        // processes have printed their results.
        const std::string line = "for i in $(seq " + std::to_string(Together) + "); do php -r " +
                                 ShellQuoted(firstRequest) +
                                 " & done; cd \"$BRIKON_SITE_DATA\";"
                                 " until [ $(ls | grep -c ready) -ge $i ]; do sleep 0.01; done; touch go; wait";
        const CommandRun run =
            RunCommand(line, {{"BRIKON_SITE_DATA", data.Path().string()}, {"SITE_SOURCE", BRIKON_SOURCE_DIR}});
        EXPECT_EQ(run.Output.find("failed"), std::string::npos) << run.Output;
        // Each prints how many steps it applied: one applies them all, the others find nothing to do.
        std::istringstream lines(run.Output);
        int applying = 0;
        for (std::string steps; std::getline(lines, steps);) {
            // Six processes should print one number above 0 and five times "0", which adds up to
            // 1. A sum of 2 would mean that two of them applied steps.
            applying += !steps.empty() && steps != "0";
        }
        EXPECT_EQ(applying, 1) << "the steps were not applied once: " << run.Output;
    }
}

}  // namespace
}  // namespace brikon
