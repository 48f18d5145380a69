/*
 * Runs two web nodes on one database behind an nginx balancer and sends bursts of posts through it
 * from many threads. Each simulated player has a loopback address of its own, which lets the tests
 * check the sender and the limit per player. The threads record the status of each post under its
 * unique name; once they are joined, the operator's list is compared with those records. One test
 * keeps both nodes up, the other stops one in mid-burst.
 */
#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/ScratchPostgres.h"
#include "tests/site/SiteAdmin.h"
#include "tests/site/SiteServer.h"
#include "tests/site/TempFolder.h"
#include "tests/support/ServerProcess.h"

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace brikon {
namespace {

// The balancer's configuration as shipped, for these nodes on 127.0.0.1: the line naming @NODE@
// once for each of them.
std::string BalancerSite(std::uint16_t port, const std::vector<std::uint16_t>& nodes) {
    std::ifstream shipped(std::string(BRIKON_SOURCE_DIR) + "/site/deploy/balancer.conf");
    std::string filled;
    for (std::string line; std::getline(shipped, line);) {
        if (const auto listen = line.find("@LISTEN@"); listen != std::string::npos) {
            line.replace(listen, 8, "127.0.0.1:" + std::to_string(port));
        }
        const auto node = line.find("@NODE@");
        if (node == std::string::npos) {
            filled += line + "\n";
            continue;
        }
        for (const std::uint16_t nodePort : nodes) {
            // Works on a copy, so the placeholder is still there for the next node: "server
            // @NODE@;" with ports 8001 and 8002 becomes two lines, one for each port.
            filled += std::string(line).replace(node, 6, "127.0.0.1:" + std::to_string(nodePort)) + "\n";
        }
    }
    return filled;
}

// nginx running site/deploy/balancer.conf on a free loopback port.
class Balancer {
public:
    explicit Balancer(std::vector<std::uint16_t> nodes)
        : Process(
              [this, nodes = std::move(nodes)](std::uint16_t port) {
                  const auto folder = Folder.Path();
                  std::ofstream(folder / "balancer-site.conf") << BalancerSite(port, nodes);
                  std::ofstream(folder / "nginx.conf")
                      << "worker_processes 1;\npid " << (folder / "nginx.pid").string() << ";\n"
                      << "events { worker_connections 2048; }\n"
                      << "http {\n    access_log off;\n"
                      << "    client_body_temp_path " << (folder / "body").string() << ";\n"
                      << "    proxy_temp_path " << (folder / "proxy").string() << ";\n"
                      << "    include " << (folder / "balancer-site.conf").string() << ";\n}\n";
                  return std::vector<std::string>{"/usr/sbin/nginx",
                                                  "-c",
                                                  (folder / "nginx.conf").string(),
                                                  "-e",
                                                  (folder / "error.log").string(),
                                                  "-g",
                                                  "daemon off;"};
              },
              Folder.Path() / "balancer.log") {}

    std::uint16_t Port() const { return Process.Port(); }

private:
    TempFolder Folder{};
    test::ServerProcess Process;
};

constexpr int NodeCount = 2;
constexpr int PostsPerMinute = 10;

// Two web nodes (nginx with PHP-FPM from the shipped files) sharing one empty PostgreSQL database,
// behind the shipped balancer, which each node trusts for the player's address.
class SiteBalancerTest : public testing::Test {
protected:
    SiteBalancerTest() {
        // Both nodes come up at once on the empty database.
        std::vector<std::thread> starting;
        for (int node = 0; node < NodeCount; ++node) {
            starting.emplace_back([this, node] {
                // Each thread fills its own slot of Nodes and only reads Settings, so no lock is
                // needed.
                Nodes[node].emplace(Data[node].Path(), SiteSetup{.Server = "nginx", .Settings = Settings});
            });
        }
        for (std::thread& start : starting) {
            start.join();
        }
        // The ports are known only after both joins.
        Front.emplace(std::vector<std::uint16_t>{Nodes[0]->Port(), Nodes[1]->Port()});
    }

    static Environment NodeSettings() {
        Environment settings = ScratchPostgres::Shared().NewDatabase();
        // The balancer reaches the nodes from this address.
        settings.emplace_back("BRIKON_SITE_TRUSTED_PROXIES", "127.0.0.1");
        settings.emplace_back("BRIKON_SITE_POSTS_PER_MINUTE", std::to_string(PostsPerMinute));
        return settings;
    }

    // A post from a player's own address through the balancer; its status, 0 when none came.
    int Post(const std::string& player, const std::string& name) const {
        try {
            const std::uint16_t port = Front->Port();
            return LoopbackExchangeFrom(player, port, GameRequest(port, GameFields("10", name, "m")),
                                        std::chrono::seconds(60))
                .Status;
        } catch (const std::exception&) {
            // An exception leaving a poster's thread would end the whole test program, so a
            // missing answer becomes a status that no server sends.
            return 0;
        }
    }

    std::string OperatorList() const {
        // Asks through the second node, as one test stops the first. Both share the database, so
        // the list covers the posts taken by either.
        const CommandRun list = SiteAdmin(Nodes[1]->Settings(), "list 100000");
        EXPECT_EQ(list.ExitCode, 0) << list.Output;
        return list.Output;
    }

    static std::string Player(int block, int number) {
        return "127.0." + std::to_string(block) + "." + std::to_string(number + 1);
    }

    // The order matters: the nodes need Settings and Data when they start, and on destruction the
    // balancer goes first, then the nodes, then their folders.
    Environment Settings = NodeSettings();
    std::array<TempFolder, NodeCount> Data{};
    std::array<std::optional<SiteServer>, NodeCount> Nodes{};
    std::optional<Balancer> Front{};
};

TEST_F(SiteBalancerTest, FiveHundredPostsAreStoredOnceEachAndLimitedPerPlayerPostgreSQL) {
    constexpr int Players = 50;
    constexpr int Posters = 25;
    std::map<std::string, int> statuses;
    std::mutex guard;
    std::vector<std::thread> posters;
    for (int poster = 0; poster < Posters; ++poster) {
        posters.emplace_back([&, poster] {
            // With 50 players and 25 posters each thread serves two, poster 3 for instance players
            // 3 and 28. A player's ten posts thus come one after another from a single thread and
            // just reach the limit.
            for (int player = poster; player < Players; player += Posters) {
                for (int post = 0; post < PostsPerMinute; ++post) {
                    const std::string name = "p" + std::to_string(player) + "-" + std::to_string(post);
                    const int status = Post(Player(1, player), name);
                    // Locked only after the answer has come, so the posts themselves overlap.
                    const std::lock_guard lock(guard);
                    statuses[name] = status;
                }
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }

    const std::string list = OperatorList();
    for (const auto& [name, status] : statuses) {
        EXPECT_EQ(status, 200) << name;
        // Once exactly: 0 would be a lost post, 2 one stored twice.
        EXPECT_EQ(TimesListed(list, name), 1) << name;
    }
    for (const TempFolder& node : Data) {
        std::ifstream log(node.Path() / "server" / "nginx-access.log");
        const std::string served((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(served.find("POST /editare_mesaje.php"), std::string::npos) << "a node was left out";
    }
    const std::string line = ListedLine(list, "p7-3");
    EXPECT_NE(line.find(" " + Player(1, 7) + " "), std::string::npos) << "the sender is not the player: " << line;
    // The eleventh post of player 7, whose first ten were accepted.
    EXPECT_EQ(Post(Player(1, 7), "p7-over"), 429) << "the limit of one player";
    EXPECT_EQ(Post(Player(2, 0), "other-player"), 200) << "another player is held back by the first one's limit";
}

TEST_F(SiteBalancerTest, ANodeStoppedMidBurstLosesNoStoredPostAndTheOtherTakesTheRestPostgreSQL) {
    constexpr int Posters = 20;
    constexpr int StopAfter = 40;
    struct Sent {
        int Status = 0;
        bool AfterTheStop = false;
    };
    std::map<std::string, Sent> sent;
    std::mutex guard;
    std::atomic<int> answered{0};
    std::atomic<bool> stopped{false};
    std::vector<std::thread> posters;
    for (int poster = 0; poster < Posters; ++poster) {
        posters.emplace_back([&, poster] {
            for (int post = 0; post < PostsPerMinute; ++post) {
                const std::string name = "s" + std::to_string(poster) + "-" + std::to_string(post);
                // Each poster keeps its last post until the node is gone: on a
                // busy machine the rest of the burst may all be answered
                // before the stop has ended.
                while (post == PostsPerMinute - 1 && !stopped) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                // Read before sending: a post under way when the node goes down counts as sent
                // before the stop and may fail.
                const bool afterTheStop = stopped;
                const int status = Post(Player(3, poster), name);
                ++answered;
                const std::lock_guard lock(guard);
                sent[name] = {status, afterTheStop};
            }
        });
    }
    // Cannot wait forever on held posts: 20 posters send nine each before holding back, 180 in
    // all, well above 40.
    while (answered < StopAfter) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Nodes[0].reset();
    // Set only once reset() has returned, so a post that sees the flag can no longer count on the
    // first node.
    stopped = true;
    for (std::thread& poster : posters) {
        poster.join();
    }

    const std::string list = OperatorList();
    int late = 0;
    for (const auto& [name, post] : sent) {
        if (post.Status == 200) {
            EXPECT_EQ(TimesListed(list, name), 1) << name << " answered 200";
        } else {
            // Status 0, no answer at all, fails here too: the balancer must still reply when a
            // node drops out.
            EXPECT_GE(post.Status, 500) << name << " failed without a server's reason";
            // The node may have stored the post and stopped before answering, so one entry is
            // allowed; two would mean that it was repeated on the other node.
            EXPECT_LE(TimesListed(list, name), 1) << name << " was sent twice";
        }
        if (post.AfterTheStop) {
            ++late;
            EXPECT_EQ(post.Status, 200) << name << " was sent after the node stopped";
        }
    }
    // Guards against an empty check: 20 posters each held back one post, so at least 20 must have
    // been tested above.
    EXPECT_GE(late, Posters) << "every poster's last post comes after the stop";
}

}  // namespace
}  // namespace brikon
