/*
 * Lets the game's ScoreClient post to a running site and reads the public page back, for several
 * pairs of web server and storage. Each test gets a fresh data folder and server through the
 * fixture. Accepted posts go through the client to check that both sides agree on encoding and
 * status lines, while the oversized post and the page requests go out as raw HTTP, where the whole
 * answer can be examined.
 */
#include "post/ScoreClient.h"
#include "post/SubmissionError.h"
#include "post/Windows1252.h"
#include "tests/site/GameRequest.h"
#include "tests/site/LoopbackHttp.h"
#include "tests/site/SiteServer.h"
#include "tests/site/SiteStorage.h"
#include "tests/site/TempFolder.h"
#include "tests/support/CaseName.h"

#include <QString>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace brikon {
namespace {

struct Deployment {
    const char* Description{};
    const char* Server{""};
    SiteStorage Storage{SiteStorage::SQLite};
};

// Gives GoogleTest a readable name to print for a failing case.
void PrintTo(const Deployment& deployment, std::ostream* out) {
    *out << deployment.Description;
}

// The game's own client against the site as each web server runs it: each side is tested on its
// own elsewhere, this is where they must agree.
class ScoreClientSiteTest : public testing::TestWithParam<Deployment> {
protected:
    // Returns the raw answer with any status, so refusals can be examined without an exception.
    HttpAnswer Get(const std::string& path) const {
        return LoopbackExchange(Site.Port(), GetRequest(Site.Port(), path));
    }
    std::string BestScores() const { return Get("/best-brikon-game-score.html").Body; }

    TempFolder Data{};
    // Members are made in the order written: the server needs the folder, and the client below
    // needs the server's port. They are destroyed in reverse, so the folder outlives the server
    // that uses it.
    SiteServer Site{Data.Path(), {.Server = GetParam().Server, .Settings = FreshScoreBook(GetParam().Storage)}};
    ScoreClient Client{"127.0.0.1:" + std::to_string(Site.Port())};

    // The texts as the dialog hands them over, from its Qt controls.
    void Post(const QString& score, const QString& name, const QString& message) {
        Client.Post(score.toStdU16String(), name.toStdU16String(), message.toStdU16String());
    }
};

TEST_P(ScoreClientSiteTest, AcceptedPostShowsNameAndMessageAsTyped) {
    // The accented letter and the euro sign are single bytes in Windows-1252, 0xE9 and 0x80, but
    // two and three bytes in UTF-8, so a mix-up of encodings shows.
    const QString name = QStringLiteral("Jos\u00E9 \u20AC");

    ASSERT_NO_THROW(Post(QStringLiteral("4321"), name, QStringLiteral("first line\nsecond line"))) << Site.Log();

    const std::string page = BestScores();
    EXPECT_NE(page.find(">4321<"), std::string::npos) << page;
    // toStdString gives UTF-8, so this also requires the page to be written in UTF-8.
    EXPECT_NE(page.find(name.toStdString()), std::string::npos) << page;
    // The typed line break has to come back as an HTML break followed by a CR LF pair.
    EXPECT_NE(page.find("first line<br />\r\nsecond line"), std::string::npos) << page;
}

TEST_P(ScoreClientSiteTest, EveryCharacterOfTheCodePageArrivesAsTyped) {
    // Characters beyond ASCII: the game's encoder and the site's decoder must agree on each.
    constexpr std::array<char16_t, 5> Unassigned{0x81, 0x8D, 0x8F, 0x90, 0x9D};
    QString typed;
    // Counts in char16_t because an 8-bit counter could not pass 0xFF and the loop would not end.
    // Of the 128 bytes, the 5 unassigned ones are left out, so 123 characters are posted.
    for (char16_t byte = 0x80; byte <= 0xFF; ++byte) {
        if (std::ranges::find(Unassigned, byte) == Unassigned.end()) {
            typed += QString::fromStdU16String(DecodeWindows1252(std::string(1, static_cast<char>(byte))));
        }
    }

    ASSERT_NO_THROW(Post(QStringLiteral("77"), QStringLiteral("code page"), typed));

    const std::string page = BestScores();
    // The angle brackets on both sides make this the whole text of an element, so extra or missing
    // characters at either end fail too.
    EXPECT_NE(page.find(">" + typed.toStdString() + "<"), std::string::npos) << page;
}

TEST_P(ScoreClientSiteTest, RefusedPostTellsThePlayerWhyInItsStatusLine) {
    try {
        // One character more than the 30 the site allows.
        Post(QStringLiteral("4321"), QString(31, QLatin1Char('n')), QStringLiteral("m"));
        FAIL() << "a name of 31 characters was accepted";
    } catch (const SubmissionError& error) {
        // PHP's own server answers in the request's HTTP/1.0, nginx and Apache in HTTP/1.1.
        const std::string statusLine = error.what();
        // Compared from the first blank on, which leaves the HTTP version out: "HTTP/1.1 400 The
        // field ..." gives " 400 The field ...".
        EXPECT_EQ(statusLine.substr(statusLine.find(' ')), " 400 The field \"nume\" must be 1 to 30 characters long");
    }
    // A refusal must also leave nothing behind on the page.
    EXPECT_EQ(BestScores().find(std::string(31, 'n')), std::string::npos);
}

TEST_P(ScoreClientSiteTest, ABodyOver16KiBIsRefused) {
    const std::uint16_t port = Site.Port();
    // The message alone is 17408 bytes, over the limit of 16384 before the other fields and the
    // delimiters are added. It is sent raw so that the status and head can be read directly.
    const HttpAnswer answer =
        LoopbackExchange(port, GameRequest(port, GameFields("10", "oversized", std::string(17 * 1024, 'x'))));

    EXPECT_EQ(answer.Status, 413) << answer.Head;
    if (std::string(GetParam().Server) != "php") {
        // The web server's own refusal, given before PHP is started for the post.
        EXPECT_EQ(answer.Head.find("The post is larger than"), std::string::npos) << answer.Head;
    }
    EXPECT_EQ(BestScores().find("oversized"), std::string::npos);
}

TEST_P(ScoreClientSiteTest, OnlyThePagesAreServedNeverTheDataTheSourcesOrDotFiles) {
    // Stores an entry first, so that there is data which a wrongly served file could show.
    ASSERT_NO_THROW(Post(QStringLiteral("10"), QStringLiteral("stored"), QStringLiteral("m")));
    for (const char* page : {"/", "/index.php", "/best-brikon-game-score.html", "/style.css"}) {
        EXPECT_EQ(Get(page).Status, 200) << page;
    }
    // The screenshots the game's AppStream entry points at.
    for (const char* picture : {"/screenshots/game.png", "/screenshots/game-over.png"}) {
        const HttpAnswer answer = Get(picture);
        EXPECT_EQ(answer.Status, 200) << picture;
        // The first eight bytes are the signature that every PNG file begins with, so an HTML page
        // sent with status 200 would not pass.
        EXPECT_EQ(answer.Body.substr(0, 8), "\x89PNG\r\n\x1a\n") << picture << " is no PNG";
    }
    for (const char* path : {"/best-scores.php", "/.user.ini", "/.htaccess", "/.git/config", "/../src/Site.php",
                             "/%2e%2e/src/Site.php", "/src/Site.php", "/router.php", "/site.ini", "/scores.sqlite",
                             "/server/site.ini", "/deploy/nginx.conf", "/public/index.php"}) {
        // GetRequest does not tidy the path, so the server itself has to deal with ".." and its
        // percent-encoded form.
        const HttpAnswer answer = Get(path);
        // Any 4xx will do, since servers may differ in whether they call such a path bad,
        // forbidden or not found. A redirect or a server error fails.
        EXPECT_TRUE(answer.Status >= 400 && answer.Status < 500) << path << ": " << answer.Head;
        // Marks of PHP source, of an SQLite database file and of the configuration, none of which
        // may appear even in the body of an error page.
        for (const char* leak : {"<?php", "SQLite format", "db_password"}) {
            EXPECT_EQ(answer.Body.find(leak), std::string::npos) << path << " shows " << leak;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Server, ScoreClientSiteTest,
                         testing::Values(Deployment{"php with SQLite", "php", SiteStorage::SQLite},
                                         Deployment{"nginx with SQLite", "nginx", SiteStorage::SQLite},
                                         Deployment{"apache with SQLite", "apache", SiteStorage::SQLite},
                                         Deployment{"nginx with PostgreSQL", "nginx", SiteStorage::PostgreSQL},
                                         Deployment{"apache with PostgreSQL", "apache", SiteStorage::PostgreSQL}),
                         test::CaseName{});

}  // namespace
}  // namespace brikon
