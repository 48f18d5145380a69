#pragma once

#include <string>

#include <boost/system/error_code.hpp>

namespace brikon {

// The text the player sees for a failed lookup, connection, send or receive:
// "Socket Error # " with the Windows Sockets number of the error, CR LF and a
// short English description. Every error with a Windows Sockets counterpart
// reads the same on every platform; any other shows the platform's own number,
// followed on POSIX systems by the system's words for it and on Windows by
// nothing, since Windows would word it in the system's language.
std::string SocketErrorText(const boost::system::error_code& error);

// The text of a lookup or connection, or the whole exchange, that ran past its time limit.
std::string TimedOutText();

// The text of a name lookup for which the system could not start a thread.
std::string NoLookupThreadText();

}  // namespace brikon
