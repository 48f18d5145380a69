#include "post/SocketErrorText.h"

#include <array>
#include <cerrno>
#include <string_view>

#include <boost/asio/error.hpp>

namespace brikon {
namespace {

namespace asioError = boost::asio::error;

struct WinsockError {
    int PlatformValue{};
    int Code{};
    std::string_view Description{};
};

// Asio's socket errors are the platform's own numbers (errno on POSIX, the
// Windows Sockets codes on Windows); the player sees the Windows Sockets one.
// Every error that opening a socket, connecting, writing or reading can
// report has a row; a lookup that fails with a system error lands here too.
constexpr std::array SocketErrors = {
    // Asio cancels only what a time limit abandoned, whose result is already decided.
    WinsockError{asioError::operation_aborted, 995, "Operation aborted."},
    WinsockError{asioError::interrupted, 10004, "Interrupted system call."},
    WinsockError{asioError::bad_descriptor, 10009, "Bad file number."},
    WinsockError{asioError::access_denied, 10013, "Access denied."},
    WinsockError{asioError::no_permission, 10013, "Access denied."},
    WinsockError{asioError::fault, 10014, "Buffer fault."},
    WinsockError{asioError::invalid_argument, 10022, "Invalid argument."},
    WinsockError{asioError::no_descriptors, 10024, "Too many open files."},
    WinsockError{asioError::would_block, 10035, "Operation would block."},
    WinsockError{asioError::in_progress, 10036, "Operation now in progress."},
    WinsockError{asioError::already_started, 10037, "Operation already in progress."},
    WinsockError{asioError::not_socket, 10038, "Socket operation on non-socket."},
    WinsockError{asioError::message_size, 10040, "Message too long."},
    WinsockError{asioError::no_protocol_option, 10042, "Bad protocol option."},
    WinsockError{asioError::operation_not_supported, 10045, "Operation not supported on socket."},
    WinsockError{asioError::address_family_not_supported, 10047, "Address family not supported by protocol family."},
    WinsockError{asioError::address_in_use, 10048, "Address already in use."},
    WinsockError{asioError::network_down, 10050, "Network is down."},
    WinsockError{asioError::network_unreachable, 10051, "Network is unreachable."},
    WinsockError{asioError::network_reset, 10052, "Net dropped connection or reset."},
    WinsockError{asioError::connection_aborted, 10053, "Software caused connection abort."},
    WinsockError{asioError::connection_reset, 10054, "Connection reset by peer."},
    // Writing to a connection the peer has reset: Windows reports the reset itself.
    WinsockError{asioError::broken_pipe, 10054, "Connection reset by peer."},
    WinsockError{asioError::no_buffer_space, 10055, "No buffer space available."},
    // Windows reports a socket call short of memory as short of buffer space.
    WinsockError{asioError::no_memory, 10055, "No buffer space available."},
    WinsockError{asioError::already_connected, 10056, "Socket is already connected."},
    WinsockError{asioError::not_connected, 10057, "Socket is not connected."},
    WinsockError{asioError::shut_down, 10058, "Cannot send or receive after socket is closed."},
    WinsockError{asioError::timed_out, 10060, "Connection timed out."},
    WinsockError{asioError::connection_refused, 10061, "Connection refused."},
    WinsockError{asioError::name_too_long, 10063, "Name too long."},
    WinsockError{asioError::host_unreachable, 10065, "No route to host."},
#if defined(_WIN32)
    // Windows Sockets numbers Asio has no name for.
    WinsockError{WSAEDESTADDRREQ, 10039, "Destination address required."},
    WinsockError{WSAEPROTOTYPE, 10041, "Protocol wrong type for socket."},
    WinsockError{WSAEPROTONOSUPPORT, 10043, "Protocol not supported."},
    WinsockError{WSAEPFNOSUPPORT, 10046, "Protocol family not supported."},
    WinsockError{WSAEADDRNOTAVAIL, 10049, "Cannot assign requested address."},
    WinsockError{WSAEHOSTDOWN, 10064, "Host is down."},
#else
    // Errors Asio has no name for; on Windows they arrive as the numbers themselves.
    // Windows counts no system-wide table of files, only the process's.
    WinsockError{ENFILE, 10024, "Too many open files."},
    WinsockError{EDESTADDRREQ, 10039, "Destination address required."},
    WinsockError{EPROTOTYPE, 10041, "Protocol wrong type for socket."},
    WinsockError{EPROTONOSUPPORT, 10043, "Protocol not supported."},
    WinsockError{ESOCKTNOSUPPORT, 10044, "Socket type not supported."},
    WinsockError{EPFNOSUPPORT, 10046, "Protocol family not supported."},
    // No local port left to connect from.
    WinsockError{EADDRNOTAVAIL, 10049, "Cannot assign requested address."},
    // A router's "parameter problem" answer to the connection attempt.
    WinsockError{EPROTO, 10053, "Software caused connection abort."},
    WinsockError{EHOSTDOWN, 10064, "Host is down."},
    // A router's "host isolated" answer.
    WinsockError{ENONET, 10065, "No route to host."},
#endif
};

// Name-lookup errors; only "host not found" has a description of its own.
constexpr std::array LookupErrors = {
    WinsockError{asioError::host_not_found, 11001, "Host not found."},
    WinsockError{asioError::host_not_found_try_again, 11002, ""},
    WinsockError{asioError::no_recovery, 11003, ""},
    WinsockError{asioError::no_data, 11004, ""},
};

// The lookup's complaints about the port and the kind of socket asked for.
constexpr std::array AddressInfoErrors = {
    WinsockError{asioError::socket_type_not_supported, 10044, "Socket type not supported."},
    WinsockError{asioError::service_not_found, 10109, "Class type not found."},
};

constexpr int TimedOutCode = 10060;

template <std::size_t Size>
const WinsockError* Find(const std::array<WinsockError, Size>& table, int platformValue) {
    for (const WinsockError& entry : table) {
        if (entry.PlatformValue == platformValue) {
            return &entry;
        }
    }
    return nullptr;
}

#if defined(_WIN32)
// Windows reports socket, lookup and address errors alike in the system
// category, as Windows Sockets' own numbers, so one value finds its row in
// any of the tables.
const WinsockError* FindWinsockError(const boost::system::error_code& error) {
    if (error.category() != asioError::get_system_category()) {
        return nullptr;
    }
    if (const WinsockError* socket = Find(SocketErrors, error.value())) {
        return socket;
    }
    if (const WinsockError* lookup = Find(LookupErrors, error.value())) {
        return lookup;
    }
    return Find(AddressInfoErrors, error.value());
}
#else
const WinsockError* FindWinsockError(const boost::system::error_code& error) {
    if (error.category() == asioError::get_netdb_category()) {
        return Find(LookupErrors, error.value());
    }
    if (error.category() == asioError::get_addrinfo_category()) {
        return Find(AddressInfoErrors, error.value());
    }
    if (error.category() == asioError::get_system_category()) {
        return Find(SocketErrors, error.value());
    }
    return nullptr;
}
#endif

std::string Format(int code, std::string_view description) {
    return "Socket Error # " + std::to_string(code) + "\r\n" + std::string(description);
}

}  // namespace

std::string SocketErrorText(const boost::system::error_code& error) {
    if (const WinsockError* known = FindWinsockError(error)) {
        return Format(known->Code, known->Description);
    }
#if defined(_WIN32)
    // Windows' own words would be in the system's language, unlike every
    // other text of the game: the number alone, as for a lookup code.
    return Format(error.value(), {});
#else
    // No Windows Sockets counterpart: the platform's own number and words are
    // still more use to the player than nothing.
    return Format(error.value(), error.message());
#endif
}

std::string TimedOutText() {
    return Format(TimedOutCode, Find(SocketErrors, asioError::timed_out)->Description);
}

std::string NoLookupThreadText() {
    return "The web site's address could not be looked up: the system could not start a thread for it.";
}

}  // namespace brikon
