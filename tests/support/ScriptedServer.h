#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace brikon::test {

// What the server does once it has read a whole request.
enum class AfterRequest {
    AnswerAndClose,     // send the answer, then close gracefully
    AnswerAndHoldOpen,  // send the answer, keep the connection until the client closes it
    Reset,              // send the answer (if any), then abort the connection (RST)
    EndlessBody,        // send the answer, then body bytes until the client goes away
};

struct ServerTurn {
    std::string Answer{};
    AfterRequest Then{AfterRequest::AnswerAndClose};
    std::chrono::milliseconds AnswerAfter{0};  // how long the server sits on the request before answering
};

struct ReceivedConnection {
    std::string Request{};     // every byte of the request, head and body
    bool ClientClosed{false};  // the client closed its side (seen while holding the connection open)
};

// A loopback server on 127.0.0.1 for the score post: one turn per accepted
// connection, in order, each recording the exact bytes it received. Runs on
// its own thread and stops by itself after a bounded time.
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<ServerTurn> turns);
    ~ScriptedServer();

    std::uint16_t Port() const { return ListeningPort; }
    std::string SiteHost() const { return "127.0.0.1:" + std::to_string(ListeningPort); }
    std::vector<ReceivedConnection> Connections() const;
    // Waits, within a bound, until connection `index` has seen the client close.
    bool WaitForClientClose(std::size_t index) const;

private:
    void Record(std::size_t index, std::string request);
    void MarkClosed(std::size_t index);

    boost::asio::io_context Io{};
    boost::asio::ip::tcp::acceptor Acceptor{Io};
    std::uint16_t ListeningPort{0};
    mutable std::mutex Lock{};
    std::vector<ReceivedConnection> Received{};
    std::thread Runner{};

    friend struct ServerSession;
};

}  // namespace brikon::test
