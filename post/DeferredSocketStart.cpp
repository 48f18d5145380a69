// Linked into a Windows program, this keeps Asio from starting Windows
// Sockets while the program starts: StartSockets() starts them at the first
// exchange instead, and the delay-loaded ws2_32.dll is loaded only then.
//
// Asio skips its own start when this object is made before any of its own
// objects, hence the earliest construction priority a program may use.
#if defined(_WIN32)
#include <boost/asio/detail/winsock_init.hpp>

namespace {

__attribute__((init_priority(101))) const boost::asio::detail::winsock_init<>::manual DeferredStart{};

}  // namespace
#endif
