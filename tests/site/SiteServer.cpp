#include "tests/site/SiteServer.h"

#include "tests/site/LoopbackHttp.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace brikon {

namespace {

constexpr int StartAttempts = 3;
constexpr auto StartLimit = std::chrono::seconds(20);
constexpr auto StopLimit = std::chrono::seconds(5);
constexpr auto PollPause = std::chrono::milliseconds(50);

[[noreturn]] void RunScript(const Environment& settings, const std::string& server,
                            const std::filesystem::path& logPath, std::uint16_t port) {
    setpgid(0, 0);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
    }
    for (const auto& [name, value] : settings) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    const std::string script = std::string(BRIKON_SOURCE_DIR) + "/scripts/site";
    const std::string portText = std::to_string(port);
    execl(script.c_str(), script.c_str(), "--server", server.c_str(), "--port", portText.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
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

SiteServer::SiteServer(const std::filesystem::path& dataFolder, SiteSetup setup)
    : LogPath(dataFolder / "server.log"), Server(std::move(setup.Server)), SiteSettings(std::move(setup.Settings)) {
    SiteSettings.emplace_back("BRIKON_SITE_DATA", dataFolder.string());
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        if (Start()) {
            return;
        }
    }
    throw std::runtime_error("the site did not start; its log:\n" + Log());
}

SiteServer::~SiteServer() {
    Stop();
}

// False when the server ended at once, which is what it does when another program took the port
// between FreePort and its start.
bool SiteServer::Start() {
    ServerPort = FreePort();
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        RunScript(SiteSettings, Server, LogPath, ServerPort);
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
    throw std::runtime_error("the site did not accept connections within 20 s; its log:\n" + Log());
}

void SiteServer::Stop() {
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

std::string SiteServer::Log() const {
    std::ifstream file(LogPath);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace brikon
