#pragma once

#include <cstdint>

namespace brikon::test {

// A port on 127.0.0.1 that nothing listened on a moment ago: a server can take
// it, and a client that connects to it is refused.
std::uint16_t FreePort();

// Whether something accepts connections on 127.0.0.1:port.
bool Accepts(std::uint16_t port);

}  // namespace brikon::test
