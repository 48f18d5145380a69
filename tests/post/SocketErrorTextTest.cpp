/*
 * Checks the text that SocketErrorText makes of a Boost error code: "Socket Error # ", a number, a
 * line break and, where there is one, a wording. The parameterised test WindowsSocketsText runs
 * over a table of Asio's named errors, then over a second table picked by platform, with Windows
 * numbers on Windows and errno values elsewhere. Both tables expect the same Windows Sockets
 * numbers, so the text does not depend on the system the program runs on. Separate tests cover
 * codes without such a number, the fixed text for a time limit, and the decoding of Windows-1252
 * bytes.
 */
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

// Makes an error code from a raw number in the system category, for errors that have no Asio name.
// The number means what the platform says it means: 10061 is a refused connection on Windows only,
// so the callers stand in platform-specific branches. Outside Windows this cannot stand in for
// lookup errors such as host_not_found, which Asio keeps in categories of their own.
boost::system::error_code SystemError(int value) {
    return {value, boost::asio::error::get_system_category()};
}

// One error and the complete text expected for it. Several errors may share a text: a broken pipe
// reads as a connection reset, 10054, and running out of memory as missing buffer space, 10055.
struct ErrorCase {
    const char* Description{};
    // Asio's names convert to this implicitly, and the enum a name belongs to decides the
    // category. The category matters as much as the value, because equal values in two categories
    // are different errors.
    boost::system::error_code Error{};
    // Holds the line break even where no wording follows, as for 11002, 11003 and 11004, so a text
    // that drops it fails.
    std::string Text{};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ErrorCase& value, std::ostream* out) {
    *out << value.Description;
}

// Has no state of its own; it exists so that the common table and the platform's table can both be
// run through the one test below.
class WindowsSocketsText : public testing::TestWithParam<ErrorCase> {};

TEST_P(WindowsSocketsText, IsWhatThePlayerSees) {
    // The code's own message is printed on failure because the number behind an Asio name differs
    // between platforms, and the message tells which system error was really tested.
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
        ErrorCase{"in progress", asioError::in_progress, "Socket Error # 10036\r\nOperation now in progress."},
        ErrorCase{"already started", asioError::already_started,
                  "Socket Error # 10037\r\nOperation already in progress."},
        ErrorCase{"not socket", asioError::not_socket, "Socket Error # 10038\r\nSocket operation on non-socket."},
        ErrorCase{"message size", asioError::message_size, "Socket Error # 10040\r\nMessage too long."},
        ErrorCase{"no protocol option", asioError::no_protocol_option, "Socket Error # 10042\r\nBad protocol option."},
        ErrorCase{"address family not supported", asioError::address_family_not_supported,
                  "Socket Error # 10047\r\nAddress family not supported by protocol family."},
        ErrorCase{"address in use", asioError::address_in_use, "Socket Error # 10048\r\nAddress already in use."},
        ErrorCase{"network down", asioError::network_down, "Socket Error # 10050\r\nNetwork is down."},
        ErrorCase{"network unreachable", asioError::network_unreachable,
                  "Socket Error # 10051\r\nNetwork is unreachable."},
        ErrorCase{"network reset", asioError::network_reset,
                  "Socket Error # 10052\r\nNet dropped connection or reset."},
        ErrorCase{"connection aborted", asioError::connection_aborted,
                  "Socket Error # 10053\r\nSoftware caused connection abort."},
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
        ErrorCase{"host unreachable", asioError::host_unreachable, "Socket Error # 10065\r\nNo route to host."},
        ErrorCase{"service not found", asioError::service_not_found, "Socket Error # 10109\r\nClass type not found."},
        ErrorCase{"socket type not supported", asioError::socket_type_not_supported,
                  "Socket Error # 10044\r\nSocket type not supported."},
        ErrorCase{"host not found", asioError::host_not_found, "Socket Error # 11001\r\nHost not found."},
        ErrorCase{"host not found try again", asioError::host_not_found_try_again, "Socket Error # 11002\r\n"},
        ErrorCase{"no recovery", asioError::no_recovery, "Socket Error # 11003\r\n"},
        ErrorCase{"no data", asioError::no_data, "Socket Error # 11004\r\n"}),
    test::CaseName());

#if defined(_WIN32)
// Windows reports every socket and lookup error as its Windows Sockets number
// in the system category, whatever Asio names it.
INSTANTIATE_TEST_SUITE_P(
    WindowsNumbers, WindowsSocketsText,
    testing::Values(
        ErrorCase{"WSAECONNREFUSED", SystemError(10061), "Socket Error # 10061\r\nConnection refused."},
        ErrorCase{"WSAETIMEDOUT", SystemError(10060), "Socket Error # 10060\r\nConnection timed out."},
        ErrorCase{"WSAHOST_NOT_FOUND", SystemError(11001), "Socket Error # 11001\r\nHost not found."},
        ErrorCase{"WSANO_DATA", SystemError(11004), "Socket Error # 11004\r\n"},
        ErrorCase{"WSAECONNRESET", SystemError(10054), "Socket Error # 10054\r\nConnection reset by peer."},
        ErrorCase{"WSAENETUNREACH", SystemError(10051), "Socket Error # 10051\r\nNetwork is unreachable."},
        ErrorCase{"WSAEHOSTUNREACH", SystemError(10065), "Socket Error # 10065\r\nNo route to host."},
        ErrorCase{"WSAEMFILE", SystemError(10024), "Socket Error # 10024\r\nToo many open files."},
        ErrorCase{"WSAEDESTADDRREQ", SystemError(10039), "Socket Error # 10039\r\nDestination address required."},
        ErrorCase{"WSAEPROTOTYPE", SystemError(10041), "Socket Error # 10041\r\nProtocol wrong type for socket."},
        ErrorCase{"WSAEPROTONOSUPPORT", SystemError(10043), "Socket Error # 10043\r\nProtocol not supported."},
        ErrorCase{"WSAESOCKTNOSUPPORT", SystemError(10044), "Socket Error # 10044\r\nSocket type not supported."},
        ErrorCase{"WSAEPFNOSUPPORT", SystemError(10046), "Socket Error # 10046\r\nProtocol family not supported."},
        ErrorCase{"WSAEADDRNOTAVAIL", SystemError(10049), "Socket Error # 10049\r\nCannot assign requested address."},
        ErrorCase{"WSAEHOSTDOWN", SystemError(10064), "Socket Error # 10064\r\nHost is down."},
        ErrorCase{"WSATYPE_NOT_FOUND", SystemError(10109), "Socket Error # 10109\r\nClass type not found."},
        // Not Windows Sockets numbers, though Asio reports them for sockets.
        ErrorCase{"ERROR_BROKEN_PIPE", SystemError(109), "Socket Error # 10054\r\nConnection reset by peer."},
        ErrorCase{"ERROR_ACCESS_DENIED", SystemError(5), "Socket Error # 10013\r\nAccess denied."},
        ErrorCase{"ERROR_OUTOFMEMORY", SystemError(14), "Socket Error # 10055\r\nNo buffer space available."}),
    test::CaseName());
#else
// Errors that Asio has no name for, as errno reports them.
INSTANTIATE_TEST_SUITE_P(
    ErrnoNumbers, WindowsSocketsText,
    testing::Values(
        ErrorCase{"EMFILE", SystemError(EMFILE), "Socket Error # 10024\r\nToo many open files."},
        ErrorCase{"ENFILE", SystemError(ENFILE), "Socket Error # 10024\r\nToo many open files."},
        ErrorCase{"EAGAIN", SystemError(EAGAIN), "Socket Error # 10035\r\nOperation would block."},
        ErrorCase{"EDESTADDRREQ", SystemError(EDESTADDRREQ), "Socket Error # 10039\r\nDestination address required."},
        ErrorCase{"EPROTOTYPE", SystemError(EPROTOTYPE), "Socket Error # 10041\r\nProtocol wrong type for socket."},
        ErrorCase{"EPROTONOSUPPORT", SystemError(EPROTONOSUPPORT), "Socket Error # 10043\r\nProtocol not supported."},
        ErrorCase{"ESOCKTNOSUPPORT", SystemError(ESOCKTNOSUPPORT),
                  "Socket Error # 10044\r\nSocket type not supported."},
        ErrorCase{"ENOTSUP", SystemError(ENOTSUP), "Socket Error # 10045\r\nOperation not supported on socket."},
        ErrorCase{"EPFNOSUPPORT", SystemError(EPFNOSUPPORT), "Socket Error # 10046\r\nProtocol family not supported."},
        ErrorCase{"EADDRNOTAVAIL", SystemError(EADDRNOTAVAIL),
                  "Socket Error # 10049\r\nCannot assign requested address."},
        ErrorCase{"EPROTO", SystemError(EPROTO), "Socket Error # 10053\r\nSoftware caused connection abort."},
        ErrorCase{"EHOSTDOWN", SystemError(EHOSTDOWN), "Socket Error # 10064\r\nHost is down."},
        ErrorCase{"ENONET", SystemError(ENONET), "Socket Error # 10065\r\nNo route to host."}),
    test::CaseName());
#endif

#if defined(_WIN32)
// The number is passed on unchanged and nothing follows the line break. Being outside the Windows
// Sockets range is not enough to end up here: 5, 14 and 109 are outside it too, but the table
// above expects them as 10013, 10055 and 10054.
TEST(SocketErrorText, AnErrorWithoutAWindowsSocketsNumberShowsTheNumberAloneNeverWindowsOwnWords) {
    // ERROR_FILE_NOT_FOUND: Windows would describe it in the system's language.
    EXPECT_EQ(SocketErrorText(SystemError(2)), "Socket Error # 2\r\n");
}
#else
// already_open belongs to Asio's own misc category, not to errno. On Linux its value is 1, the
// same as EPERM in the system category and host_not_found in the lookup category, yet those two
// must read as 10013 and 11001. A translation that looked at the value alone would fail here or in
// the table.
TEST(SocketErrorText, AnErrorWithoutAWindowsSocketsNumberKeepsThePlatformsOwn) {
    const boost::system::error_code error = asioError::already_open;
    // Expected text is put together from the code itself, so the test does not depend on how the
    // library words the message.
    EXPECT_EQ(SocketErrorText(error), "Socket Error # " + std::to_string(error.value()) + "\r\n" + error.message());
}
#endif

// TimedOutText takes no error code, since a time limit that runs out in the program has none. It
// must match the table's text for asioError::timed_out, so both kinds of timeout look the same to
// the player.
TEST(SocketErrorText, TimeLimitReadsAsATimedOutConnection) {
    EXPECT_EQ(TimedOutText(), "Socket Error # 10060\r\nConnection timed out.");
}

// The bytes C3 A9 would be a single é in UTF-8; here they must become two characters, U+00C3 and
// U+00A9. Byte 80 becomes the euro sign, 9F becomes U+0178, and 81, which has no glyph, becomes
// the control character U+0081 instead of being dropped.
TEST(Windows1252, ServerBytesDecodeAsWindows1252NeverUtf8) {
    EXPECT_EQ(DecodeWindows1252("caf\xC3\xA9 \x80 \x9F \x81"), u"caf\u00c3\u00a9 \u20ac \u0178 \u0081");
    // The expected literal is UTF-8 only if the compiler's execution character set is UTF-8. GCC
    // and Clang default to that, while MSVC has to be told.
    EXPECT_EQ(Windows1252ToUtf8("caf\xC3\xA9 \x80 \x9F \x81"), "caf\u00c3\u00a9 \u20ac \u0178 \u0081");
}

}  // namespace
}  // namespace brikon
