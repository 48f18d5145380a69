#include "post/HttpExchange.h"

#include "post/AnswerReader.h"
#include "post/SocketErrorText.h"

#include <algorithm>
#include <array>
#include <optional>

#include <boost/asio/write.hpp>

namespace brikon {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {
// The answer passes through this buffer and is never held as a whole.
constexpr std::size_t ReadBufferSize = 4096;
}  // namespace

// Everything a pending operation touches. Each completion handler holds the
// attempt, so an operation abandoned at a time limit completes later, in a
// later run of the context, without touching anything that is gone.
struct HttpExchange::Attempt {
    explicit Attempt(asio::io_context& io) : Socket(io) {}

    auto Completion(const std::shared_ptr<Attempt>& self) {
        Done = false;
        return [self](const boost::system::error_code& error, auto&&...) {
            self->Error = error;
            self->Done = true;
        };
    }

    tcp::socket Socket;
    std::string Request{};
    std::array<char, ReadBufferSize> Buffer{};
    std::size_t Received{0};
    bool Done{false};
    boost::system::error_code Error{};
    AnswerReader Answer{};
    ExchangeResult Result{};
};

HttpExchange::HttpExchange(ExchangeLimits limits, NameLookup lookup, std::shared_ptr<LookupQuota> lookups)
    : Limits(limits), Lookup(std::move(lookup)), Lookups(std::move(lookups)) {
    // The context's own descriptors (its reactor) are taken now, with the
    // dialog: when descriptors run out later, an attempt then fails with the
    // socket's own error instead of the reactor's.
    const tcp::socket reactorNow(Io);
}

HttpExchange::~HttpExchange() = default;

ExchangeResult HttpExchange::Send(const SiteAddress& address, std::string_view request, const CookieSink& cookies) {
    const auto start = std::chrono::steady_clock::now();
    const Deadline exchangeDeadline = start + Limits.Exchange;
    const Deadline connectDeadline = std::min(start + Limits.Connect, exchangeDeadline);

    auto attempt = std::make_shared<Attempt>(Io);
    attempt->Request = request;
    if (Connect(attempt, address, connectDeadline) && Write(attempt, exchangeDeadline)) {
        ReadAnswer(attempt, exchangeDeadline, cookies);
    }
    // A connection the server asked to keep would never carry a second
    // request: the next attempt opens its own. Closing it now frees the
    // server's slot at once instead of when the dialog goes.
    boost::system::error_code ignored;
    attempt->Socket.close(ignored);
    return std::move(attempt->Result);
}

// Runs handlers until the attempt's operation completes or the deadline
// passes; handlers of attempts abandoned earlier may run on the way.
bool HttpExchange::Await(const Attempt& attempt, Deadline deadline) {
    Io.restart();
    while (!attempt.Done) {
        if (Io.run_one_until(deadline) == 0) {
            break;
        }
    }
    return attempt.Done;
}

bool HttpExchange::Connect(const std::shared_ptr<Attempt>& attempt, const SiteAddress& address, Deadline deadline) {
    DetachedLookup lookup(Lookup, address.Host, address.Port, Lookups);
    if (lookup.Started() == LookupStart::NoThread) {
        attempt->Result.FailureText = NoLookupThreadText();
        return false;
    }
    // Beyond the quota the attempt fails at once, as it would when its own lookup hung.
    const std::optional<LookupResult> found = lookup.WaitUntil(deadline);
    if (!found) {
        attempt->Result.FailureText = TimedOutText();
        return false;
    }
    if (found->Error || found->Endpoints.empty()) {
        attempt->Result.FailureText =
            SocketErrorText(found->Error ? found->Error : boost::system::error_code(asio::error::host_not_found));
        return false;
    }
    // One address after the other, as the range connect would, but keeping
    // the error of the last try: the range connect reports a socket that
    // failed to open as an aborted operation.
    for (const tcp::endpoint& endpoint : found->Endpoints) {
        if (ConnectTo(attempt, endpoint, deadline)) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
    }
    return false;
}

bool HttpExchange::ConnectTo(const std::shared_ptr<Attempt>& attempt, const tcp::endpoint& endpoint,
                             Deadline deadline) {
    boost::system::error_code error;
    attempt->Socket.close(error);
    attempt->Socket.open(endpoint.protocol(), error);
    if (error) {
        attempt->Result.FailureText = SocketErrorText(error);
        return false;
    }
    attempt->Socket.async_connect(endpoint, attempt->Completion(attempt));
    return Finished(*attempt, deadline);
}

bool HttpExchange::Write(const std::shared_ptr<Attempt>& attempt, Deadline deadline) {
    asio::async_write(attempt->Socket, asio::buffer(attempt->Request), attempt->Completion(attempt));
    return Finished(*attempt, deadline);
}

// Waits for the operation just started; a time-out or a socket error becomes
// the attempt's failure text.
bool HttpExchange::Finished(Attempt& attempt, Deadline deadline) {
    if (!Await(attempt, deadline)) {
        attempt.Result.FailureText = TimedOutText();
        return false;
    }
    if (attempt.Error) {
        attempt.Result.FailureText = SocketErrorText(attempt.Error);
        return false;
    }
    return true;
}

void HttpExchange::ReadAnswer(const std::shared_ptr<Attempt>& attempt, Deadline deadline, const CookieSink& cookies) {
    AnswerReader& answer = attempt->Answer;
    const auto handOverCookies = [&] {
        if (cookies && !answer.SetCookies().empty()) {
            cookies(answer.TakeSetCookies());
        }
    };
    while (!answer.Finished()) {
        attempt->Socket.async_read_some(asio::buffer(attempt->Buffer),
                                        [attempt, done = attempt->Completion(attempt)](
                                            const boost::system::error_code& error, std::size_t received) {
                                            attempt->Received = received;
                                            done(error);
                                        });
        const bool completed = Await(*attempt, deadline);
        if (completed && attempt->Error == asio::error::eof) {
            answer.FeedEnd();
        } else if (completed && !attempt->Error) {
            answer.Feed(std::string_view(attempt->Buffer.data(), attempt->Received));
            handOverCookies();
        } else {
            // A refused answer stays refused whatever becomes of its body.
            attempt->Result.FailureText = answer.RefusalDecided() ? answer.StatusLine()
                                          : completed             ? SocketErrorText(attempt->Error)
                                                                  : TimedOutText();
            return;
        }
    }
    // The cookies of the last piece were remembered within the limit too.
    if (std::chrono::steady_clock::now() > deadline) {
        attempt->Result.FailureText = answer.RefusalDecided() ? answer.StatusLine() : TimedOutText();
        return;
    }
    attempt->Result.Accepted = answer.Verdict() == AnswerVerdict::Accepted;
    attempt->Result.FailureText = answer.FailureText();
}

}  // namespace brikon
