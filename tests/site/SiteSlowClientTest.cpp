#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteServer.h"
#include "tests/site/TempFolder.h"
#include "tests/support/CaseName.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brikon {
namespace {

using test::CaseName;
using namespace std::chrono_literals;

// A connected loopback socket, closed with this object.
class RawConnection {
public:
    explicit RawConnection(std::uint16_t port) : Socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int noDelay = 1;
        ::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        Connected = ::connect(Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(Socket); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Send(const std::string& bytes) const {
        return Connected &&
               ::send(Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // Everything the server sends until it closes the connection; stops early at the deadline.
    std::string ReadToEnd(std::chrono::steady_clock::time_point deadline, bool& closed) const {
        std::string received;
        closed = false;
        char chunk[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd watched{.fd = Socket, .events = POLLIN, .revents = 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (::poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 1))) <= 0) {
                continue;
            }
            const ssize_t size = ::recv(Socket, chunk, sizeof chunk, 0);
            if (size <= 0) {
                closed = true;
                break;
            }
            received.append(chunk, static_cast<std::size_t>(size));
        }
        return received;
    }

    // Sends the bytes one at a time, a pause between each, until the server closes the connection
    // (true) or the deadline passes (false): a client that keeps sending never stalls for long.
    bool TrickleUntilClosed(const std::string& bytes, std::chrono::steady_clock::time_point deadline) const {
        char chunk[4096];
        for (std::size_t sent = 0; std::chrono::steady_clock::now() < deadline; ++sent) {
            if (!Send(bytes.substr(sent % bytes.size(), 1))) {
                return true;
            }
            pollfd watched{.fd = Socket, .events = POLLIN, .revents = 0};
            if (::poll(&watched, 1, 500) > 0 && ::recv(Socket, chunk, sizeof chunk, 0) <= 0) {
                return true;
            }
        }
        return false;
    }

private:
    int Socket;
    bool Connected = false;
};

constexpr const char* HalfAHead = "GET /best-brikon-game-score.html HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: sl";

struct ServerCase {
    const char* Description{};
    // What scripts/site --server runs.
    const char* Server{};
};

void PrintTo(const ServerCase& row, std::ostream* out) {
    *out << row.Description;
}

const std::vector<ServerCase> ServerCases{
    {"PHP built-in server behind its front", "php"},
    {"nginx with PHP-FPM", "nginx"},
    {"Apache with mod_php", "apache"},
};

class SlowClientTest : public testing::TestWithParam<ServerCase> {
protected:
    TempFolder Data{};
    SiteServer Site{Data.Path(), {.Server = GetParam().Server, .Settings = {{"BRIKON_SITE_POSTS_PER_MINUTE", "0"}}}};
};

// The clients of an attacker who opens connections, sends half a request head and waits: each
// holds a connection, under Apache a whole server process, until the server gives up on it.
TEST_P(SlowClientTest, StalledRequestHeadsTimeOutAndAGamePostIsStillAnswered) {
    constexpr int Stalled = 300;
    std::vector<std::unique_ptr<RawConnection>> stalled;
    for (int i = 0; i < Stalled; ++i) {
        stalled.push_back(std::make_unique<RawConnection>(Site.Port()));
        ASSERT_TRUE(stalled.back()->Send(HalfAHead)) << "connection " << i;
    }

    const HttpAnswer post =
        LoopbackExchange(Site.Port(), GameRequest(Site.Port(), GameFields("10", "beside-stalled", "m")), 30s);

    EXPECT_EQ(post.Status, 200) << post.Body;
    // Far past every shipped limit (10 s at most), short of forever.
    const auto deadline = std::chrono::steady_clock::now() + 40s;
    int open = 0;
    for (const auto& connection : stalled) {
        bool closed = false;
        connection->ReadToEnd(deadline, closed);
        open += closed ? 0 : 1;
    }
    EXPECT_EQ(open, 0) << "stalled connections the server never closed";
}

// A head that keeps coming a byte at a time, never whole: each server has a limit on the whole head
// (the front and nginx 10 s, Apache 1 s and more as bytes come, 8 s at most) besides its limits on
// a pause, which such a client never reaches. It is cut, and before the server's general time-out
// (Apache's Timeout of 20 s, the front's 30 s), which the limit on the head is there to beat.
struct TrickleCase {
    const char* Description{};
    const char* Server{};
    std::chrono::seconds GeneralTimeout{};
};

void PrintTo(const TrickleCase& row, std::ostream* out) {
    *out << row.Description;
}

class TrickledHeadTest : public testing::TestWithParam<TrickleCase> {
protected:
    TempFolder Data{};
    SiteServer Site{Data.Path(), {.Server = GetParam().Server}};
};

TEST_P(TrickledHeadTest, IsCutWithinTheLimitOfAWholeHead) {
    const RawConnection connection(Site.Port());
    ASSERT_TRUE(connection.Send("GET /best-brikon-game-score.html HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Trickle: "));

    EXPECT_TRUE(connection.TrickleUntilClosed("abcdefgh", std::chrono::steady_clock::now() + GetParam().GeneralTimeout))
        << "a head trickled for " << GetParam().GeneralTimeout.count() << " s is still read";
}

INSTANTIATE_TEST_SUITE_P(Servers, TrickledHeadTest,
                         testing::Values(TrickleCase{"PHP built-in server behind its front", "php", 30s},
                                         TrickleCase{"nginx with PHP-FPM", "nginx", 30s},
                                         TrickleCase{"Apache with mod_php", "apache", 20s}),
                         CaseName{});

INSTANTIATE_TEST_SUITE_P(Servers, SlowClientTest, testing::ValuesIn(ServerCases), CaseName{});

// Requests whose bytes arrive in two writes, each as its own TCP segment.
struct SplitCase {
    const char* Description{};
    std::string Request{};
    // Where the second write starts.
    std::size_t Cut{};
    int Status{};
};

void PrintTo(const SplitCase& row, std::ostream* out) {
    *out << row.Description;
}

const std::string PagePath = "GET /best-brikon-game-score.html?page=1 HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
const std::string GamePost = GameRequest(8080, GameFields("10", "split-post", "m"));

const std::vector<SplitCase> SplitCases{
    {"request line split in its method", PagePath, 2, 200},
    {"request line split in its path", PagePath, 10, 200},
    {"request line split in its query", PagePath, 36, 200},
    {"request line split before its line end", PagePath, PagePath.find("\r\n") + 1, 200},
    {"post split in a header name", GamePost, GamePost.find("Content-Length") + 9, 200},
    {"post split between head and body", GamePost, GamePost.find("\r\n\r\n") + 4, 200},
};

// One address asking for pages far faster than anyone reads them, as a looping script does. nginx
// queues what is over its rate (10 a second, up to 64 waiting) and refuses the rest at once.
TEST(NginxPageFloodTest, ReadsPastTheRateOfOneAddressWaitOrAre429AndAPostIsAnswered) {
    constexpr int Reads = 100;
    constexpr int Queued = 64;
    TempFolder data;
    const SiteServer site(data.Path(), {.Server = "nginx", .Settings = {{"BRIKON_SITE_POSTS_PER_MINUTE", "0"}}});
    std::vector<std::unique_ptr<RawConnection>> readers;
    for (int i = 0; i < Reads; ++i) {
        readers.push_back(std::make_unique<RawConnection>(site.Port()));
    }
    // Connected first, then all sent in one go: the reads meet nginx together however long the
    // connections took, so that few come in later, when the rate has let more through.
    for (int i = 0; i < Reads; ++i) {
        ASSERT_TRUE(readers[static_cast<std::size_t>(i)]->Send(PagePath)) << "reader " << i;
    }

    const HttpAnswer post =
        LoopbackExchange(site.Port(), GameRequest(site.Port(), GameFields("10", "beside-readers", "m")), 30s);

    EXPECT_EQ(post.Status, 200) << post.Body;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    int answered = 0;
    int refused = 0;
    for (const auto& reader : readers) {
        bool closed = false;
        const std::string answer = reader->ReadToEnd(deadline, closed);
        const std::string status = answer.substr(0, answer.find("\r\n"));
        if (status.find(" 200 ") != std::string::npos) {
            ++answered;
        } else if (status.find(" 429 ") != std::string::npos) {
            ++refused;
        } else {
            ADD_FAILURE() << "a reader got " << answer.substr(0, 200);
        }
    }
    EXPECT_GE(answered, Queued) << "the queue is served";
    EXPECT_GE(refused, Reads - Queued - 10) << "past the queue, at once";
}

// PHP's built-in server behind the front scripts/site gives it.
class BuiltInServerFront : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Data = std::make_unique<TempFolder>();
        Site =
            std::make_unique<SiteServer>(Data->Path(), SiteSetup{.Settings = {{"BRIKON_SITE_POSTS_PER_MINUTE", "0"}}});
    }
    static void TearDownTestSuite() {
        Site.reset();
        Data.reset();
    }

    static inline std::unique_ptr<TempFolder> Data{};
    static inline std::unique_ptr<SiteServer> Site{};
};

class BuiltInServerFrontTest : public BuiltInServerFront, public testing::WithParamInterface<SplitCase> {};

TEST_P(BuiltInServerFrontTest, ARequestInTwoWritesIsAnswered) {
    const SplitCase& row = GetParam();
    const RawConnection connection(Site->Port());

    ASSERT_TRUE(connection.Send(row.Request.substr(0, row.Cut)));
    // Not a wait for anything: a pause that keeps the two writes apart on the wire.
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(connection.Send(row.Request.substr(row.Cut)));

    bool closed = false;
    const std::string answer = connection.ReadToEnd(std::chrono::steady_clock::now() + 30s, closed);
    EXPECT_TRUE(answer.starts_with("HTTP/1.0 " + std::to_string(row.Status) + " ") ||
                answer.starts_with("HTTP/1.1 " + std::to_string(row.Status) + " "))
        << answer.substr(0, 200);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuiltInServerFrontTest, testing::ValuesIn(SplitCases), CaseName{});

// Heads PHP's server could read otherwise than the front did: refused by the front, whole.
struct RefusedHeadCase {
    const char* Description{};
    std::string Request{};
};

void PrintTo(const RefusedHeadCase& row, std::ostream* out) {
    *out << row.Description;
}

const std::string PostStart = "POST /editare_mesaje.php HTTP/1.0\r\nContent-Type: multipart/form-data; boundary=b\r\n";

const std::vector<RefusedHeadCase> RefusedHeadCases{
    {"a second length, past the limit", PostStart + "Content-Length: 4\r\nContent-Length: 99999999999\r\n\r\n--b\r\n"},
    {"a length that is no number", PostStart + "Content-Length: +99999999999\r\n\r\n--b\r\n"},
    {"a length after a bare line feed", PostStart + "X-Note: a\nContent-Length: 99999999999\r\n\r\n--b\r\n"},
    {"a length behind a blank before its colon", PostStart + "Content-Length : 99999999999\r\n\r\n--b\r\n"},
};

class BuiltInServerRefusedHeadTest : public BuiltInServerFront, public testing::WithParamInterface<RefusedHeadCase> {};

TEST_P(BuiltInServerRefusedHeadTest, IsRefusedByTheFront) {
    const HttpAnswer answer = LoopbackExchange(Site->Port(), GetParam().Request);

    EXPECT_EQ(answer.Status, 400) << answer.Head;
}

INSTANTIATE_TEST_SUITE_P(Cases, BuiltInServerRefusedHeadTest, testing::ValuesIn(RefusedHeadCases), CaseName{});

class BuiltInServerBurstTest : public testing::Test {
protected:
    TempFolder Data{};
    SiteServer Site{Data.Path(), {.Settings = {{"BRIKON_SITE_POSTS_PER_MINUTE", "0"}}}};
};

// PHP's server would set aside memory for the whole announced body and die of it, with every post
// its process was serving.
TEST_F(BuiltInServerBurstTest, ARequestAnnouncingGigabytesCostsNoPostOfABurstItsAnswer) {
    constexpr int Posts = 16;
    const std::uint16_t port = Site.Port();
    // The score book made beforehand, so that the burst meets only the huge request.
    ASSERT_EQ(LoopbackExchange(port, GameRequest(port, GameFields("10", "first", "m"))).Status, 200);
    std::vector<std::future<HttpAnswer>> answers;
    for (int i = 0; i < Posts; ++i) {
        answers.push_back(std::async(std::launch::async, [port, i] {
            return LoopbackExchange(port, GameRequest(port, GameFields("10", "burst-" + std::to_string(i), "m")), 30s);
        }));
    }
    const HttpAnswer huge =
        LoopbackExchange(port,
                         "POST /editare_mesaje.php HTTP/1.0\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                         "Content-Length: 99999999999\r\n\r\n--b\r\n" +
                             std::string(64 * 1024, 'x'),
                         30s);

    EXPECT_EQ(huge.Status, 413) << huge.Body;
    for (int i = 0; i < Posts; ++i) {
        const HttpAnswer answer = answers[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(answer.Status, 200) << "post " << i << ": " << answer.Body;
    }
}

}  // namespace
}  // namespace brikon
