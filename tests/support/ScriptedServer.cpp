/*
 * One coroutine on the server's own thread plays the turns one after another: it accepts a
 * connection, reads and records a whole request, then acts on it. Waiting for the client and
 * sending an endless body have no normal end; the system_error raised when the client goes away
 * leaves them, and the session turns it into ClientClosed. The test's thread looks at the results
 * meanwhile, so Lock guards Received on both sides.
 */
#include "tests/support/ScriptedServer.h"

#include <chrono>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

namespace brikon::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;

namespace {

constexpr auto ServerLifetime = std::chrono::seconds(20);
constexpr auto ClosePollStep = std::chrono::milliseconds(10);
constexpr auto CloseWaitLimit = std::chrono::seconds(5);
constexpr auto AcceptRetryPause = std::chrono::milliseconds(10);

// Finds the header only in this exact spelling; without it the request counts as having no body.
std::size_t ContentLength(const std::string& head) {
    constexpr std::string_view name = "Content-Length: ";
    const auto at = head.find(name);
    if (at == std::string::npos) {
        return 0;
    }
    return std::stoul(head.substr(at + name.size()));
}

// The first read may bring part of the body along with the head, so only the rest is asked for.
// With a head of 120 bytes, a length of 30 and 130 bytes already read, the total is 150 and 20
// more are read.
awaitable<std::string> ReadRequest(tcp::socket& socket) {
    std::string request;
    const std::size_t headSize =
        co_await asio::async_read_until(socket, asio::dynamic_buffer(request), "\r\n\r\n", use_awaitable);
    const std::size_t total = headSize + ContentLength(request.substr(0, headSize));
    if (request.size() < total) {
        co_await asio::async_read(socket, asio::dynamic_buffer(request), asio::transfer_exactly(total - request.size()),
                                  use_awaitable);
    }
    co_return request;
}

// Throws away whatever still arrives; the client's close ends the loop as an exception, end of
// file included.
awaitable<void> WaitForPeerClose(tcp::socket& socket) {
    std::array<char, 256> sink{};
    for (;;) {
        co_await socket.async_read_some(asio::buffer(sink), use_awaitable);
    }
}

awaitable<void> SendForever(tcp::socket& socket) {
    const std::string chunk(4096, 'x');
    for (;;) {
        co_await asio::async_write(socket, asio::buffer(chunk), use_awaitable);
    }
}

}  // namespace

// The turns are taken by value, so they live in the coroutine's frame for as long as Act refers to
// them.
struct ServerSession {
    static awaitable<void> Run(ScriptedServer& server, std::vector<ServerTurn> turns) {
        for (std::size_t index = 0; index < turns.size(); ++index) {
            try {
                tcp::socket socket = co_await Accept(server.Acceptor);
                server.Record(index, co_await ReadRequest(socket));
                co_await Act(socket, turns[index]);
            } catch (const boost::system::system_error&) {
                // The client went away: for this turn that is the end.
                server.MarkClosed(index);
            }
        }
    }

    // A failed accept (no descriptor free while a test has them all taken)
    // leaves the connection waiting: it is taken up again a little later,
    // so that the session never ends on its own.
    static awaitable<tcp::socket> Accept(tcp::acceptor& acceptor) {
        for (;;) {
            try {
                co_return co_await acceptor.async_accept(use_awaitable);
            } catch (const boost::system::system_error& error) {
                if (error.code() == asio::error::operation_aborted || !acceptor.is_open()) {
                    throw;
                }
            }
            // The pause stands after the handler because co_await is not allowed inside a catch
            // block.
            asio::steady_timer pause(acceptor.get_executor(), AcceptRetryPause);
            co_await pause.async_wait(use_awaitable);
        }
    }

    static awaitable<void> Act(tcp::socket& socket, const ServerTurn& turn) {
        // A timer rather than a sleep, so that stopping Io in the destructor does not have to wait
        // the delay out.
        if (turn.AnswerAfter.count() > 0) {
            asio::steady_timer pause(socket.get_executor(), turn.AnswerAfter);
            co_await pause.async_wait(use_awaitable);
        }
        if (!turn.Answer.empty()) {
            co_await asio::async_write(socket, asio::buffer(turn.Answer), use_awaitable);
        }
        switch (turn.Then) {
            case AfterRequest::AnswerAndClose:
                // Only the sending side closes: the client sees the answer end, while the server
                // can still read and so notice the client's own close.
                socket.shutdown(tcp::socket::shutdown_send);
                co_await WaitForPeerClose(socket);
                break;
            case AfterRequest::AnswerAndHoldOpen: co_await WaitForPeerClose(socket); break;
            case AfterRequest::Reset:
                // Lingering for zero seconds makes close() send a reset instead of a normal end.
                // Nothing throws here, so ClientClosed stays false for such a turn.
                socket.set_option(asio::socket_base::linger(true, 0));
                socket.close();
                break;
            case AfterRequest::EndlessBody: co_await SendForever(socket); break;
        }
    }
};

ScriptedServer::ScriptedServer(std::vector<ServerTurn> turns) {
    const tcp::endpoint loopback(asio::ip::make_address_v4("127.0.0.1"), 0);
    Acceptor.open(loopback.protocol());
    Acceptor.bind(loopback);
    Acceptor.listen();
    ListeningPort = Acceptor.local_endpoint().port();
    // Sized before the thread starts, so each turn has its entry even if its connection never
    // comes.
    Received.resize(turns.size());
    // Spawned before the thread runs Io, since run_for returns at once when there is no work.
    asio::co_spawn(Io, ServerSession::Run(*this, std::move(turns)), asio::detached);
    Runner = std::thread([this] { Io.run_for(ServerLifetime); });
}

ScriptedServer::~ScriptedServer() {
    // The thread must have ended before the members it uses are destroyed.
    Io.stop();
    Runner.join();
}

std::vector<ReceivedConnection> ScriptedServer::Connections() const {
    const std::lock_guard guard(Lock);
    return Received;
}

// Polls copies taken under the lock; an index beyond the turns throws std::out_of_range.
bool ScriptedServer::WaitForClientClose(std::size_t index) const {
    const auto giveUp = std::chrono::steady_clock::now() + CloseWaitLimit;
    while (std::chrono::steady_clock::now() < giveUp) {
        if (Connections().at(index).ClientClosed) {
            return true;
        }
        std::this_thread::sleep_for(ClosePollStep);
    }
    return false;
}

void ScriptedServer::Record(std::size_t index, std::string request) {
    const std::lock_guard guard(Lock);
    Received.at(index).Request = std::move(request);
}

void ScriptedServer::MarkClosed(std::size_t index) {
    const std::lock_guard guard(Lock);
    Received.at(index).ClientClosed = true;
}

}  // namespace brikon::test
