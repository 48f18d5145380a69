#include "post/NameLookup.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <boost/asio/error.hpp>
#include <boost/asio/io_context.hpp>

namespace brikon {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

LookupResult SystemNameLookup(const std::string& host, std::uint16_t port) {
    // The synchronous resolve calls getaddrinfo on this very thread; the
    // context only lends the resolver its executor and starts no thread.
    // No address_configured flag: with it, a machine whose only IPv4 address
    // is the loopback one could not find "localhost".
    asio::io_context io;
    tcp::resolver resolver(io);
    LookupResult result;
    const auto found =
        resolver.resolve(tcp::v4(), host, std::to_string(port), tcp::resolver::numeric_service, result.Error);
    for (const auto& entry : found) {
        result.Endpoints.push_back(entry.endpoint());
    }
    return result;
}

struct DetachedLookup::Shared {
    std::mutex Lock{};
    std::condition_variable Finished{};
    bool Done{false};
    LookupResult Result{};
};

const std::shared_ptr<LookupQuota>& LookupQuota::Shared() {
    static const auto quota = std::make_shared<LookupQuota>();
    return quota;
}

bool LookupQuota::TryTake() {
    int taken = Taken.load();
    do {
        if (taken >= Limit) {
            return false;
        }
    } while (!Taken.compare_exchange_weak(taken, taken + 1));
    return true;
}

void LookupQuota::Give() {
    Taken.fetch_sub(1);
}

DetachedLookup::DetachedLookup(NameLookup lookup, std::string host, std::uint16_t port,
                               std::shared_ptr<LookupQuota> quota)
    : State(std::make_shared<Shared>()) {
    if (!quota->TryTake()) {
        Start = LookupStart::TooManyPending;
        return;
    }
    try {
        std::thread([state = State, quota, lookup = std::move(lookup), host = std::move(host), port] {
            LookupResult result = lookup(host, port);
            // The place is free again before anyone sees the result.
            quota->Give();
            const std::lock_guard guard(state->Lock);
            state->Result = std::move(result);
            state->Done = true;
            state->Finished.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        quota->Give();
        Start = LookupStart::NoThread;
    }
}

std::optional<LookupResult> DetachedLookup::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    if (Start != LookupStart::Running) {
        return std::nullopt;
    }
    std::unique_lock lock(State->Lock);
    if (!State->Finished.wait_until(lock, deadline, [this] { return State->Done; })) {
        return std::nullopt;
    }
    return State->Result;
}

}  // namespace brikon
