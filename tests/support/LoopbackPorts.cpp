#include "tests/support/LoopbackPorts.h"

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace brikon::test {

namespace asio = boost::asio;
using asio::ip::tcp;

std::uint16_t FreePort() {
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

// Without SO_REUSEADDR on this socket nobody else can bind the port, and a
// socket that never listens answers every connection with a reset.
struct ClosedPort::Holder {
    asio::io_context Io{};
    tcp::socket Socket{Io};
};

ClosedPort::ClosedPort() : Held(std::make_unique<Holder>()) {
    Held->Socket.open(tcp::v4());
    Held->Socket.bind(tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    Number = Held->Socket.local_endpoint().port();
}

ClosedPort::~ClosedPort() = default;

bool Accepts(std::uint16_t port) {
    asio::io_context io;
    tcp::socket socket(io);
    boost::system::error_code failure;
    socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), failure);
    return !failure;
}

}  // namespace brikon::test
