/*
 * Checks which address the site records and counts for a posted game when requests come through a
 * proxy. Each case posts over loopback from a chosen peer address, with or without an
 * X-Forwarded-For header, to nginx or Apache. The first suite then reads the operator's list to
 * see which sender was stored; the second uses the 200 and 429 answers to see whom the rate limit
 * charged. Both get their server from a shared map that starts each one on first use.
 */
#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteAdmin.h"
#include "tests/site/SiteServer.h"
#include "tests/site/TempFolder.h"
#include "tests/support/CaseName.h"

#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brikon {
namespace {

// The peers the sites trust, one named as an address and one as a range of one address; any other
// loopback address plays an untrusted client or a forger.
constexpr const char* TrustedPeer = "127.0.0.2";
constexpr const char* TrustedRangeOfOne = "127.0.0.6";
// Low enough that the third post counted against one sender is already refused.
constexpr int PostsPerMinute = 2;

// nginx and Apache as scripts/site runs them from the shipped files, each trusting one peer; one
// site per server for the whole suite, the cases apart by the names of their entries.
class TrustedProxyTest : public testing::Test {
protected:
    // Starts the site on the first request for that server name and hands the same one to later
    // cases, so entries and post counts carry over between the cases of a suite.
    static SiteServer& Site(const std::string& server) {
        auto& site = Sites[server];
        if (!site) {
            site = std::make_unique<OwnSite>(server);
        }
        return site->Server;
    }
    // gtest calls this after each derived suite, so the limit suite begins with new sites and none
    // of the sender suite's counts.
    static void TearDownTestSuite() { Sites.clear(); }

    // An empty forwardedFor leaves the header out altogether instead of sending it with no value.
    static HttpAnswer PostFrom(SiteServer& site, const std::string& peer, const std::string& forwardedFor,
                               const std::string& name) {
        std::string request = GameRequest(site.Port(), GameFields("10", name, "m"));
        if (!forwardedFor.empty()) {
            request = WithHeader(request, "X-Forwarded-For: " + forwardedFor);
        }
        return LoopbackExchangeFrom(peer, site.Port(), request);
    }

private:
    struct OwnSite {
        explicit OwnSite(const std::string& server)
            : Server(Data.Path(), {.Server = server,
                                   .Settings = {{"BRIKON_SITE_TRUSTED_PROXIES",
                                                 std::string(TrustedPeer) + ", " + TrustedRangeOfOne + "/32 ::1/128"},
                                                {"BRIKON_SITE_POSTS_PER_MINUTE", std::to_string(PostsPerMinute)}}}) {}
        // Must stay declared before Server: the server is built from this path, and reverse
        // destruction removes the folder only after the server is gone.
        TempFolder Data{};
        SiteServer Server;
    };
    static inline std::map<std::string, std::unique_ptr<OwnSite>> Sites{};
};

struct SenderRow {
    const char* Description{};
    const char* Server{};
    const char* Peer{};
    // The header the peer sends, "" for none.
    const char* ForwardedFor{};
    // The sender the operator's list then shows.
    const char* Sender{};
};

void PrintTo(const SenderRow& row, std::ostream* out) {
    *out << row.Description;
}

class TrustedProxySenderTest : public TrustedProxyTest, public testing::WithParamInterface<SenderRow> {};

TEST_P(TrustedProxySenderTest, TheSenderIsThePlayerOnlyWhenTheProxyIsTrusted) {
    const SenderRow& row = GetParam();
    SiteServer& site = Site(row.Server);
    const std::string name = std::string("s-") + row.Server + "-" + row.Sender;

    const HttpAnswer post = PostFrom(site, row.Peer, row.ForwardedFor, name);

    ASSERT_EQ(post.Status, 200) << post.Head << "\n" << site.Log();
    const CommandRun list = SiteAdmin(site.Settings(), "list 500");
    ASSERT_EQ(list.ExitCode, 0) << list.Output;
    const std::string line = ListedLine(list.Output, name);
    // The surrounding spaces matter: the entry's name also ends in the expected address, after a
    // hyphen, so a search for the bare address would match the name and pass whatever sender was
    // stored.
    EXPECT_NE(line.find(" " + std::string(row.Sender) + " "), std::string::npos) << list.Output;
}

// In the rows with two forwarded addresses the last one is expected, as a proxy appends the
// address it saw after whatever the client sent. Keep each Sender distinct per server, so that
// every sender posts once and stays under the limit.
const std::vector<SenderRow> SenderRows{
    {"nginx takes the player from a trusted proxy", "nginx", TrustedPeer, "198.51.100.1", "198.51.100.1"},
    {"nginx ignores a forged header from an untrusted peer", "nginx", "127.0.0.3", "198.51.100.2", "127.0.0.3"},
    {"nginx takes the address the trusted proxy saw, not what the player forged before it", "nginx", TrustedPeer,
     "203.0.113.1, 198.51.100.3", "198.51.100.3"},
    {"nginx keeps the trusted proxy itself when it forwards nothing", "nginx", TrustedPeer, "", TrustedPeer},
    {"nginx takes the player from a proxy trusted as a range of one", "nginx", TrustedRangeOfOne, "198.51.100.7",
     "198.51.100.7"},
    {"Apache takes the player from a proxy trusted as a range of one", "apache", TrustedRangeOfOne, "198.51.100.8",
     "198.51.100.8"},
    {"Apache takes the player from a trusted proxy", "apache", TrustedPeer, "198.51.100.4", "198.51.100.4"},
    {"Apache ignores a forged header from an untrusted peer", "apache", "127.0.0.3", "198.51.100.5", "127.0.0.3"},
    {"Apache takes the address the trusted proxy saw, not what the player forged before it", "apache", TrustedPeer,
     "203.0.113.2, 198.51.100.6", "198.51.100.6"},
    {"Apache keeps the trusted proxy itself when it forwards nothing", "apache", TrustedPeer, "", TrustedPeer},
};
// Descriptions must still differ once reduced to letters and digits, since gtest rejects duplicate
// test names.
INSTANTIATE_TEST_SUITE_P(Servers, TrustedProxySenderTest, testing::ValuesIn(SenderRows), test::CaseName{});

struct ServerRow {
    const char* Description{};
    const char* Server{};
    // Untrusted peers of their own, so that the cases share no count.
    const char* Forger{};
    std::array<const char*, 2> Players{};
};

void PrintTo(const ServerRow& row, std::ostream* out) {
    *out << row.Description;
}

class TrustedProxyLimitTest : public TrustedProxyTest, public testing::WithParamInterface<ServerRow> {};

TEST_P(TrustedProxyLimitTest, TheLimitCountsEachPlayerBehindTheProxyAndAForgerAsItself) {
    const ServerRow& row = GetParam();
    SiteServer& site = Site(row.Server);
    // Each player gets two posts through and a 429 on the third. The second player's first post
    // would already fail if the count were kept for the proxy's own address, which all six posts
    // share.
    for (const char* player : row.Players) {
        for (int post = 0; post < PostsPerMinute; ++post) {
            EXPECT_EQ(PostFrom(site, TrustedPeer, player, "limit-player").Status, 200) << player;
        }
        EXPECT_EQ(PostFrom(site, TrustedPeer, player, "limit-player").Status, 429) << player;
    }

    // A new forged address on every post changes nothing: the forger is counted as itself.
    for (int post = 0; post < PostsPerMinute; ++post) {
        EXPECT_EQ(PostFrom(site, row.Forger, "192.0.2." + std::to_string(post + 1), "limit-forger").Status, 200);
    }
    EXPECT_EQ(PostFrom(site, row.Forger, "192.0.2.99", "limit-forger").Status, 429);
}

const std::vector<ServerRow> ServerRows{
    {"nginx", "nginx", "127.0.0.4", {"198.51.100.20", "198.51.100.21"}},
    {"Apache", "apache", "127.0.0.5", {"198.51.100.22", "198.51.100.23"}},
};
INSTANTIATE_TEST_SUITE_P(Servers, TrustedProxyLimitTest, testing::ValuesIn(ServerRows), test::CaseName{});

}  // namespace
}  // namespace brikon
