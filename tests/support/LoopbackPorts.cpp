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

bool Accepts(std::uint16_t port) {
    asio::io_context io;
    tcp::socket socket(io);
    boost::system::error_code failure;
    socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), failure);
    return !failure;
}

}  // namespace brikon::test
