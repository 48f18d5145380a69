#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/TempFolder.h"
#include "tests/support/LoopbackPorts.h"

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace brikon {
namespace {

struct ScriptRun {
    int ExitCode = -1;
    std::string Output{};
};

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

    ScriptRun Run(const std::string& arguments) const {
        const std::string command = Environment + " '" BRIKON_SOURCE_DIR "/scripts/site' --port " +
                                    std::to_string(Port) + " " + arguments + " 2>&1";
        ScriptRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return run;
        }
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            run.Output += buffer;
        }
        const int status = pclose(pipe);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    bool AcceptsWithin(bool wanted, std::chrono::seconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (test::Accepts(Port) != wanted) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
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
    const ScriptRun first = Run("--background");
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    EXPECT_NE(first.Output.find("Brikon site: http://localhost:" + std::to_string(Port) + "/ (data in " +
                                SiteData.string() + ")"),
              std::string::npos)
        << first.Output;
    ASSERT_TRUE(test::Accepts(Port));

    const ScriptRun second = Run("--background");
    EXPECT_EQ(second.ExitCode, 0) << second.Output;
    EXPECT_NE(second.Output.find("already running"), std::string::npos) << second.Output;

    const ScriptRun stop = Run("--stop");
    EXPECT_EQ(stop.ExitCode, 0) << stop.Output;
    EXPECT_TRUE(AcceptsWithin(false, std::chrono::seconds(5))) << "the site still answers after --stop";
    EXPECT_FALSE(std::filesystem::exists(SiteData / "site.pid"));
}

TEST_F(SiteScriptTest, WithoutBrikonSiteDataTheDataGoesToTheXdgDataFolder) {
    UseEnvironment("env -u BRIKON_SITE_DATA XDG_DATA_HOME='" + Data.Path().string() + "/xdg'",
                   Data.Path() / "xdg" / "brikon-site");

    const ScriptRun run = Run("--background");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("(data in " + SiteData.string() + ")"), std::string::npos) << run.Output;
    ASSERT_TRUE(std::filesystem::exists(SiteData / "site.pid"));
    ASSERT_EQ(LoopbackExchange(Port, GameRequest(Port, GameFields("10", "xdg", "m"))).Status, 200);
    EXPECT_TRUE(std::filesystem::exists(SiteData / "scores.sqlite")) << "the site keeps its scores elsewhere";

    EXPECT_EQ(Run("--stop").ExitCode, 0);
    EXPECT_TRUE(AcceptsWithin(false, std::chrono::seconds(5)));
}

TEST_F(SiteScriptTest, BackgroundLeavesAPortTakenByAnotherProgramAlone) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor other(io, {boost::asio::ip::address_v4::loopback(), Port});

    const ScriptRun run = Run("--background");

    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("port " + std::to_string(Port) + " is taken"), std::string::npos) << run.Output;
    EXPECT_FALSE(std::filesystem::exists(SiteData / "site.pid"));
}

}  // namespace
}  // namespace brikon
