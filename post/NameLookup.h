#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

namespace brikon {

struct LookupResult {
    boost::system::error_code Error{};
    std::vector<boost::asio::ip::tcp::endpoint> Endpoints{};
};

// Turns the site's host name into IPv4 endpoints, blocking as long as it takes.
// Called on a thread of its own, so it must not touch anything it does not own.
using NameLookup = std::function<LookupResult(const std::string& host, std::uint16_t port)>;

// The system's resolver (getaddrinfo), IPv4 only.
LookupResult SystemNameLookup(const std::string& host, std::uint16_t port);

// How many lookups may be pending at once. A lookup cannot be called off, so
// one that never returns keeps its thread: without a bound, every retry
// against a name server that never answers would leave one more behind.
class LookupQuota {
public:
    static constexpr int DefaultLimit = 4;

    explicit LookupQuota(int limit = DefaultLimit) : Limit(limit) {}

    // The quota every client of the program shares.
    static const std::shared_ptr<LookupQuota>& Shared();

    bool TryTake();
    void Give();
    int Pending() const { return Taken.load(); }

private:
    int Limit{DefaultLimit};
    std::atomic<int> Taken{0};
};

enum class LookupStart {
    Running,         // the lookup runs on its thread
    TooManyPending,  // the quota is used up: the attempt fails as a lookup that ran out of time
    NoThread,        // the system could not start a thread for it
};

// One lookup running on a detached thread of its own. A name lookup cannot be
// called off, and a resolver shared between attempts would queue a new
// attempt behind a hung one and make whoever destroys it wait for the hung
// call to return. Here the caller waits only until its deadline; giving up or
// destroying this object returns at once, and the thread, which holds the only
// other share of the state, frees it when the call finally returns.
class DetachedLookup {
public:
    // Takes one of the quota's lookups until the call returns.
    DetachedLookup(NameLookup lookup, std::string host, std::uint16_t port, std::shared_ptr<LookupQuota> quota);

    LookupStart Started() const { return Start; }
    // The result, or nothing when the deadline passed first or the lookup never started.
    std::optional<LookupResult> WaitUntil(std::chrono::steady_clock::time_point deadline);

private:
    struct Shared;
    std::shared_ptr<Shared> State{};
    LookupStart Start{LookupStart::Running};
};

}  // namespace brikon
