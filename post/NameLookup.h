#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// One lookup running on a detached thread of its own. A name lookup cannot be
// called off, and a resolver shared between attempts would queue a new
// attempt behind a hung one and make whoever destroys it wait for the hung
// call to return. Here the caller waits only until its deadline; giving up or
// destroying this object returns at once, and the thread, which holds the only
// other share of the state, frees it when the call finally returns.
class DetachedLookup {
public:
    DetachedLookup(NameLookup lookup, std::string host, std::uint16_t port);

    // The result, or nothing when the deadline passed first.
    std::optional<LookupResult> WaitUntil(std::chrono::steady_clock::time_point deadline);

private:
    struct Shared;
    std::shared_ptr<Shared> State{};
};

}  // namespace brikon
