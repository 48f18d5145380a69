#include "tests/support/ServerProcess.h"

#include "tests/support/LoopbackPorts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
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
    // The test's own sockets stay with the test: a server holding one would keep a port the test
    // let go, and would seem to listen where only the test does.
    close_range(STDERR_FILENO + 1, ~0U, 0);
    for (const auto& [name, value] : environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    execvp(argv[0], argv.data());
    _exit(ExecFailed);
}

// The sockets listening on `port`, as their links in /proc/PID/fd read: "socket:[INODE]".
std::set<std::string> ListeningSockets(std::uint16_t port) {
    constexpr const char* Listening = "0A";
    std::array<char, 8> portSuffix{};
    std::snprintf(portSuffix.data(), portSuffix.size(), ":%04X", static_cast<unsigned>(port));
    std::set<std::string> sockets;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream rows(table);
        std::string row;
        std::getline(rows, row);  // the heading
        while (std::getline(rows, row)) {
            std::istringstream fields(row);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            if (state == Listening && local.ends_with(portSuffix.data())) {
                sockets.insert("socket:[" + inode + "]");
            }
        }
    }
    return sockets;
}

bool HoldsAnyOf(const std::filesystem::path& process, const std::set<std::string>& sockets) {
    std::error_code failure;
    for (std::filesystem::directory_iterator fd(process / "fd", failure), end; !failure && fd != end;
         fd.increment(failure)) {
        if (sockets.contains(std::filesystem::read_symlink(fd->path(), failure).string())) {
            return true;
        }
    }
    return false;
}

// Whether a process of `group` listens on `port`. A connection that is taken proves less: between
// FreePort and the server's start another program may have taken the port, and it answers until
// our server, failing to bind, has ended.
bool GroupListensOn(pid_t group, std::uint16_t port) {
    const std::set<std::string> sockets = ListeningSockets(port);
    if (sockets.empty()) {
        return false;
    }
    std::error_code failure;
    for (std::filesystem::directory_iterator process("/proc", failure), end; !failure && process != end;
         process.increment(failure)) {
        const std::string name = process->path().filename().string();
        if (std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            getpgid(static_cast<pid_t>(std::stol(name))) == group && HoldsAnyOf(process->path(), sockets)) {
            return true;
        }
    }
    return false;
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
        if (!Exited(child) && GroupListensOn(child, ServerPort)) {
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
