#include "post/SocketErrorText.h"

#include "post/Windows1252.h"

#include <boost/asio/error.hpp>

#include <gtest/gtest.h>

#include <cerrno>

namespace brikon {
namespace {

namespace asioError = boost::asio::error;

boost::system::error_code SystemError(int value) {
    return {value, boost::asio::error::get_system_category()};
}

// Every error that the lookup, opening a socket, connecting, writing and
// reading can report on this platform, with the text the player sees.
TEST(SocketErrorText, EveryErrorOfThePostHasItsWindowsSocketsText) {
    const std::vector<std::pair<boost::system::error_code, std::string>> cases = {
        {asioError::operation_aborted, "Socket Error # 995\r\nOperation aborted."},
        {asioError::interrupted, "Socket Error # 10004\r\nInterrupted system call."},
        {asioError::bad_descriptor, "Socket Error # 10009\r\nBad file number."},
        {asioError::access_denied, "Socket Error # 10013\r\nAccess denied."},
        {asioError::no_permission, "Socket Error # 10013\r\nAccess denied."},
        {asioError::fault, "Socket Error # 10014\r\nBuffer fault."},
        {asioError::invalid_argument, "Socket Error # 10022\r\nInvalid argument."},
        {SystemError(EMFILE), "Socket Error # 10024\r\nToo many open files."},
        {SystemError(ENFILE), "Socket Error # 10024\r\nToo many open files."},
        {SystemError(EAGAIN), "Socket Error # 10035\r\nOperation would block."},
        {asioError::in_progress, "Socket Error # 10036\r\nOperation now in progress."},
        {asioError::already_started, "Socket Error # 10037\r\nOperation already in progress."},
        {asioError::not_socket, "Socket Error # 10038\r\nSocket operation on non-socket."},
        {SystemError(EDESTADDRREQ), "Socket Error # 10039\r\nDestination address required."},
        {asioError::message_size, "Socket Error # 10040\r\nMessage too long."},
        {SystemError(EPROTOTYPE), "Socket Error # 10041\r\nProtocol wrong type for socket."},
        {asioError::no_protocol_option, "Socket Error # 10042\r\nBad protocol option."},
        {SystemError(EPROTONOSUPPORT), "Socket Error # 10043\r\nProtocol not supported."},
        {SystemError(ESOCKTNOSUPPORT), "Socket Error # 10044\r\nSocket type not supported."},
        {SystemError(ENOTSUP), "Socket Error # 10045\r\nOperation not supported on socket."},
        {SystemError(EPFNOSUPPORT), "Socket Error # 10046\r\nProtocol family not supported."},
        {asioError::address_family_not_supported,
         "Socket Error # 10047\r\nAddress family not supported by protocol family."},
        {asioError::address_in_use, "Socket Error # 10048\r\nAddress already in use."},
        {SystemError(EADDRNOTAVAIL), "Socket Error # 10049\r\nCannot assign requested address."},
        {asioError::network_down, "Socket Error # 10050\r\nNetwork is down."},
        {asioError::network_unreachable, "Socket Error # 10051\r\nNetwork is unreachable."},
        {asioError::network_reset, "Socket Error # 10052\r\nNet dropped connection or reset."},
        {asioError::connection_aborted, "Socket Error # 10053\r\nSoftware caused connection abort."},
        {SystemError(EPROTO), "Socket Error # 10053\r\nSoftware caused connection abort."},
        {asioError::connection_reset, "Socket Error # 10054\r\nConnection reset by peer."},
        {asioError::broken_pipe, "Socket Error # 10054\r\nConnection reset by peer."},
        {asioError::no_buffer_space, "Socket Error # 10055\r\nNo buffer space available."},
        {asioError::no_memory, "Socket Error # 10055\r\nNo buffer space available."},
        {asioError::already_connected, "Socket Error # 10056\r\nSocket is already connected."},
        {asioError::not_connected, "Socket Error # 10057\r\nSocket is not connected."},
        {asioError::shut_down, "Socket Error # 10058\r\nCannot send or receive after socket is closed."},
        {asioError::timed_out, "Socket Error # 10060\r\nConnection timed out."},
        {asioError::connection_refused, "Socket Error # 10061\r\nConnection refused."},
        {asioError::name_too_long, "Socket Error # 10063\r\nName too long."},
        {SystemError(EHOSTDOWN), "Socket Error # 10064\r\nHost is down."},
        {asioError::host_unreachable, "Socket Error # 10065\r\nNo route to host."},
        {SystemError(ENONET), "Socket Error # 10065\r\nNo route to host."},
        {asioError::service_not_found, "Socket Error # 10109\r\nClass type not found."},
        {asioError::socket_type_not_supported, "Socket Error # 10044\r\nSocket type not supported."},
        {asioError::host_not_found, "Socket Error # 11001\r\nHost not found."},
        {asioError::host_not_found_try_again, "Socket Error # 11002\r\n"},
        {asioError::no_recovery, "Socket Error # 11003\r\n"},
        {asioError::no_data, "Socket Error # 11004\r\n"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(SocketErrorText(error), text) << error.message();
    }
}

TEST(SocketErrorText, AnErrorWithoutAWindowsSocketsNumberKeepsThePlatformsOwn) {
    const boost::system::error_code error = asioError::already_open;
    EXPECT_EQ(SocketErrorText(error), "Socket Error # " + std::to_string(error.value()) + "\r\n" + error.message());
}

TEST(SocketErrorText, TimeLimitReadsAsATimedOutConnection) {
    EXPECT_EQ(TimedOutText(), "Socket Error # 10060\r\nConnection timed out.");
}

TEST(Windows1252, ServerBytesDecodeAsWindows1252NeverUtf8) {
    EXPECT_EQ(DecodeWindows1252("caf\xC3\xA9 \x80 \x9F \x81"), u"caf\u00c3\u00a9 \u20ac \u0178 \u0081"_qs);
}

}  // namespace
}  // namespace brikon
