#include "tests/site/TempFolder.h"
#include "tests/support/LoopbackPorts.h"
#include "tests/support/ServerProcess.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio.hpp>

#include <gtest/gtest.h>

namespace brikon {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Every site test stands on this: the server it talks to is the one it started.
class ServerProcessTest : public testing::Test {
protected:
    TempFolder Folder{};
};

TEST_F(ServerProcessTest, IsReadyOnceItsServerListens) {
    const test::ServerProcess server(
        [&](std::uint16_t port) {
            return std::vector<std::string>{"php", "-S", "127.0.0.1:" + std::to_string(port), "-t",
                                            Folder.Path().string()};
        },
        Folder.Path() / "server.log");
    EXPECT_TRUE(test::Accepts(server.Port()));
}

// Another program may take the port between the pick of a free one and the server's start. It
// answers until the server, failing to bind, has ended: its answer must not pass for the server's.
TEST_F(ServerProcessTest, AnotherProgramOnThePortIsNotTakenForTheServer) {
    asio::io_context io;
    std::vector<std::unique_ptr<tcp::acceptor>> strangers;
    const auto failingToBind = [&](std::uint16_t port) {
        strangers.push_back(std::make_unique<tcp::acceptor>(io, tcp::endpoint(asio::ip::address_v4::loopback(), port)));
        return std::vector<std::string>{"sh", "-c", "sleep 0.5; exit 1"};
    };
    EXPECT_THROW(test::ServerProcess(failingToBind, Folder.Path() / "server.log"), std::runtime_error);
    EXPECT_FALSE(strangers.empty());
}

}  // namespace
}  // namespace brikon
