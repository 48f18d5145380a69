/*
 * Carries out one HTTP exchange with a server on this machine, under a time limit.
 * LoopbackExchangeFrom connects, then writes the request and reads the answer at the same time,
 * all as handlers run by one io_context in the calling thread. Complete decides after each read
 * whether the answer is whole, and Parse then splits the collected bytes into status, head and
 * body.
 */
#include "tests/site/LoopbackHttp.h"

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <utility>

#include <boost/asio.hpp>

namespace brikon {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

const tcp::endpoint Loopback(std::uint16_t port) {
    return {asio::ip::address_v4::loopback(), port};
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 0x7F may have as plain char.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

HttpAnswer Parse(const std::string& raw) {
    HttpAnswer answer;
    const auto headEnd = raw.find("\r\n\r\n");
    answer.Head = raw.substr(0, headEnd);
    // Without a blank line after the headers everything counts as head and the body stays empty.
    answer.Body = headEnd == std::string::npos ? std::string() : raw.substr(headEnd + 4);
    const auto blank = answer.Head.find(' ');
    if (blank == std::string::npos) {
        throw std::runtime_error("no status line in the answer: " + raw.substr(0, 80));
    }
    // The three characters after the first blank: "HTTP/1.1 200 OK" gives 200.
    answer.Status = std::stoi(answer.Head.substr(blank + 1, 3));
    return answer;
}

}  // namespace

std::string HttpAnswer::Header(const std::string& name) const {
    // The line break in front ties the match to the start of a header line, so asking for "Length"
    // does not find "Content-Length".
    const std::string wanted = "\r\n" + Lower(name) + ":";
    // Lowering keeps every character in its place, so a position found here is valid in Head,
    // whose value keeps its letter case.
    const std::string lowerHead = Lower(Head);
    const auto at = lowerHead.find(wanted);
    if (at == std::string::npos) {
        return {};
    }
    const auto valueStart = Head.find_first_not_of(' ', at + wanted.size());
    // Head is cut before its final line break, so for the last header nothing is found and the
    // value runs to the end of Head.
    const auto valueEnd = Head.find("\r\n", valueStart);
    return Head.substr(valueStart, valueEnd - valueStart);
}

namespace {

// Whether the bytes so far hold a whole answer: a server that keeps the connection open (the game
// asks for keep-alive) says how long its body is.
bool Complete(const std::string& raw) {
    const auto headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        return false;
    }
    HttpAnswer head;
    head.Head = raw.substr(0, headEnd);
    const std::string length = head.Header("Content-Length");
    // The 4 is the blank line's "\r\n\r\n". Without a Content-Length the answer is never complete
    // here, and reading goes on until the server closes.
    return !length.empty() && raw.size() - headEnd - 4 >= std::stoul(length);
}

}  // namespace

HttpAnswer LoopbackExchange(std::uint16_t port, const std::string& request, std::chrono::milliseconds timeout) {
    return LoopbackExchangeFrom("", port, request, timeout);
}

HttpAnswer LoopbackExchangeFrom(const std::string& source, std::uint16_t port, const std::string& request,
                                std::chrono::milliseconds timeout) {
    asio::io_context io;
    tcp::socket socket(io);
    if (!source.empty()) {
        socket.open(tcp::v4());
        // Binding has to come before connecting to fix the source address; port 0 lets the system
        // choose one. Without a source, async_connect opens the socket itself.
        socket.bind({asio::ip::make_address_v4(source), 0});
    }
    std::string raw;
    boost::system::error_code failure;
    bool done = false;
    std::array<char, 4096> chunk{};
    // A std::function so that the handler can start the next read by name. Only one read is
    // pending at a time, so they can share the chunk.
    std::function<void()> readMore = [&] {
        socket.async_read_some(asio::buffer(chunk), [&](boost::system::error_code read, std::size_t size) {
            raw.append(chunk.data(), size);
            if (read || Complete(raw)) {
                // End of file is the normal end of an answer without a length. An earlier failure,
                // such as that of the write, is kept.
                if (read && read != asio::error::eof && !failure) {
                    failure = read;
                }
                done = true;
                boost::system::error_code ignored;
                // Closing also cancels a write that is still going on, so that run_for runs out of
                // work and returns at once.
                socket.close(ignored);
                return;
            }
            readMore();
        });
    };
    socket.async_connect(Loopback(port), [&](boost::system::error_code connected) {
        if (connected) {
            failure = connected;
            done = true;
            return;
        }
        // A server may answer and close before taking the whole body (a refused large post): read
        // its answer even when the write fails.
        asio::async_write(socket, asio::buffer(request),
                          [&](boost::system::error_code written, std::size_t) { failure = written; });
        readMore();
    });
    io.run_for(timeout);
    // Still false only when the time ran out before an answer or an error ended the exchange.
    if (!done) {
        throw std::runtime_error("no complete answer within " + std::to_string(timeout.count()) + " ms");
    }
    // An error matters only when nothing was received; otherwise what did arrive is parsed.
    if (raw.empty()) {
        throw std::runtime_error("no answer from the site: " + failure.message());
    }
    return Parse(raw);
}

}  // namespace brikon
