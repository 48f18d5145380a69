#include "tests/site/Command.h"

#include <sys/wait.h>

#include <cstdio>

namespace brikon {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

CommandRun RunCommand(const std::string& command, const Environment& environment) {
    std::string line = "env";
    for (const auto& [name, value] : environment) {
        line += " " + ShellQuoted(name + "=" + value);
    }
    line += " sh -c " + ShellQuoted(command) + " 2>&1";
    CommandRun run;
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.Output += buffer;
    }
    const int status = pclose(pipe);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace brikon
