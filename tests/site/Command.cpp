/*
 * Runs a shell command with extra environment variables and collects its output and exit code.
 */
#include "tests/site/Command.h"

#include <array>
#include <cstdio>

#include <sys/wait.h>

namespace brikon {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote cannot stand inside single quotes, so the word is closed, an escaped
        // quote added and the word reopened: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

CommandRun RunCommand(const std::string& command, const Environment& environment) {
    std::string line = "env";
    for (const auto& [name, value] : environment) {
        line += " " + ShellQuoted(name + "=" + value);
    }
    // The redirection stands outside the quoted command, so it also catches messages of env and sh
    // themselves.
    line += " sh -c " + ShellQuoted(command) + " 2>&1";
    CommandRun run;
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.Output += buffer.data();
    }
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code and gives -1, as does a pipe that could not be
    // opened.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace brikon
