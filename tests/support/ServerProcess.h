#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace brikon::test {

// The command line of a server that listens on the given loopback port; the program comes first.
using ServerCommand = std::function<std::vector<std::string>(std::uint16_t port)>;

// A server program (PHP's built-in one, in practice) run on a free port of 127.0.0.1 for as long
// as this object lives. It starts in a process group of its own, so that stopping it also ends
// the workers PHP's server forks; its output goes to a log file for the message of a failed test.
class ServerProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Throws std::runtime_error, with the log, when the server does not accept connections in time.
    ServerProcess(ServerCommand command, std::filesystem::path logPath, Environment environment = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t Port() const { return ServerPort; }
    std::string Log() const;

private:
    bool Start();
    void Stop();

    ServerCommand Command{};
    std::filesystem::path LogPath{};
    Environment Variables{};
    std::uint16_t ServerPort{0};
    pid_t ServerGroup{-1};
};

}  // namespace brikon::test
