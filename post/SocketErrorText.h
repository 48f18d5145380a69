#pragma once

#include <string>

#include <boost/system/error_code.hpp>

namespace brikon {

// The text the player sees for a failed lookup, connection, send or receive:
// "Socket Error # " with the Windows Sockets number of the error, CR LF and a
// short description, the same on every platform.
std::string SocketErrorText(const boost::system::error_code& error);

// The text of a lookup or connection, or the whole exchange, that ran past its time limit.
std::string TimedOutText();

// The text of a name lookup for which the system could not start a thread.
std::string NoLookupThreadText();

}  // namespace brikon
