#include "post/NameLookup.h"

#include <boost/asio/error.hpp>
#include <boost/asio/io_context.hpp>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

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

DetachedLookup::DetachedLookup(NameLookup lookup, std::string host, std::uint16_t port)
    : State(std::make_shared<Shared>()) {
    try {
        std::thread([state = State, lookup = std::move(lookup), host = std::move(host), port] {
            LookupResult result = lookup(host, port);
            const std::lock_guard guard(state->Lock);
            state->Result = std::move(result);
            state->Done = true;
            state->Finished.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had now: the lookup could not run, which is a passing failure.
        State->Result.Error = asio::error::host_not_found_try_again;
        State->Done = true;
    }
}

std::optional<LookupResult> DetachedLookup::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(State->Lock);
    if (!State->Finished.wait_until(lock, deadline, [this] { return State->Done; })) {
        return std::nullopt;
    }
    return State->Result;
}

}  // namespace brikon
