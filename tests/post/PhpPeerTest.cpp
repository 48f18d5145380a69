#include "post/ScoreClient.h"

#include "tests/support/ScriptedServer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

#include <iostream>
#include <thread>

namespace brikon {
namespace {

constexpr auto StartLimit = std::chrono::seconds(10);
constexpr auto PollStep = std::chrono::milliseconds(50);
constexpr int StopLimitMs = 5000;

// Writes what PHP parsed from the form, each value in hex, where the test can read it.
constexpr const char* EchoScript = R"php(<?php
$fields = [];
foreach (['scor', 'nume', 'mesaj', 'insert'] as $name) {
    $fields[$name] = isset($_POST[$name]) ? bin2hex($_POST[$name]) : null;
}
file_put_contents(__DIR__ . '/received.json', json_encode($fields));
echo 'stored';
)php";

bool Accepts(std::uint16_t port) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect({boost::asio::ip::make_address_v4("127.0.0.1"), port}, error);
    return !error;
}

// PHP's built-in web server serving one directory, for as long as the fixture lives.
class PhpPeer : public testing::Test {
protected:
    void SetUp() override {
        const QString php = QStandardPaths::findExecutable("php");
        if (php.isEmpty()) {
            GTEST_SKIP() << "php is not installed (Debian package php-cli)";
        }
        ASSERT_TRUE(Root.isValid());
        QFile script(Root.filePath("editare_mesaje.php"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(EchoScript);
        script.close();

        Port = test::ClosedPort();
        Server.setProgram(php);
        Server.setArguments({"-S", QString("127.0.0.1:%1").arg(Port), "-t", Root.path()});
        Server.setProcessChannelMode(QProcess::MergedChannels);
        Server.start();
        ASSERT_TRUE(Server.waitForStarted());
        const auto giveUp = std::chrono::steady_clock::now() + StartLimit;
        while (!Accepts(Port) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(PollStep);
        }
        ASSERT_TRUE(Accepts(Port)) << "PHP's server did not start listening";
    }

    void TearDown() override {
        if (Server.state() != QProcess::NotRunning) {
            Server.terminate();
            if (!Server.waitForFinished(StopLimitMs)) {
                Server.kill();
                Server.waitForFinished(StopLimitMs);
            }
        }
        if (HasFailure()) {
            std::cerr << "PHP's server said:\n" << Server.readAll().toStdString();
        }
    }

    QString Received() {
        QFile file(Root.filePath("received.json"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    QTemporaryDir Root{};
    QProcess Server{};
    std::uint16_t Port{0};
};

TEST_F(PhpPeer, ParsesEveryFieldWithItsExactBytes) {
    ScoreClient client(QString("127.0.0.1:%1").arg(Port), {std::chrono::seconds(5), std::chrono::seconds(10)});
    client.Post("8500", u"Ren\u00e9e"_qs, "first line\nsecond line");

    // "Renée" in Windows-1252 ends in E9 65; the line break arrives as 0D 0A.
    EXPECT_EQ(Received(), QString(R"({"scor":"38353030","nume":"52656ee965",)"
                                  R"("mesaj":"6669727374206c696e650d0a7365636f6e64206c696e65","insert":"696e73657274"})"));
}

}  // namespace
}  // namespace brikon
