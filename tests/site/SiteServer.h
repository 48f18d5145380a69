#pragma once

#include "tests/support/ServerProcess.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace brikon {

// The local web site as scripts/site runs it, on a free loopback port, keeping its scores in the
// given folder.
class SiteServer {
public:
    explicit SiteServer(const std::filesystem::path& dataFolder);

    std::uint16_t Port() const { return Server.Port(); }
    // What the server wrote to its output, for the message of a failed test.
    std::string Log() const { return Server.Log(); }

private:
    test::ServerProcess Server;
};

}  // namespace brikon
