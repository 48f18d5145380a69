#include "post/ScoreClient.h"
#include "tests/support/ServerProcess.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brikon {
namespace {

// Writes what PHP parsed from the form, each value in hex, where the test can read it.
constexpr const char* EchoScript = R"php(<?php
$fields = [];
foreach (['scor', 'nume', 'mesaj', 'insert'] as $name) {
    $fields[$name] = isset($_POST[$name]) ? bin2hex($_POST[$name]) : null;
}
file_put_contents(__DIR__ . '/received.json', json_encode($fields));
echo 'stored';
)php";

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

        const std::string program = php.toStdString();
        const std::string root = Root.path().toStdString();
        // Throws, with PHP's output, when the server does not come up.
        Server = std::make_unique<test::ServerProcess>(
            [&](std::uint16_t port) {
                return std::vector<std::string>{program, "-S", "127.0.0.1:" + std::to_string(port), "-t", root};
            },
            Logs.filePath("server.log").toStdString());
        Port = Server->Port();
    }

    void TearDown() override {
        if (Server && HasFailure()) {
            std::cerr << "PHP's server said:\n" << Server->Log();
        }
    }

    QString Received() {
        QFile file(Root.filePath("received.json"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    QTemporaryDir Root{};
    QTemporaryDir Logs{};
    std::unique_ptr<test::ServerProcess> Server{};
    std::uint16_t Port{0};
};

TEST_F(PhpPeer, ParsesEveryFieldWithItsExactBytes) {
    ScoreClient client(QString("127.0.0.1:%1").arg(Port), {std::chrono::seconds(5), std::chrono::seconds(10)});
    client.Post("8500", u"Ren\u00e9e"_qs, "first line\nsecond line");

    // "Renée" in Windows-1252 ends in E9 65; the line break arrives as 0D 0A.
    EXPECT_EQ(Received(),
              QString(R"({"scor":"38353030","nume":"52656ee965",)"
                      R"("mesaj":"6669727374206c696e650d0a7365636f6e64206c696e65","insert":"696e73657274"})"));
}

}  // namespace
}  // namespace brikon
