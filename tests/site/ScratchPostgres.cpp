/*
 * Starts a PostgreSQL server through the scratch-postgres script and hands out databases on it.
 * The constructor does the starting, so the first call of Shared() pays for it; NewDatabase() then
 * has the script make one database and reads its settings from an .ini file in the same folder.
 */
#include "tests/site/ScratchPostgres.h"

#include "tests/support/LoopbackPorts.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace brikon {

namespace {

// Each attempt picks a new port, as another program may take a free one before the server binds
// it.
constexpr int StartAttempts = 3;
const std::string Script = std::string(BRIKON_SOURCE_DIR) + "/tests/site/scratch-postgres";

// The lines 'key = "value"' that scratch-postgres writes.
std::map<std::string, std::string> ReadSettings(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find(" = \"");
        if (equals != std::string::npos && line.ends_with('"')) {
            // The opening mark ' = "' has four characters and the closing quote one: for 'dsn =
            // "x"' equals is 3, so one character from index 7 is kept.
            values[line.substr(0, equals)] = line.substr(equals + 4, line.size() - equals - 5);
        }
    }
    return values;
}

}  // namespace

ScratchPostgres& ScratchPostgres::Shared() {
    static ScratchPostgres server;
    return server;
}

ScratchPostgres::ScratchPostgres() {
    std::string failures;
    for (int attempt = 0; attempt < StartAttempts && !Running; ++attempt) {
        Port = test::FreePort();
        const CommandRun start = RunCommand(ShellQuoted(Script) + " start " + ShellQuoted(Folder.Path().string()) +
                                            " " + std::to_string(Port));
        Running = start.ExitCode == 0;
        failures += start.Output;
    }
    if (!Running) {
        throw std::runtime_error("PostgreSQL did not start:\n" + failures);
    }
}

ScratchPostgres::~ScratchPostgres() {
    Stop();
}

void ScratchPostgres::Stop() {
    // Running makes a second call harmless, so the destructor may follow an explicit Stop().
    if (Running) {
        RunCommand(ShellQuoted(Script) + " stop " + ShellQuoted(Folder.Path().string()));
        Running = false;
    }
}

Environment ScratchPostgres::NewDatabase() {
    // Counted before the run, so a name that failed is not tried again.
    const std::string name = "book_" + std::to_string(++Databases);
    const CommandRun run =
        RunCommand(ShellQuoted(Script) + " database " + ShellQuoted(Folder.Path().string()) + " " + name);
    if (run.ExitCode != 0) {
        throw std::runtime_error("no new PostgreSQL database: " + run.Output);
    }
    auto settings = ReadSettings(Folder.Path() / (name + ".ini"));
    return {{"BRIKON_SITE_DSN", settings["dsn"]},
            {"BRIKON_SITE_DB_USER", settings["db_user"]},
            {"BRIKON_SITE_DB_PASSWORD", settings["db_password"]}};
}

}  // namespace brikon
