#pragma once

#include <string>
#include <utility>
#include <vector>

namespace brikon {

using Environment = std::vector<std::pair<std::string, std::string>>;

struct CommandRun {
    int ExitCode = -1;
    // Standard output and standard error together.
    std::string Output{};
};

// Runs a shell command line with these variables added to the environment, and waits for it.
CommandRun RunCommand(const std::string& command, const Environment& environment = {});

// The text as one word of a shell command line.
std::string ShellQuoted(const std::string& text);

}  // namespace brikon
