#include "post/SocketErrorText.h"
#include "post/Windows1252.h"
#include "tests/support/CaseName.h"

#include <cerrno>
#include <ostream>
#include <string>

#include <boost/asio/error.hpp>

#include <gtest/gtest.h>

namespace brikon {
namespace {

namespace asioError = boost::asio::error;

boost::system::error_code SystemError(int value) {
    return {value, boost::asio::error::get_system_category()};
}

struct ErrorCase {
    const char* Description{};
    boost::system::error_code Error{};
    std::string Text{};
};

void PrintTo(const ErrorCase& value, std::ostream* out) {
    *out << value.Description;
}

class WindowsSocketsText : public testing::TestWithParam<ErrorCase> {};

TEST_P(WindowsSocketsText, IsWhatThePlayerSees) {
    EXPECT_EQ(SocketErrorText(GetParam().Error), GetParam().Text) << GetParam().Error.message();
}

// Every error that the lookup, opening a socket, connecting, writing and
// reading can report on this platform, with the text the player sees.
INSTANTIATE_TEST_SUITE_P(
    SocketErrorText, WindowsSocketsText,
    testing::Values(
        ErrorCase{"operation aborted", asioError::operation_aborted, "Socket Error # 995\r\nOperation aborted."},
        ErrorCase{"interrupted", asioError::interrupted, "Socket Error # 10004\r\nInterrupted system call."},
        ErrorCase{"bad descriptor", asioError::bad_descriptor, "Socket Error # 10009\r\nBad file number."},
        ErrorCase{"access denied", asioError::access_denied, "Socket Error # 10013\r\nAccess denied."},
        ErrorCase{"no permission", asioError::no_permission, "Socket Error # 10013\r\nAccess denied."},
        ErrorCase{"fault", asioError::fault, "Socket Error # 10014\r\nBuffer fault."},
        ErrorCase{"invalid argument", asioError::invalid_argument, "Socket Error # 10022\r\nInvalid argument."},
        ErrorCase{"EMFILE", SystemError(EMFILE), "Socket Error # 10024\r\nToo many open files."},
        ErrorCase{"ENFILE", SystemError(ENFILE), "Socket Error # 10024\r\nToo many open files."},
        ErrorCase{"EAGAIN", SystemError(EAGAIN), "Socket Error # 10035\r\nOperation would block."},
        ErrorCase{"in progress", asioError::in_progress, "Socket Error # 10036\r\nOperation now in progress."},
        ErrorCase{"already started", asioError::already_started,
                  "Socket Error # 10037\r\nOperation already in progress."},
        ErrorCase{"not socket", asioError::not_socket, "Socket Error # 10038\r\nSocket operation on non-socket."},
        ErrorCase{"EDESTADDRREQ", SystemError(EDESTADDRREQ), "Socket Error # 10039\r\nDestination address required."},
        ErrorCase{"message size", asioError::message_size, "Socket Error # 10040\r\nMessage too long."},
        ErrorCase{"EPROTOTYPE", SystemError(EPROTOTYPE), "Socket Error # 10041\r\nProtocol wrong type for socket."},
        ErrorCase{"no protocol option", asioError::no_protocol_option, "Socket Error # 10042\r\nBad protocol option."},
        ErrorCase{"EPROTONOSUPPORT", SystemError(EPROTONOSUPPORT), "Socket Error # 10043\r\nProtocol not supported."},
        ErrorCase{"ESOCKTNOSUPPORT", SystemError(ESOCKTNOSUPPORT),
                  "Socket Error # 10044\r\nSocket type not supported."},
        ErrorCase{"ENOTSUP", SystemError(ENOTSUP), "Socket Error # 10045\r\nOperation not supported on socket."},
        ErrorCase{"EPFNOSUPPORT", SystemError(EPFNOSUPPORT), "Socket Error # 10046\r\nProtocol family not supported."},
        ErrorCase{"address family not supported", asioError::address_family_not_supported,
                  "Socket Error # 10047\r\nAddress family not supported by protocol family."},
        ErrorCase{"address in use", asioError::address_in_use, "Socket Error # 10048\r\nAddress already in use."},
        ErrorCase{"EADDRNOTAVAIL", SystemError(EADDRNOTAVAIL),
                  "Socket Error # 10049\r\nCannot assign requested address."},
        ErrorCase{"network down", asioError::network_down, "Socket Error # 10050\r\nNetwork is down."},
        ErrorCase{"network unreachable", asioError::network_unreachable,
                  "Socket Error # 10051\r\nNetwork is unreachable."},
        ErrorCase{"network reset", asioError::network_reset,
                  "Socket Error # 10052\r\nNet dropped connection or reset."},
        ErrorCase{"connection aborted", asioError::connection_aborted,
                  "Socket Error # 10053\r\nSoftware caused connection abort."},
        ErrorCase{"EPROTO", SystemError(EPROTO), "Socket Error # 10053\r\nSoftware caused connection abort."},
        ErrorCase{"connection reset", asioError::connection_reset, "Socket Error # 10054\r\nConnection reset by peer."},
        ErrorCase{"broken pipe", asioError::broken_pipe, "Socket Error # 10054\r\nConnection reset by peer."},
        ErrorCase{"no buffer space", asioError::no_buffer_space, "Socket Error # 10055\r\nNo buffer space available."},
        ErrorCase{"no memory", asioError::no_memory, "Socket Error # 10055\r\nNo buffer space available."},
        ErrorCase{"already connected", asioError::already_connected,
                  "Socket Error # 10056\r\nSocket is already connected."},
        ErrorCase{"not connected", asioError::not_connected, "Socket Error # 10057\r\nSocket is not connected."},
        ErrorCase{"shut down", asioError::shut_down,
                  "Socket Error # 10058\r\nCannot send or receive after socket is closed."},
        ErrorCase{"timed out", asioError::timed_out, "Socket Error # 10060\r\nConnection timed out."},
        ErrorCase{"connection refused", asioError::connection_refused, "Socket Error # 10061\r\nConnection refused."},
        ErrorCase{"name too long", asioError::name_too_long, "Socket Error # 10063\r\nName too long."},
        ErrorCase{"EHOSTDOWN", SystemError(EHOSTDOWN), "Socket Error # 10064\r\nHost is down."},
        ErrorCase{"host unreachable", asioError::host_unreachable, "Socket Error # 10065\r\nNo route to host."},
        ErrorCase{"ENONET", SystemError(ENONET), "Socket Error # 10065\r\nNo route to host."},
        ErrorCase{"service not found", asioError::service_not_found, "Socket Error # 10109\r\nClass type not found."},
        ErrorCase{"socket type not supported", asioError::socket_type_not_supported,
                  "Socket Error # 10044\r\nSocket type not supported."},
        ErrorCase{"host not found", asioError::host_not_found, "Socket Error # 11001\r\nHost not found."},
        ErrorCase{"host not found try again", asioError::host_not_found_try_again, "Socket Error # 11002\r\n"},
        ErrorCase{"no recovery", asioError::no_recovery, "Socket Error # 11003\r\n"},
        ErrorCase{"no data", asioError::no_data, "Socket Error # 11004\r\n"}),
    test::CaseName());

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
