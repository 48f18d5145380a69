#include "post/ScoreClient.h"
#include "post/SiteAddress.h"
#include "post/SubmissionError.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

namespace brikon {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

constexpr ExchangeLimits PatientLimits{std::chrono::seconds(10), std::chrono::seconds(30)};
constexpr auto PageReadLimit = std::chrono::seconds(30);

// The page as a browser would fetch it, plain HTTP/1.0 to the end of the connection.
std::string PageOf(const std::string& siteHost, const std::string& path) {
    const SiteAddress site = ParseSiteHost(siteHost);
    asio::io_context io;
    tcp::socket socket(io);
    std::string answer;
    std::string request = "GET " + path + " HTTP/1.0\r\nHost: " + siteHost + "\r\n\r\n";
    tcp::resolver resolver(io);
    asio::async_connect(
        socket, resolver.resolve(site.Host, std::to_string(site.Port)),
        [&](boost::system::error_code error, const tcp::endpoint&) {
            if (error) {
                return;
            }
            asio::async_write(socket, asio::buffer(request), [&](boost::system::error_code, std::size_t) {
                asio::async_read(socket, asio::dynamic_buffer(answer), [](boost::system::error_code, std::size_t) {});
            });
        });
    io.run_for(PageReadLimit);
    if (!io.stopped()) {
        throw std::runtime_error("the site did not send " + path + " within the time limit");
    }
    return answer;
}

// The game's post as it reaches the project's own site, the PHP that stores the
// scores, over loopback: on Linux, and from the Windows build under Wine, whose
// sockets are Windows Sockets. The site is started outside the test (its
// server is a Linux program), which names it in BRIKON_TEST_SITE.
class LocalSite : public testing::Test {
protected:
    void SetUp() override {
        const char* site = std::getenv("BRIKON_TEST_SITE");
        if (site == nullptr || *site == '\0') {
            GTEST_SKIP() << "no local site to post to: tests/post/with_local_site runs this test with one";
        }
        SiteHost = site;
    }

    std::string SiteHost{};
};

TEST_F(LocalSite, AnAcceptedPostIsOnTheBestScoresPageAsTyped) {
    ScoreClient client(SiteHost, PatientLimits);
    ASSERT_NO_THROW(client.Post(u"4321", u"Andr\u00e9 on the local site", u"first line\nsecond line"));

    const std::string page = PageOf(SiteHost, "/best-brikon-game-score.html");
    // The page is UTF-8; the name went out as Windows-1252.
    EXPECT_NE(page.find("Andr\xC3\xA9 on the local site"), std::string::npos) << page;
    EXPECT_NE(page.find(">4321<"), std::string::npos) << page;
}

TEST_F(LocalSite, ARefusedPostShowsTheSitesStatusLine) {
    ScoreClient client(SiteHost, PatientLimits);
    try {
        client.Post(u"4321", std::u16string(31, u'n'), u"m");
        FAIL() << "a name of 31 characters was accepted";
    } catch (const SubmissionError& error) {
        const std::string statusLine = error.what();
        EXPECT_EQ(statusLine.substr(statusLine.find(' ')), " 400 The field \"nume\" must be 1 to 30 characters long");
    }
}

}  // namespace
}  // namespace brikon
