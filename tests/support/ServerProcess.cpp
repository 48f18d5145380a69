#include "tests/support/ServerProcess.h"

#include "tests/support/LoopbackPorts.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brikon::test {

namespace {

constexpr int StartAttempts = 3;
// nginx and Apache take longer than PHP alone to come up; this is far past what any of them takes
// on a busy machine, there only so that a server that never listens fails its test with its log.
constexpr auto StartLimit = std::chrono::seconds(60);
constexpr auto StopLimit = std::chrono::seconds(5);
constexpr auto PollPause = std::chrono::milliseconds(50);
constexpr int ExecFailed = 127;

// Runs in the forked child, which ends only through exec or _exit.
[[noreturn]] void RunServer(const std::vector<char*>& argv, const std::filesystem::path& logPath,
                            const ServerProcess::Environment& environment) {
    setpgid(0, 0);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
    }
    for (const auto& [name, value] : environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    execvp(argv[0], argv.data());
    _exit(ExecFailed);
}

// Looks without reaping: while the ended server stays a zombie its process group id cannot be
// given to anyone else, so signalling the group cannot hit a stranger.
bool Exited(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

void Reap(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

ServerProcess::ServerProcess(ServerCommand command, std::filesystem::path logPath, Environment environment)
    : Command(std::move(command)), LogPath(std::move(logPath)), Variables(std::move(environment)) {
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        if (Start()) {
            return;
        }
    }
    throw std::runtime_error("the server did not start; its log:\n" + Log());
}

ServerProcess::~ServerProcess() {
    Stop();
}

// False when the server ended at once, which is what it does when another program took the port
// between FreePort and its start.
bool ServerProcess::Start() {
    ServerPort = FreePort();
    std::vector<std::string> arguments = Command(ServerPort);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        RunServer(argv, LogPath, Variables);
    }
    setpgid(child, child);
    ServerGroup = child;
    const auto deadline = std::chrono::steady_clock::now() + StartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        // An answer while our server has ended came from whoever took the port first.
        if (Accepts(ServerPort) && !Exited(child)) {
            return true;
        }
        if (Exited(child)) {
            kill(-child, SIGKILL);
            Reap(child);
            ServerGroup = -1;
            return false;
        }
        std::this_thread::sleep_for(PollPause);
    }
    Stop();
    throw std::runtime_error("the server did not accept connections within " + std::to_string(StartLimit.count()) +
                             " s; its log:\n" + Log());
}

void ServerProcess::Stop() {
    if (ServerGroup <= 0) {
        return;
    }
    kill(-ServerGroup, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + StopLimit;
    while (!Exited(ServerGroup) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(PollPause);
    }
    // The workers are not our children, so nothing waits for them; make sure none outlives the test.
    kill(-ServerGroup, SIGKILL);
    Reap(ServerGroup);
    ServerGroup = -1;
}

std::string ServerProcess::Log() const {
    std::ifstream file(LogPath);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace brikon::test
