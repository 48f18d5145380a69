#include "post/SocketErrorText.h"

#include "post/Windows1252.h"

#include <boost/asio/error.hpp>

#include <gtest/gtest.h>

namespace brikon {
namespace {

namespace asioError = boost::asio::error;

TEST(SocketErrorText, AsioErrorsBecomeTheWindowsSocketsTexts) {
    const std::vector<std::pair<boost::system::error_code, std::string>> cases = {
        {asioError::host_not_found, "Socket Error # 11001\r\nHost not found."},
        {asioError::connection_refused, "Socket Error # 10061\r\nConnection refused."},
        {asioError::timed_out, "Socket Error # 10060\r\nConnection timed out."},
        {asioError::network_unreachable, "Socket Error # 10051\r\nNetwork is unreachable."},
        {asioError::host_unreachable, "Socket Error # 10065\r\nNo route to host."},
        {asioError::connection_reset, "Socket Error # 10054\r\nConnection reset by peer."},
        {asioError::broken_pipe, "Socket Error # 10054\r\nConnection reset by peer."},
        {asioError::connection_aborted, "Socket Error # 10053\r\nSoftware caused connection abort."},
        {asioError::host_not_found_try_again, "Socket Error # 11002\r\n"},
        {asioError::no_data, "Socket Error # 11004\r\n"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(SocketErrorText(error), text) << error.message();
    }
}

TEST(SocketErrorText, TimeLimitReadsAsATimedOutConnection) {
    EXPECT_EQ(TimedOutText(), "Socket Error # 10060\r\nConnection timed out.");
}

TEST(Windows1252, ServerBytesDecodeAsWindows1252NeverUtf8) {
    EXPECT_EQ(DecodeWindows1252("caf\xC3\xA9 \x80 \x9F \x81"), u"caf\u00c3\u00a9 \u20ac \u0178 \u0081"_qs);
}

}  // namespace
}  // namespace brikon
