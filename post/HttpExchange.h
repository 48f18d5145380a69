#pragma once

#include "post/NameLookup.h"
#include "post/SiteAddress.h"
#include "post/SocketStart.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace brikon {

// Beyond either limit the post fails as a timed-out connection.
struct ExchangeLimits {
    std::chrono::milliseconds Connect{std::chrono::seconds(10)};   // name lookup and connection
    std::chrono::milliseconds Exchange{std::chrono::seconds(30)};  // the whole post, from lookup to answer
};

struct ExchangeResult {
    bool Accepted{false};
    std::string FailureText{};  // Windows-1252 bytes; empty when accepted
};

// Takes the values of Set-Cookie headers as they arrive, also those of an
// answer that fails; its time counts within the exchange's limit.
using CookieSink = std::function<void(std::vector<std::string> setCookieValues)>;

// Sends prepared request bytes to the site and reads the answer, on the
// calling thread (each name lookup on one of its own), within the time
// limits. Every attempt opens a connection of its own and closes it once the
// answer is read, whatever the answer asked.
class HttpExchange {
public:
    explicit HttpExchange(ExchangeLimits limits = {}, NameLookup lookup = SystemNameLookup,
                          std::shared_ptr<LookupQuota> lookups = LookupQuota::Shared());
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    ExchangeResult Send(const SiteAddress& address, std::string_view request, const CookieSink& cookies = {});

private:
    struct Attempt;
    using Deadline = std::chrono::steady_clock::time_point;

    bool Await(const Attempt& attempt, Deadline deadline);
    bool Connect(const std::shared_ptr<Attempt>& attempt, const SiteAddress& address, Deadline deadline);
    bool ConnectTo(const std::shared_ptr<Attempt>& attempt, const boost::asio::ip::tcp::endpoint& endpoint,
                   Deadline deadline);
    bool Write(const std::shared_ptr<Attempt>& attempt, Deadline deadline);
    bool Finished(Attempt& attempt, Deadline deadline);
    void ReadAnswer(const std::shared_ptr<Attempt>& attempt, Deadline deadline, const CookieSink& cookies);

    ExchangeLimits Limits{};
    NameLookup Lookup{};
    std::shared_ptr<LookupQuota> Lookups{};
    SocketsStarted Sockets{};
    boost::asio::io_context Io{};
};

}  // namespace brikon
