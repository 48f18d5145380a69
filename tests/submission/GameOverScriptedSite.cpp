/*
 * Runs a small asynchronous HTTP server on one background thread. Accept waits for a connection
 * and passes it to Serve, which reads the head and then the body it announces; Answer records the
 * request, sends the scripted reply and closes. The test's thread meets this work only in
 * Requests, under the lock.
 */
#include "GameOverScriptedSite.h"

#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <cctype>

namespace brikon::test {

namespace asio = boost::asio;
using asio::ip::tcp;

// Every handler captures the shared pointer, which keeps the socket and buffers alive until the
// last operation on the connection ends.
struct ScriptedSite::Session {
    explicit Session(asio::io_context& io) : Socket(io) {}
    tcp::socket Socket;
    asio::streambuf Buffer{};
    std::string Request{};
    std::string AnswerBytes{};
};

namespace {

// Lowercases its own copy so the field matches in any case. The offset 17 is the length of the
// searched text, line break included; stoul then skips the space and stops at the line's end, so
// "Content-Length: 42" gives 42. Without the field the body counts as empty.
std::size_t ContentLength(std::string head) {
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t field = head.find("\r\ncontent-length:");
    if (field == std::string::npos) {
        return 0;
    }
    return std::stoul(head.substr(field + 17));
}

}  // namespace

ScriptedSite::ScriptedSite(std::vector<std::string> answers) : Answers(std::move(answers)) {
    // Port 0 lets the system pick a free port, which is read back after binding.
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    Acceptor.open(endpoint.protocol());
    Acceptor.bind(endpoint);
    Acceptor.listen();
    Port = Acceptor.local_endpoint().port();
    // Queued before the thread starts, because run returns at once when it has no work.
    Accept();
    Runner = std::thread([this] { Io.run(); });
}

ScriptedSite::~ScriptedSite() {
    // A pending accept keeps run busy indefinitely, so the join would hang without this stop.
    Io.stop();
    Runner.join();
}

QString ScriptedSite::Host() const {
    return QStringLiteral("127.0.0.1:%1").arg(Port);
}

std::vector<std::string> ScriptedSite::Requests() const {
    const std::lock_guard guard(Lock);
    return Received;
}

void ScriptedSite::Accept() {
    auto session = std::make_shared<Session>(Io);
    Acceptor.async_accept(session->Socket, [this, session](const boost::system::error_code& error) {
        if (!error) {
            Serve(session);
        }
        Accept();
    });
}

void ScriptedSite::Serve(const std::shared_ptr<Session>& session) {
    // With two answers, connections 0, 1 and 2 get answers 0, 1 and 1. The list must hold at least
    // one answer.
    session->AnswerBytes = Answers.at(std::min(Connections++, Answers.size() - 1));
    asio::async_read_until(
        session->Socket, session->Buffer, "\r\n\r\n",
        [this, session](const boost::system::error_code& error, std::size_t headLength) {
            if (error) {
                return;
            }
            const std::string head(asio::buffers_begin(session->Buffer.data()),
                                   asio::buffers_begin(session->Buffer.data()) + static_cast<std::ptrdiff_t>(headLength));
            const std::size_t wanted = headLength + ContentLength(head);
            // The first read may already have taken in part of the body: a head of 120 bytes, a
            // length of 30 and 135 bytes buffered leave 15 to read.
            const std::size_t missing = wanted > session->Buffer.size() ? wanted - session->Buffer.size() : 0;
            asio::async_read(session->Socket, session->Buffer, asio::transfer_exactly(missing),
                             [this, session](const boost::system::error_code& readError, std::size_t) {
                                 if (!readError) {
                                     Answer(session);
                                 }
                             });
        });
}

void ScriptedSite::Answer(const std::shared_ptr<Session>& session) {
    session->Request.assign(asio::buffers_begin(session->Buffer.data()), asio::buffers_end(session->Buffer.data()));
    {
        // Recorded before the reply goes out, so a client that has its answer will find its
        // request in Requests.
        const std::lock_guard guard(Lock);
        Received.push_back(session->Request);
    }
    asio::async_write(session->Socket, asio::buffer(session->AnswerBytes),
                      [session](const boost::system::error_code&, std::size_t) {
                          boost::system::error_code ignored;
                          session->Socket.shutdown(tcp::socket::shutdown_both, ignored);
                          session->Socket.close(ignored);
                      });
}

QString ClosedSiteHost() {
    asio::io_context io;
    tcp::acceptor probe(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    // Read while the probe is still open, since a closed acceptor has no local endpoint.
    const auto port = probe.local_endpoint().port();
    probe.close();
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

}  // namespace brikon::test
