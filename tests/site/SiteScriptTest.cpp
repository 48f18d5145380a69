#include "tests/site/Command.h"
#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteServer.h"
#include "tests/site/TempFolder.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackPorts.h"

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brikon {
namespace {

// Whether a process of that group still runs: an ended one waits as a zombie until whoever
// inherited it collects it, which is no part of stopping.
bool RunsInGroup(pid_t group) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        // After "pid (name) " come the state, the parent and the group.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        char state = 0;
        pid_t parent = 0;
        pid_t itsGroup = 0;
        if (fields >> state >> parent >> itsGroup && itsGroup == group && state != 'Z') {
            return true;
        }
    }
    return false;
}

// scripts/site --background, as scripts/play calls it: starts the site once, leaves a running one
// alone, and never fights another program for the port.
class SiteScriptTest : public testing::Test {
protected:
    ~SiteScriptTest() override {
        // Whatever a failed check left running: the group the script started, by its recorded id.
        std::ifstream pidFile(SiteData / "site.pid");
        if (pid_t group = 0; pidFile >> group && group > 0) {
            kill(-group, SIGKILL);
        }
    }

    CommandRun Run(const std::string& arguments) const {
        return RunCommand(Environment + " '" BRIKON_SOURCE_DIR "/scripts/site' --port " + std::to_string(Port) + " " +
                          arguments);
    }

    // The process group of the background site, from its pid file; 0 without one.
    pid_t Group() const {
        std::ifstream pidFile(SiteData / "site.pid");
        pid_t group = 0;
        return pidFile >> group ? group : 0;
    }

    // --stop returns once the site has stopped: no process of it left, its port free. Nothing to
    // wait for here, whatever the machine's speed.
    void ExpectStopsAtOnce() const {
        const pid_t group = Group();
        ASSERT_GT(group, 0) << "no pid file";
        const CommandRun stop = Run("--stop");
        EXPECT_EQ(stop.ExitCode, 0) << stop.Output;
        EXPECT_FALSE(test::Accepts(Port)) << "the site still answers after --stop";
        EXPECT_FALSE(RunsInGroup(group)) << "processes of the site still run after --stop";
        EXPECT_FALSE(std::filesystem::exists(SiteData / "site.pid"));
    }

    // Where the script is told to keep its data, and where it should then keep it.
    void UseEnvironment(const std::string& environment, const std::filesystem::path& siteData) {
        Environment = environment;
        SiteData = siteData;
    }

    TempFolder Data{};
    std::uint16_t Port = test::FreePort();
    std::string Environment = "BRIKON_SITE_DATA='" + Data.Path().string() + "'";
    std::filesystem::path SiteData = Data.Path();
};

TEST_F(SiteScriptTest, BackgroundStartsOnceSaysWhereAndStops) {
    const CommandRun first = Run("--background");
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    EXPECT_NE(first.Output.find("Brikon site: http://localhost:" + std::to_string(Port) + "/ (data in " +
                                SiteData.string() + ")"),
              std::string::npos)
        << first.Output;
    ASSERT_TRUE(test::Accepts(Port));

    const CommandRun second = Run("--background");
    EXPECT_EQ(second.ExitCode, 0) << second.Output;
    EXPECT_NE(second.Output.find("already running"), std::string::npos) << second.Output;

    ExpectStopsAtOnce();
}

TEST_F(SiteScriptTest, WithoutBrikonSiteDataTheDataGoesToTheXdgDataFolder) {
    UseEnvironment("env -u BRIKON_SITE_DATA XDG_DATA_HOME='" + Data.Path().string() + "/xdg'",
                   Data.Path() / "xdg" / "brikon-site");

    const CommandRun run = Run("--background");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("(data in " + SiteData.string() + ")"), std::string::npos) << run.Output;
    ASSERT_TRUE(std::filesystem::exists(SiteData / "site.pid"));
    ASSERT_EQ(LoopbackExchange(Port, GameRequest(Port, GameFields("10", "xdg", "m"))).Status, 200);
    EXPECT_TRUE(std::filesystem::exists(SiteData / "scores.sqlite")) << "the site keeps its scores elsewhere";

    ExpectStopsAtOnce();
}

// A site that does not end when asked: --stop waits no longer than it says, says so, and keeps the
// pid file for another try.
TEST_F(SiteScriptTest, StopSaysSoAndFailsWhenTheSiteOutlastsItsTime) {
    UseEnvironment(Environment + " BRIKON_SITE_WAIT_SECONDS=1", SiteData);
    // Named like the site's script, in a group of its own, deaf to the signal --stop sends.
    const CommandRun started = RunCommand("cd " + ShellQuoted(SiteData.string()) +
                                          " && setsid sh -c 'trap \"\" TERM; while :; do sleep 1; done' scripts/site"
                                          " >/dev/null 2>&1 & echo $! >" +
                                          ShellQuoted((SiteData / "site.pid").string()));
    ASSERT_EQ(started.ExitCode, 0) << started.Output;

    const CommandRun stop = Run("--stop");

    EXPECT_EQ(stop.ExitCode, 1) << stop.Output;
    EXPECT_NE(stop.Output.find("did not stop within 1 seconds"), std::string::npos) << stop.Output;
    EXPECT_GT(Group(), 0) << "the pid file of a running site is gone";
    EXPECT_TRUE(RunsInGroup(Group())) << "the stubborn site has ended after all";
}

TEST_F(SiteScriptTest, BackgroundLeavesAPortTakenByAnotherProgramAlone) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor other(io, {boost::asio::ip::address_v4::loopback(), Port});

    const CommandRun run = Run("--background");

    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("port " + std::to_string(Port) + " is taken"), std::string::npos) << run.Output;
    EXPECT_FALSE(std::filesystem::exists(SiteData / "site.pid"));
}

TEST_F(SiteScriptTest, BackgroundStopsAServerThatNeverOpensItsPortAndSaysSo) {
    // A php that loads like PHP but, asked to serve, never listens. Its sleep
    // is named after this test's own port, so that another run of the tests
    // on the same machine, by any user, is not taken for it.
    const std::string silence = "601." + std::to_string(Port);
    const auto bin = Data.Path() / "bin";
    std::filesystem::create_directory(bin);
    std::ofstream(bin / "php") << "#!/bin/sh\n"
                                  "for a in \"$@\"; do [ \"$a\" = -S ] && exec sleep " << silence << "; done\n"
                                  "exec /usr/bin/php \"$@\"\n";
    std::filesystem::permissions(bin / "php", std::filesystem::perms::owner_all);
    UseEnvironment(
        Environment + " BRIKON_SITE_WAIT_SECONDS=2 PHP_CLI_SERVER_WORKERS=1 PATH='" + bin.string() + ":'\"$PATH\"",
        SiteData);

    const CommandRun run = Run("--background");

    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_EQ(run.Output.find("Brikon site: http"), std::string::npos)
        << "announced a site that never opened: " << run.Output;
    EXPECT_NE(run.Output.find("did not open port " + std::to_string(Port)), std::string::npos) << run.Output;
    EXPECT_FALSE(std::filesystem::exists(SiteData / "site.pid"));
    EXPECT_EQ(RunCommand("pgrep -f 'slee[p] " + silence + "$'").ExitCode, 1) << "the silent server was left running";
}

// The real servers' files are filled in with the data folder's path as it is.
struct FolderRow {
    const char* Description{};
    const char* Server{};
    const char* Folder{};
};

void PrintTo(const FolderRow& row, std::ostream* out) {
    *out << row.Description;
}

class SiteScriptFolderTest : public SiteScriptTest, public testing::WithParamInterface<FolderRow> {};

TEST_P(SiteScriptFolderTest, TheSiteRunsFromAFolderWhoseNameSedWouldRead) {
    const auto folder = Data.Path() / GetParam().Folder;
    // As root the servers' workers run as www-data, which must reach the folder.
    std::filesystem::permissions(Data.Path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    UseEnvironment("BRIKON_SITE_DATA=" + ShellQuoted(folder.string()), folder);

    const CommandRun run = Run("--server " + std::string(GetParam().Server) + " --background");

    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(LoopbackExchange(Port, GameRequest(Port, GameFields("10", "odd-folder", "m"))).Status, 200);
    EXPECT_TRUE(std::filesystem::exists(folder / "scores.sqlite")) << "the scores went elsewhere";
    ExpectStopsAtOnce();
}

const std::vector<FolderRow> FolderRows{
    {"nginx in a folder with a bar and an ampersand", "nginx", "scores|old&new"},
    {"Apache in a folder with a bar and an ampersand", "apache", "a|b&c"},
    {"nginx in a folder with blanks quotes and a backslash", "nginx", "my \"best\" scores \\ 'old'"},
    {"Apache in a folder with blanks quotes and a backslash", "apache", "my \"best\" scores \\ 'old'"},
};

// A name the servers' files cannot hold stops the start with the reason, before anything runs.
TEST_F(SiteScriptTest, AFolderNameTheServersCannotReadStopsTheStartWithTheReason) {
    const auto folder = Data.Path() / "costs $5";
    UseEnvironment("BRIKON_SITE_DATA=" + ShellQuoted(folder.string()), folder);

    const CommandRun run = Run("--server nginx --background");

    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("cannot hold"), std::string::npos) << run.Output;
    EXPECT_FALSE(test::Accepts(Port));
}

INSTANTIATE_TEST_SUITE_P(Servers, SiteScriptFolderTest, testing::ValuesIn(FolderRows), test::CaseName{});

// What goes into a server's configuration from trusted_proxies is an address or a range, or the
// site does not start.
struct ProxyListRow {
    const char* Description{};
    const char* Server{};
    const char* Proxies{};
};

void PrintTo(const ProxyListRow& row, std::ostream* out) {
    *out << row.Description;
}

class SiteScriptProxyListTest : public SiteScriptTest, public testing::WithParamInterface<ProxyListRow> {};

TEST_P(SiteScriptProxyListTest, AListThatIsNotAddressesStopsTheStartWithTheReason) {
    UseEnvironment(Environment + " BRIKON_SITE_TRUSTED_PROXIES=" + ShellQuoted(GetParam().Proxies), SiteData);

    const CommandRun run = Run("--server " + std::string(GetParam().Server) + " --background");

    EXPECT_NE(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("neither an address nor a CIDR range"), std::string::npos) << run.Output;
    EXPECT_FALSE(test::Accepts(Port));
}

const std::vector<ProxyListRow> ProxyListRows{
    {"nginx given a directive after an address", "nginx", "127.0.0.2; include /etc/shadow"},
    {"nginx given a host name", "nginx", "balancer.example"},
    {"Apache given a line break", "apache", "127.0.0.2\nRemoteIPHeader X-Evil"},
    {"Apache given a prefix too long", "apache", "10.0.0.0/33"},
};

INSTANTIATE_TEST_SUITE_P(Servers, SiteScriptProxyListTest, testing::ValuesIn(ProxyListRows), test::CaseName{});

// PHP's built-in server as scripts/site keeps it: whatever a client does to one server process,
// the site answers again a moment later.
class BuiltInServerTest : public testing::Test {
protected:
    // Whether the site answers a game post again: its server processes are replaced at once, and
    // this waits far longer than that takes on a busy machine, short of the test's own time limit.
    static bool TakesAPostSoon(const SiteServer& site) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (std::chrono::steady_clock::now() < deadline) {
            try {
                const std::uint16_t port = site.Port();
                if (LoopbackExchange(port, GameRequest(port, GameFields("10", "after", "m")), std::chrono::seconds(10))
                        .Status == 200) {
                    return true;
                }
            } catch (const std::exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        return false;
    }

    // A connection that says nothing; the socket, or -1.
    static int IdleConnection(std::uint16_t port) {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket >= 0) {
            // Non-blocking: the connection is still under way when this returns.
            static_cast<void>(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address));
        }
        return socket;
    }

    TempFolder Data{};
};

TEST_F(BuiltInServerTest, RequestsAnnouncingHugeBodiesDoNotTakeTheSiteDown) {
    SiteServer site{Data.Path()};
    // PHP's server sets aside memory for the whole announced body and dies when it cannot.
    const std::string hugePost =
        "POST /editare_mesaje.php HTTP/1.0\r\nContent-Type: multipart/form-data; boundary=b\r\n"
        "Content-Length: 999999999999\r\n\r\n--b";
    for (int attempt = 0; attempt < 6; ++attempt) {
        try {
            LoopbackExchange(site.Port(), hugePost, std::chrono::seconds(2));
        } catch (const std::exception&) {
            // Whether the process answers or dies does not matter here, only what follows.
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    EXPECT_TRUE(TakesAPostSoon(site)) << site.Log();
}

TEST_F(BuiltInServerTest, ThousandsOfIdleConnectionsDoNotWedgeTheSiteForGood) {
    // Past file descriptor 1024 PHP's server stops seeing its clients; it only gets there when the
    // limit of open files allows it, as this process now does for its children.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    constexpr rlim_t Wanted = 12000;
    files.rlim_cur = files.rlim_max == RLIM_INFINITY ? Wanted : std::min(files.rlim_max, Wanted);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_cur < 2048) {
        GTEST_SKIP() << "too few files allowed to open that many connections";
    }
    SiteServer site{Data.Path()};
    std::vector<int> idle;
    for (rlim_t i = 0; i + 100 < files.rlim_cur; ++i) {
        idle.push_back(IdleConnection(site.Port()));
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (const int socket : idle) {
        ::close(socket);
    }

    EXPECT_TRUE(TakesAPostSoon(site));
}

}  // namespace
}  // namespace brikon
