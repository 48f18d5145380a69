#include "post/ScoreClient.h"
#include "post/SocketErrorText.h"
#include "tests/support/CaseName.h"
#include "tests/support/LocalTime.h"
#include "tests/support/LoopbackPorts.h"
#include "tests/support/ScriptedServer.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <boost/asio/error.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace brikon {
namespace {

using namespace std::string_literals;
using test::AfterRequest;
using test::ScriptedServer;
using test::ServerTurn;

// For posts meant to run out of time: nothing answers them within any limit, so
// the verdict is the same on a busy machine.
constexpr ExchangeLimits ShortLimits{std::chrono::milliseconds(300), std::chrono::milliseconds(300)};
// Room for anything on loopback to finish, however busy the machine: every
// post whose verdict needs it to end in time has these.
constexpr ExchangeLimits TestLimits{std::chrono::seconds(5), std::chrono::seconds(5)};

const auto FixedMoment = test::LocalTime(2025, 12, 14, 17, 18, 5, 123);

std::chrono::system_clock::time_point FixedClock() {
    return FixedMoment;
}

const std::string Ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// The error text of a post, or "" when it succeeded.
std::string Outcome(ScoreClient& client) {
    try {
        client.Post(u"8500", u"Ana", u"Hi");
        return {};
    } catch (const SubmissionError& error) {
        return error.what();
    }
}

std::string HeaderValue(const std::string& request, const std::string& name) {
    const auto at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + name.size() + 4;
    return request.substr(start, request.find("\r\n", start) - start);
}

TEST(ScoreClient, TheServerReceivesExactlyTheBuiltRequest) {
    ScriptedServer server({{Ok}});
    ScoreClient client(server.SiteHost(), TestLimits, FixedClock);
    client.Post(u"8500", u"Jos\u00e9", u"line one\nline two");

    const std::string received = server.Connections().at(0).Request;
    EXPECT_EQ(received,
              BuildScoreRequest(server.SiteHost(), {u"8500", u"Jos\u00e9", u"line one\nline two"}, FixedMoment).Bytes);
    EXPECT_NE(received.find("name=\"nume\"\r\n\r\nJos\xE9\r\n"s), std::string::npos);
    EXPECT_NE(received.find("name=\"mesaj\"\r\n\r\nline one\r\nline two\r\n"), std::string::npos);
}

TEST(ScoreClient, ScoreOfFourDigitsNameOfThreeMessageOfTwoSend351Bytes) {
    ScriptedServer server({{Ok}});
    ScoreClient client(server.SiteHost(), TestLimits);
    client.Post(u"8500", u"Ana", u"Hi");

    const std::string received = server.Connections().at(0).Request;
    EXPECT_EQ(HeaderValue(received, "Content-Length"), "351");
    EXPECT_EQ(received.size() - (received.find("\r\n\r\n") + 4), 351u);
}

// The name lookup as the test holds it: the first `heldCalls` calls wait until
// the test lets go (or the holder goes) and then find nothing; later calls
// ask the system.
class HeldLookup {
public:
    explicit HeldLookup(int heldCalls = std::numeric_limits<int>::max()) : Held(heldCalls) {}
    ~HeldLookup() { Release(); }
    HeldLookup(const HeldLookup&) = delete;
    HeldLookup& operator=(const HeldLookup&) = delete;

    NameLookup Lookup() const {
        return [gate = Gate, held = Held](const std::string& host, std::uint16_t port) {
            std::unique_lock lock(gate->Lock);
            if (gate->Calls++ >= held) {
                lock.unlock();
                return SystemNameLookup(host, port);
            }
            gate->Opened.wait(lock, [&] { return gate->Open; });
            return LookupResult{boost::asio::error::host_not_found, {}};
        };
    }

    void Release() {
        const std::lock_guard guard(Gate->Lock);
        Gate->Open = true;
        Gate->Opened.notify_all();
    }

    int Calls() const {
        const std::lock_guard guard(Gate->Lock);
        return Gate->Calls;
    }

private:
    struct State {
        std::mutex Lock{};
        std::condition_variable Opened{};
        bool Open{false};
        int Calls{0};
    };
    std::shared_ptr<State> Gate{std::make_shared<State>()};
    int Held{0};
};

#if defined(_WIN32)
class NoFreeDescriptors {};
constexpr bool DescriptorsCanRunOut = false;
constexpr const char* DescriptorsStayReason = "Windows has no limit on a process's sockets that a test could lower";
#else
// While it lives, the process cannot open one more file descriptor. The
// limit bounds the numbers of new descriptors, so at nought it refuses every
// one, whichever numbers other threads (the sanitizers' among them) free
// meanwhile; a limit at the lowest free number let the post take one freed
// after it was set.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        getrlimit(RLIMIT_NOFILE, &Saved);
        rlimit lowered = Saved;
        lowered.rlim_cur = 0;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &Saved); }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    rlimit Saved{};
};

#if defined(__SANITIZE_ADDRESS__)
// UndefinedBehaviorSanitizer's check of a virtual call tests whether memory
// is readable through a pipe of its own, which a process without a free
// descriptor cannot open.
constexpr bool DescriptorsCanRunOut = false;
#else
constexpr bool DescriptorsCanRunOut = true;
#endif
constexpr const char* DescriptorsStayReason = "the sanitizers need free descriptors of their own";
#endif

// What else stands in the post's way besides the server's answer.
enum class Hindrance { None, LookupNeverReturns, NoFreeDescriptors };

struct OutcomeCase {
    const char* Description{};
    std::string Answer{};
    AfterRequest Then{AfterRequest::AnswerAndClose};
    std::string Error{};  // "" for an accepted post
    Hindrance Also{Hindrance::None};
    // What Wine may report instead: its sockets at times see a reset as an
    // orderly close, more often on a busy machine. Windows itself reports the
    // reset.
    std::string OrUnderWine{};
};

void PrintTo(const OutcomeCase& value, std::ostream* out) {
    *out << value.Description;
}

class PostOutcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(PostOutcome, FollowsTheAnswer) {
    const OutcomeCase& outcomeCase = GetParam();
    if (outcomeCase.Also == Hindrance::NoFreeDescriptors && !DescriptorsCanRunOut) {
        GTEST_SKIP() << DescriptorsStayReason;
    }
    ScriptedServer server({{outcomeCase.Answer, outcomeCase.Then}});
    HeldLookup hung;
    const bool lookupHangs = outcomeCase.Also == Hindrance::LookupNeverReturns;
    ScoreClient client(
        server.SiteHost(), lookupHangs ? ShortLimits : TestLimits, [] { return std::chrono::system_clock::now(); },
        lookupHangs ? hung.Lookup() : NameLookup(SystemNameLookup));
    std::optional<NoFreeDescriptors> noDescriptors;
    if (outcomeCase.Also == Hindrance::NoFreeDescriptors) {
        noDescriptors.emplace();
    }
    const std::string outcome = Outcome(client);
#if defined(_WIN32)
    if (!outcomeCase.OrUnderWine.empty() && outcome == outcomeCase.OrUnderWine) {
        return;
    }
#endif
    EXPECT_EQ(outcome, outcomeCase.Error) << outcomeCase.Description;
}

INSTANTIATE_TEST_SUITE_P(
    ScoreClient, PostOutcome,
    testing::Values(
        OutcomeCase{"200 with Content-Length", Ok},
        OutcomeCase{"200 ending at close", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nthanks"},
        OutcomeCase{"200 chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
                    AfterRequest::AnswerAndHoldOpen},
        OutcomeCase{"204 without a body", "HTTP/1.1 204 No Content\r\n\r\n", AfterRequest::AnswerAndHoldOpen},
        OutcomeCase{"100 then 200", "HTTP/1.1 100 Continue\r\n\r\n" + Ok, AfterRequest::AnswerAndHoldOpen},
        OutcomeCase{"302 with Location", "HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\n\r\n",
                    AfterRequest::AnswerAndHoldOpen, "HTTP/1.1 302 Found"},
        OutcomeCase{"200 with Location", "HTTP/1.1 200 OK\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n",
                    AfterRequest::AnswerAndHoldOpen, "HTTP/1.1 200 OK"},
        OutcomeCase{"404", "HTTP/1.1 404 Not Found\r\nContent-Length: 5\r\n\r\nnope!", AfterRequest::AnswerAndClose,
                    "HTTP/1.1 404 Not Found"},
        OutcomeCase{"non-numeric status code", "HTTP/1.1 OK200 Fine\r\n\r\n", AfterRequest::AnswerAndClose,
                    "HTTP/1.1 OK200 Fine"},
        OutcomeCase{"status line in Windows-1252", "HTTP/1.1 503 Indisponible \xE0 pr\xE9sent\r\n\r\n"s,
                    AfterRequest::AnswerAndClose, "HTTP/1.1 503 Indisponible \u00e0 pr\u00e9sent"},
        OutcomeCase{"closed before a status line", "", AfterRequest::AnswerAndClose, "Connection Closed Gracefully."},
        OutcomeCase{"reset by peer", "", AfterRequest::Reset, "Socket Error # 10054\r\nConnection reset by peer.",
                    Hindrance::None, "Connection Closed Gracefully."},
        OutcomeCase{"reset inside a 200 body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc", AfterRequest::Reset,
                    "Socket Error # 10054\r\nConnection reset by peer.", Hindrance::None,
                    "Connection Closed Gracefully."},
        OutcomeCase{"200 identity-coded with Content-Length, left open",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\nContent-Length: 2\r\n\r\nok",
                    AfterRequest::AnswerAndHoldOpen},
        OutcomeCase{"200 gzip-coded with Content-Length, left open",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nContent-Length: 2\r\n\r\nok",
                    AfterRequest::AnswerAndHoldOpen},
        OutcomeCase{"a name lookup that never returns", Ok, AfterRequest::AnswerAndClose,
                    "Socket Error # 10060\r\nConnection timed out.", Hindrance::LookupNeverReturns},
        OutcomeCase{"no file descriptor left", Ok, AfterRequest::AnswerAndClose,
                    "Socket Error # 10024\r\nToo many open files.", Hindrance::NoFreeDescriptors}),
    test::CaseName());

TEST(ScoreClient, ACookieFromAFailedAnswerGoesBackWithANewBoundary) {
    ScriptedServer server({
        {"HTTP/1.1 500 Busy\r\nSet-Cookie: session=abc; Path=/\r\nSet-Cookie: other=1; Path=/elsewhere\r\n"
         "Content-Length: 0\r\n\r\n"},
        {"HTTP/1.1 200 OK\r\nSet-Cookie: theme=dark\r\nContent-Length: 0\r\n\r\n"},
        {Ok},
    });
    ScoreClient client(server.SiteHost(), TestLimits, FixedClock);
    EXPECT_EQ(Outcome(client), "HTTP/1.1 500 Busy");
    EXPECT_EQ(Outcome(client), "");
    EXPECT_EQ(Outcome(client), "");

    const auto connections = server.Connections();
    EXPECT_EQ(HeaderValue(connections.at(0).Request, "Cookie"), "");
    EXPECT_EQ(HeaderValue(connections.at(1).Request, "Cookie"), "session=abc");
    EXPECT_EQ(HeaderValue(connections.at(2).Request, "Cookie"), "session=abc; theme=dark");
    // The clock stands still, yet every attempt has a boundary of its own.
    EXPECT_EQ(HeaderValue(connections.at(0).Request, "Content-Type"),
              "multipart/form-data; boundary=--------121425171805123");
    EXPECT_EQ(HeaderValue(connections.at(1).Request, "Content-Type"),
              "multipart/form-data; boundary=--------121425171805124");
}

// The client lives on, as its dialog does, and each connection still ends with
// its answer, also one the server offered to keep; the next attempt opens its own.
TEST(ScoreClient, ClosesEachConnectionOnceItsAnswerIsRead) {
    const std::string keepAlive = "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Length: 0\r\n\r\n";
    ScriptedServer server({{keepAlive, AfterRequest::AnswerAndHoldOpen}, {Ok, AfterRequest::AnswerAndHoldOpen}});
    ScoreClient client(server.SiteHost(), TestLimits);
    EXPECT_EQ(Outcome(client), "");
    EXPECT_TRUE(server.WaitForClientClose(0));
    EXPECT_EQ(Outcome(client), "");
    EXPECT_FALSE(server.Connections().at(1).Request.empty());
    EXPECT_TRUE(server.WaitForClientClose(1));
}

TEST(ScoreClient, ARetryAfterAHungLookupLooksUpAnewAndSucceeds) {
    ScriptedServer server({{Ok}});
    HeldLookup firstHangs(1);
    ScoreClient client(
        server.SiteHost(), TestLimits, [] { return std::chrono::system_clock::now(); }, firstHangs.Lookup());
    EXPECT_EQ(Outcome(client), "Socket Error # 10060\r\nConnection timed out.");
    // The first lookup still hangs: a retry queued behind it would time out too.
    EXPECT_EQ(Outcome(client), "");
    EXPECT_EQ(server.Connections().size(), 1u);
}

TEST(ScoreClient, DestroyingTheClientDoesNotWaitForHungLookups) {
    HeldLookup hung;
    auto client = std::make_unique<ScoreClient>(
        "brikon.test", ShortLimits, [] { return std::chrono::system_clock::now(); }, hung.Lookup());
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(Outcome(*client), "Socket Error # 10060\r\nConnection timed out.");
    }
    // The lookups hang until the test lets them go, which it does only after
    // the destruction returned or the bound passed: a destructor that waited
    // for them would return only then.
    std::promise<void> destroyed;
    std::thread destroyer([&] {
        client.reset();
        destroyed.set_value();
    });
    const bool returnedWhileHung =
        destroyed.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    hung.Release();
    destroyer.join();
    EXPECT_TRUE(returnedWhileHung);
}

TEST(ScoreClient, ARefusedConnection) {
    ScoreClient client("127.0.0.1:" + std::to_string(test::FreePort()), TestLimits);
    EXPECT_EQ(Outcome(client), "Socket Error # 10061\r\nConnection refused.");
}

TEST(ScoreClient, ANameThatResolvesNowhere) {
    ScoreClient client("brikon-test.invalid", {std::chrono::seconds(2), std::chrono::seconds(2)});
    // Without a reachable name server the lookup may fail as "try again" or run out of time.
    EXPECT_THAT(Outcome(client), testing::AnyOf("Socket Error # 11001\r\nHost not found.", "Socket Error # 11002\r\n",
                                                "Socket Error # 10060\r\nConnection timed out."));
}

struct TimeLimitCase {
    const char* Description{};
    std::string Answer{};
    AfterRequest Then{};
};

void PrintTo(const TimeLimitCase& value, std::ostream* out) {
    *out << value.Description;
}

class TimeLimit : public testing::TestWithParam<TimeLimitCase> {};

TEST_P(TimeLimit, EndsThePostAsATimedOutConnection) {
    ScriptedServer server({{GetParam().Answer, GetParam().Then}});
    ScoreClient client(server.SiteHost(), ShortLimits);
    EXPECT_EQ(Outcome(client), "Socket Error # 10060\r\nConnection timed out.") << GetParam().Description;
    EXPECT_TRUE(server.WaitForClientClose(0));
}

INSTANTIATE_TEST_SUITE_P(
    ScoreClient, TimeLimit,
    testing::Values(TimeLimitCase{"no answer at all", "", AfterRequest::AnswerAndHoldOpen},
                    TimeLimitCase{"headers that never end", "HTTP/1.1 200 OK\r\nX-Slow: yes\r\n",
                                  AfterRequest::AnswerAndHoldOpen},
                    TimeLimitCase{"an endless body", "HTTP/1.1 200 OK\r\n\r\n", AfterRequest::EndlessBody},
                    TimeLimitCase{"a Content-Length never reached", "HTTP/1.1 200 OK\r\nContent-Length: 999\r\n\r\nab",
                                  AfterRequest::AnswerAndHoldOpen}),
    test::CaseName());

TEST(ScoreClient, ARefusedAnswerWhoseBodyNeverEndsStillShowsItsStatusLine) {
    ScriptedServer server({{"HTTP/1.1 404 Not Found\r\n\r\n", AfterRequest::EndlessBody}});
    // The head must come within the limit; the body then runs it out.
    ScoreClient client(server.SiteHost(), TestLimits);
    EXPECT_EQ(Outcome(client), "HTTP/1.1 404 Not Found");
}

// A clock the test sets: every reading during one post is the same.
class SetClock {
public:
    BoundaryClock Clock() const {
        return [reading = Reading] { return *reading; };
    }
    void Set(std::chrono::system_clock::time_point moment) { *Reading = moment; }

private:
    std::shared_ptr<std::chrono::system_clock::time_point> Reading{
        std::make_shared<std::chrono::system_clock::time_point>()};
};

struct BoundaryCase {
    const char* Description{};
    std::chrono::microseconds Second{};  // the clock at the second attempt, from the first one's
    const char* SecondDigits{};          // of the second boundary; the third, at the same reading, is one on
    const char* ThirdDigits{};
};

void PrintTo(const BoundaryCase& value, std::ostream* out) {
    *out << value.Description;
}

class AttemptBoundary : public testing::TestWithParam<BoundaryCase> {};

// The first attempt is 0.3 ms into the millisecond that FixedMoment shows as 123.
TEST_P(AttemptBoundary, EveryAttemptOfOneClientHasItsOwn) {
    ScriptedServer server({{Ok}, {Ok}, {Ok}});
    SetClock clock;
    ScoreClient client(server.SiteHost(), TestLimits, clock.Clock());
    const auto first = FixedMoment + std::chrono::microseconds(300);
    for (const auto reading : {first, first + GetParam().Second, first + GetParam().Second}) {
        clock.Set(reading);
        EXPECT_EQ(Outcome(client), "");
    }
    const auto connections = server.Connections();
    const std::string contentType = "multipart/form-data; boundary=--------";
    EXPECT_EQ(HeaderValue(connections.at(0).Request, "Content-Type"), contentType + "121425171805123");
    EXPECT_EQ(HeaderValue(connections.at(1).Request, "Content-Type"), contentType + GetParam().SecondDigits);
    EXPECT_EQ(HeaderValue(connections.at(2).Request, "Content-Type"), contentType + GetParam().ThirdDigits);
}

INSTANTIATE_TEST_SUITE_P(
    ScoreClient, AttemptBoundary,
    testing::Values(
        BoundaryCase{"a later reading in the same millisecond", std::chrono::microseconds(400), "121425171805124",
                     "121425171805125"},
        BoundaryCase{"the same reading", std::chrono::microseconds(0), "121425171805124", "121425171805125"},
        BoundaryCase{"a reading a few milliseconds back", std::chrono::milliseconds(-5), "121425171805124",
                     "121425171805125"},
        BoundaryCase{"a reading an hour back", std::chrono::hours(-1), "121425171805124", "121425171805125"},
        BoundaryCase{"a reading in the next millisecond", std::chrono::microseconds(800), "121425171805124",
                     "121425171805125"},
        BoundaryCase{"a reading a second on", std::chrono::seconds(1), "121425171806123", "121425171806124"}),
    test::CaseName());

TEST(ScoreClient, ACookieHoldingABareCrNeverReachesTheNextRequest) {
    ScriptedServer server({
        {"HTTP/1.1 500 Busy\r\nSet-Cookie: a=b\rX-Forwarded-For: 6.6.6.6\r\nSet-Cookie: ok=1\r\n"
         "Set-Cookie: nul=a\0b\r\nContent-Length: 0\r\n\r\n"s},
        {Ok},
    });
    ScoreClient client(server.SiteHost(), TestLimits, FixedClock);
    EXPECT_EQ(Outcome(client), "HTTP/1.1 500 Busy");
    EXPECT_EQ(Outcome(client), "");

    const std::string request = server.Connections().at(1).Request;
    const std::string head = request.substr(0, request.find("\r\n\r\n") + 2);
    EXPECT_EQ(HeaderValue(head, "Cookie"), "ok=1");
    // Every line of the head is one of the request's own and ends in CR LF.
    std::size_t lines = 0;
    for (std::size_t at = 0; at < head.size(); at = head.find("\r\n", at) + 2, ++lines) {
        const std::string line = head.substr(at, head.find("\r\n", at) - at);
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F;
        })) << line;
    }
    EXPECT_EQ(lines, 9u);
}

TEST(ScoreClient, AnAnswerAfterTheConnectLimitButWithinTheWholePostIsAccepted) {
    // The connection is made well within its limit; the answer comes after it,
    // counted from the request's arrival, and well within the whole post's.
    constexpr ExchangeLimits apart{TestLimits.Connect, 3 * TestLimits.Connect};
    ScriptedServer server({{Ok, AfterRequest::AnswerAndClose, apart.Connect}});
    ScoreClient client(server.SiteHost(), apart);
    EXPECT_EQ(Outcome(client), "");
}

// Polls within a generous bound; true once `condition` holds.
template <typename Condition>
bool Eventually(Condition condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(HttpExchange, LookupsBeyondTheQuotaFailAtOnceAsTimedOut) {
    HeldLookup hung;
    const auto quota = std::make_shared<LookupQuota>();
    HttpExchange exchange(ShortLimits, hung.Lookup(), quota);
    const SiteAddress site = ParseSiteHost("brikon.test");
    for (int attempt = 0; attempt <= LookupQuota::DefaultLimit; ++attempt) {
        EXPECT_EQ(exchange.Send(site, "request").FailureText, TimedOutText()) << "attempt " << attempt;
    }
    // The attempt beyond the quota did not look anything up. The lookups of
    // the others run on their own threads, which a busy machine may start late.
    ASSERT_TRUE(Eventually([&] { return hung.Calls() >= LookupQuota::DefaultLimit; }));
    EXPECT_EQ(hung.Calls(), LookupQuota::DefaultLimit);
    EXPECT_EQ(quota->Pending(), LookupQuota::DefaultLimit);

    // Lookups that return give their places back, to any exchange that shares the quota.
    hung.Release();
    ASSERT_TRUE(Eventually([&] { return quota->Pending() == 0; }));
    HttpExchange later(TestLimits, hung.Lookup(), quota);
    EXPECT_EQ(later.Send(site, "request").FailureText, "Socket Error # 11001\r\nHost not found.");
    EXPECT_EQ(hung.Calls(), LookupQuota::DefaultLimit + 1);
}

TEST(HttpExchange, RememberingCookiesCountsWithinTheTimeLimit) {
    ScriptedServer server({{"HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nContent-Length: 0\r\n\r\n"}});
    HttpExchange exchange(TestLimits);
    std::vector<std::string> remembered;
    const ExchangeResult result = exchange.Send(
        ParseSiteHost(server.SiteHost()), "POST / HTTP/1.0\r\n\r\n", [&](std::vector<std::string> values) {
            // A jar that takes longer than the whole post may: the
            // post began before this call, so its time is up after.
            std::this_thread::sleep_for(TestLimits.Exchange + std::chrono::milliseconds(1));
            remembered = std::move(values);
        });
    EXPECT_EQ(remembered, std::vector<std::string>{"a=1"});
    EXPECT_FALSE(result.Accepted);
    EXPECT_EQ(result.FailureText, TimedOutText());
}

#if !defined(_WIN32)
// For the rest of this process no thread can be started: it runs as a user
// that may have no more processes than it has (root may always start more).
void ForbidNewThreads() {
    constexpr uid_t Nobody = 65534;
    if (getuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
        std::_Exit(2);
    }
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_NPROC, &none) != 0) {
        std::_Exit(3);
    }
}

#endif

TEST(HttpExchangeDeathTest, ALookupWithoutAThreadSaysSoInItsOwnWords) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no limit on a process's threads that a test could lower";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ForbidNewThreads();
            HttpExchange exchange(
                TestLimits, [](const std::string&, std::uint16_t) { return LookupResult{}; },
                std::make_shared<LookupQuota>());
            const std::string text = exchange.Send(ParseSiteHost("brikon.test"), "request").FailureText;
            std::fputs(text.c_str(), stderr);
            std::_Exit(text == NoLookupThreadText() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "could not start a thread");
#endif
}

TEST(ScoreClient, AddressesOfTheSite) {
    EXPECT_EQ(ScorePostUrl("example.org"), "http://example.org/editare_mesaje.php");
    EXPECT_EQ(BestScoresUrl("localhost:8080"), "http://localhost:8080/best-brikon-game-score.html");
    const SiteAddress withPort = ParseSiteHost("localhost:8080");
    EXPECT_EQ(withPort.Host, "localhost");
    EXPECT_EQ(withPort.Port, 8080);
    const SiteAddress plain = ParseSiteHost("example.org");
    EXPECT_EQ(plain.Host, "example.org");
    EXPECT_EQ(plain.Port, 80);
}

}  // namespace
}  // namespace brikon
