#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brikon::test {

// A web site on 127.0.0.1 for the dialog's score post: the n-th connection
// gets the n-th scripted answer (the last one again once they run out), then
// the connection closes. It runs on its own thread because the post blocks
// the thread of the dialog.
class ScriptedSite {
public:
    explicit ScriptedSite(std::vector<std::string> answers);
    ~ScriptedSite();
    ScriptedSite(const ScriptedSite&) = delete;
    ScriptedSite& operator=(const ScriptedSite&) = delete;

    // "127.0.0.1:<port>", the dialog's site host.
    QString Host() const;
    // Every request received so far, whole: head and body.
    std::vector<std::string> Requests() const;

private:
    struct Session;

    void Accept();
    void Serve(const std::shared_ptr<Session>& session);
    void Answer(const std::shared_ptr<Session>& session);

    std::vector<std::string> Answers{};
    boost::asio::io_context Io{};
    boost::asio::ip::tcp::acceptor Acceptor{Io};
    std::uint16_t Port{};
    std::size_t Connections{};
    mutable std::mutex Lock{};
    std::vector<std::string> Received{};
    std::thread Runner{};
};

// A site host on which nothing listens: connections are refused.
QString ClosedSiteHost();

constexpr auto Ok200 = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK";
constexpr auto NotFound404 = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nNot found";

}  // namespace brikon::test
