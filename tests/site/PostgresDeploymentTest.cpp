/*
 * Runs the shell steps written in site/README.md against a scratch PostgreSQL cluster and then
 * checks that the site works on the result. ReadmeBlock cuts a block of steps out of the text, and
 * RunReadme puts the test's own paths and port into it and runs it. The tests then start a web
 * server on the configuration file those steps wrote, post scores, and read them back through the
 * site-admin script. So a change in the README's wording, markers or file names can fail these
 * tests.
 */
#include "tests/site/Command.h"
#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteAdmin.h"
#include "tests/site/SiteServer.h"
#include "tests/site/TempFolder.h"
#include "tests/support/LoopbackPorts.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

namespace brikon {
namespace {

const std::string SourceDir = BRIKON_SOURCE_DIR;
// Already quoted for the shell, so these two go into command lines as they are.
const std::string ScratchPostgres = ShellQuoted(SourceDir + "/tests/site/scratch-postgres");
const std::string SiteAdminScript = ShellQuoted(SourceDir + "/scripts/site-admin");

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The indented block that follows the marker line in site/README.md, as shell lines.
std::string ReadmeBlock(const std::string& marker) {
    std::ifstream readme(SourceDir + "/site/README.md");
    std::string block;
    bool found = false;
    for (std::string line; std::getline(readme, line);) {
        if (!found) {
            found = line.find(marker) != std::string::npos;
        } else if (line.starts_with("    ")) {
            // The four blanks of indentation are Markdown's and not part of the command.
            block += line.substr(4) + "\n";
        } else if (!line.empty() || !block.empty()) {
            // Before the block begins, blank lines and ordinary text are skipped; once it has
            // begun, the first line that is not indented ends it.
            if (!block.empty()) {
                break;
            }
        }
    }
    return block;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text. The full path of site-admin itself contains
    // "scripts/site-admin", so searching from the start again would never end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// site/README.md's PostgreSQL steps, as an operator runs them on a fresh server: here a scratch
// cluster of the test's own on a free port, with the configuration file in a folder of the test.
class PostgresDeploymentTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip here keeps the test's body from running, but TearDown still runs.
        if (geteuid() != 0) {
            GTEST_SKIP() << "the steps are written for root";
        }
        const CommandRun start = RunCommand(ScratchPostgres + " start " + ShellQuoted(Cluster.Path().string()) + " " +
                                            std::to_string(Port) + " bare");
        ASSERT_EQ(start.ExitCode, 0) << start.Output;
        // Set only after a successful start, so TearDown does not try to stop a cluster after a
        // skip or a failed start.
        Started = true;
    }
    void TearDown() override {
        if (Started) {
            RunCommand(ScratchPostgres + " stop " + ShellQuoted(Cluster.Path().string()));
        }
    }

    // A README block with the test's places in those of a real machine; "" on success, else why not.
    std::string RunReadme(const std::string& marker, const Environment& extra = {}) const {
        std::string steps = ReadmeBlock(marker);
        if (steps.empty()) {
            return "no block after " + marker;
        }
        // The test uses what is installed and leaves the machine's packages alone.
        steps = Replaced(steps, "apt-get install postgresql\n", "");
        steps = Replaced(steps, "/etc/brikon-site/site.ini", ShellQuoted(Ini.string()));
        steps = Replaced(steps, "port=5432", "port=" + std::to_string(Port));
        // The PostgreSQL client programs read these two variables, so the README's commands need
        // no host or port of their own. A host that begins with a slash is taken as the folder of
        // the server's Unix socket.
        Environment environment{{"PGHOST", Cluster.Path().string()}, {"PGPORT", std::to_string(Port)}};
        environment.insert(environment.end(), extra.begin(), extra.end());
        // Run where the dump may be written, with scripts/... from the source tree.
        const CommandRun run = RunCommand("set -eu; cd " + ShellQuoted(Work.Path().string()) + "; " +
                                              Replaced(steps, "scripts/site-admin", SiteAdminScript),
                                          environment);
        // On failure the steps come along with the output, to show what was really run after the
        // replacements.
        return run.ExitCode == 0 ? std::string() : steps + "\n" + run.Output;
    }

    std::string Password() const {
        std::ifstream ini(Ini);
        for (std::string line; std::getline(ini, line);) {
            if (line.starts_with("db_password = \"")) {
                // The text before the password is 15 characters long; 16 leaves out the closing
                // quote as well.
                return line.substr(15, line.size() - 16);
            }
        }
        return {};
    }

    HttpAnswer Post(const SiteServer& site, const std::string& name) const {
        return LoopbackExchange(site.Port(), GameRequest(site.Port(), GameFields("10", name, "m")));
    }

    TempFolder Cluster{};
    TempFolder Work{};
    TempFolder SiteData{};
    // Built from Work, so it has to be declared after it. GoogleTest makes a new fixture for each
    // test, so the folders and the port are chosen anew each time.
    std::filesystem::path Ini = Work.Path() / "site.ini";
    std::uint16_t Port = test::FreePort();
    bool Started = false;
};

TEST_F(PostgresDeploymentTest, TheStepsAsWrittenGiveASiteThatTakesPostsAlsoAfterMaintenancePostgreSQL) {
    ASSERT_EQ(RunReadme("the PostgreSQL steps"), "");
    // The file holds the database password, so the steps must leave it unreadable to other users.
    EXPECT_EQ(std::filesystem::status(Ini).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none)
        << "the password is readable by everyone";
    // Started after the steps because they write the configuration it is pointed at. As a local it
    // is gone before TearDown stops the cluster.
    SiteServer site{SiteData.Path(), {.Server = "nginx", .Settings = {{"BRIKON_SITE_CONFIG", Ini.string()}}}};

    ASSERT_EQ(Post(site, "deployed-pg").Status, 200) << site.Log();
    // The maintenance of the README ends the workers' connections; the next posts find new ones.
    const std::string maintenance = ReadmeBlock("or from PostgreSQL");
    // Makes sure that the block really cuts connections; otherwise the posts below would prove
    // nothing.
    ASSERT_NE(maintenance.find("pg_terminate_backend"), std::string::npos) << maintenance;
    const CommandRun terminate =
        RunCommand(maintenance, {{"PGHOST", Cluster.Path().string()}, {"PGPORT", std::to_string(Port)}});
    ASSERT_EQ(terminate.ExitCode, 0) << terminate.Output;
    // One post reaches one worker only, and another may still hold a connection that was cut, so
    // several are sent.
    for (int post = 0; post < 8; ++post) {
        EXPECT_EQ(Post(site, "after-maintenance-" + std::to_string(post)).Status, 200) << site.Log();
    }

    const CommandRun list = SiteAdmin({}, "--config " + ShellQuoted(Ini.string()) + " list");
    EXPECT_EQ(list.ExitCode, 0) << list.Output;
    // Exactly one: the entry survived the maintenance and was not stored twice.
    EXPECT_EQ(TimesListed(list.Output, "deployed-pg"), 1) << list.Output;
}

TEST_F(PostgresDeploymentTest, TheBackupAsWrittenRestoresEveryEntryWithItsHiddenFlagPostgreSQL) {
    ASSERT_EQ(RunReadme("the PostgreSQL steps"), "");
    SiteServer site{SiteData.Path(), {.Server = "php", .Settings = {{"BRIKON_SITE_CONFIG", Ini.string()}}}};
    for (const char* name : {"backed-up-a", "backed-up-b", "backed-up-hidden"}) {
        ASSERT_EQ(Post(site, name).Status, 200) << site.Log();
    }
    const std::string config = "--config " + ShellQuoted(Ini.string());
    const std::string hidden = ListedLine(SiteAdmin({}, config + " list").Output, "backed-up-hidden");
    // The listed line begins with the entry's number; std::stoi reads those digits and ignores the
    // rest of the line.
    ASSERT_EQ(SiteAdmin({}, config + " hide " + std::to_string(std::stoi(hidden))).ExitCode, 0);
    // Taken after hiding, so the flag is part of what the restored copy is compared with.
    const std::string before = SiteAdmin({}, config + " list").Output;

    // PGPASSWORD gives the client programs the password without a prompt, which nobody could
    // answer here.
    ASSERT_EQ(RunReadme("the PostgreSQL backup", {{"PGPASSWORD", Password()}}), "");

    // The restored copy is another database of the same server.
    std::ofstream(Work.Path() / "restored.ini")
        << Replaced(FileText(Ini), "dbname=brikon\"", "dbname=brikon_restored\"");
    const CommandRun restored =
        SiteAdmin({}, "--config " + ShellQuoted((Work.Path() / "restored.ini").string()) + " list");
    EXPECT_EQ(restored.ExitCode, 0) << restored.Output;
    // Compares the whole listing, so a lost, added or reordered entry fails as well as a changed
    // one.
    EXPECT_EQ(restored.Output, before);
    // Equal listings could both lack the flag, so it is also looked for by itself.
    EXPECT_NE(ListedLine(restored.Output, "backed-up-hidden").find(" hidden "), std::string::npos) << before;
}

}  // namespace
}  // namespace brikon
