#pragma once

#include <cstdint>
#include <memory>

namespace brikon::test {

// A port on 127.0.0.1 that nothing listened on a moment ago: a server can take
// it, and a client that connects to it is refused.
std::uint16_t FreePort();

// A port on 127.0.0.1 that refuses every connection for as long as this object
// lives: it is bound and never listens, so no other process can take it
// between the moment a test learns it and the moment the test connects.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::uint16_t Port() const { return Number; }

private:
    struct Holder;
    std::unique_ptr<Holder> Held{};
    std::uint16_t Number{0};
};

// Whether something accepts connections on 127.0.0.1:port.
bool Accepts(std::uint16_t port);

}  // namespace brikon::test
