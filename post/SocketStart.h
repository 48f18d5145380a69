#pragma once

namespace brikon {

// Starts Windows Sockets for this process once, before its first socket, and
// keeps them until it ends; elsewhere it does nothing. Throws
// std::system_error when they cannot start.
//
// Asio starts them itself while the program starts, which costs brikon.exe a
// library load and a start-up it only needs at game over; a program that
// links DeferredSocketStart.cpp defers that to here.
void StartSockets();

// Calls StartSockets() where it is made: a member declared before any Asio
// object that may open a socket.
struct SocketsStarted {
    SocketsStarted() { StartSockets(); }
};

}  // namespace brikon
