#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace brikon {

struct HttpAnswer {
    int Status = 0;
    std::string Head{};
    std::string Body{};

    // The value of the first header with this name (any letter case), or "" without one.
    std::string Header(const std::string& name) const;
};

// Sends raw request bytes to 127.0.0.1:port and reads the answer until the server closes the
// connection. Throws std::runtime_error on a socket error or when the time runs out: by default
// the game's own limit for a whole exchange, far past what a loaded machine takes.
HttpAnswer LoopbackExchange(std::uint16_t port, const std::string& request,
                            std::chrono::milliseconds timeout = std::chrono::seconds(30));

// The same from another loopback address (127.0.0.2 and so on), as another machine would connect.
HttpAnswer LoopbackExchangeFrom(const std::string& source, std::uint16_t port, const std::string& request,
                                std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace brikon
