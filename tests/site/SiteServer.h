#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace brikon {

// The local web site as scripts/site runs it, on a free loopback port, keeping its scores in the
// given folder. Started in a process group of its own, so that stopping it also ends the workers
// PHP's server forks.
class SiteServer {
public:
    explicit SiteServer(const std::filesystem::path& dataFolder);
    ~SiteServer();
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    std::uint16_t Port() const { return ServerPort; }
    // What the server wrote to its output, for the message of a failed test.
    std::string Log() const;

private:
    bool Start(const std::filesystem::path& dataFolder);
    void Stop();

    std::uint16_t ServerPort = 0;
    pid_t ServerGroup = -1;
    std::filesystem::path LogPath{};
};

}  // namespace brikon
