#include "post/ScoreClient.h"

#include <string>

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include "tests/support/ServerProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include <unistd.h>
#endif

namespace brikon {
namespace {

#if defined(_WIN32)
TEST(PhpPeer, ParsesEveryFieldWithItsExactBytes) {
    GTEST_SKIP() << "PHP's server is a Linux program here: under Wine the post reaches PHP through the local "
                    "site instead (LocalSite)";
}
#else

// Writes what PHP parsed from the form, each value in hex, where the test can read it.
constexpr const char* EchoScript = R"php(<?php
$fields = [];
foreach (['scor', 'nume', 'mesaj', 'insert'] as $name) {
    $fields[$name] = isset($_POST[$name]) ? bin2hex($_POST[$name]) : null;
}
file_put_contents(__DIR__ . '/received.json', json_encode($fields));
echo 'stored';
)php";

// The first "php" on the PATH, or an empty path.
std::filesystem::path FindPhp() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "php";
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// PHP's built-in web server serving one fresh folder, for as long as the fixture lives.
class PhpPeer : public testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path php = FindPhp();
        if (php.empty()) {
            GTEST_SKIP() << "php is not installed (Debian package php-cli)";
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "brikon-php-peer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Root = pattern;
        std::ofstream(Root / "editare_mesaje.php") << EchoScript;

        // Throws, with PHP's output, when the server does not come up.
        Server = std::make_unique<test::ServerProcess>(
            [&](std::uint16_t port) {
                return std::vector<std::string>{php.string(), "-S", "127.0.0.1:" + std::to_string(port), "-t",
                                                Root.string()};
            },
            Root / "server.log");
        Port = Server->Port();
    }

    void TearDown() override {
        if (Server && HasFailure()) {
            std::cerr << "PHP's server said:\n" << Server->Log();
        }
        Server.reset();
        if (!Root.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(Root, ignored);
        }
    }

    std::string Received() const {
        std::ifstream file(Root / "received.json");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    std::filesystem::path Root{};
    std::unique_ptr<test::ServerProcess> Server{};
    std::uint16_t Port{0};
};

TEST_F(PhpPeer, ParsesEveryFieldWithItsExactBytes) {
    ScoreClient client("127.0.0.1:" + std::to_string(Port), {std::chrono::seconds(5), std::chrono::seconds(10)});
    client.Post(u"8500", u"Ren\u00e9e", u"first line\nsecond line");

    // "Renée" in Windows-1252 ends in E9 65; the line break arrives as 0D 0A.
    EXPECT_EQ(Received(), R"({"scor":"38353030","nume":"52656ee965",)"
                          R"("mesaj":"6669727374206c696e650d0a7365636f6e64206c696e65","insert":"696e73657274"})");
}
#endif

}  // namespace
}  // namespace brikon
