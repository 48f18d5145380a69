#pragma once

#include "tests/site/Command.h"
#include "tests/support/ServerProcess.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace brikon {

struct SiteSetup {
    // What scripts/site --server runs: php, nginx or apache.
    std::string Server = "php";
    // BRIKON_SITE_* settings handed to the site besides its data folder.
    Environment Settings{};
};

// The web site as scripts/site runs it, on a free loopback port, keeping its data in the given
// folder. Started in a process group of its own, so that stopping it also ends every server and
// worker the script starts.
class SiteServer {
public:
    explicit SiteServer(const std::filesystem::path& dataFolder, SiteSetup setup = {});

    std::uint16_t Port() const { return Process.Port(); }
    // The settings the site runs with, its data folder among them: what scripts/site-admin needs.
    const Environment& Settings() const { return SiteSettings; }
    // What the server wrote to its output, for the message of a failed test.
    std::string Log() const { return Process.Log(); }

private:
    Environment SiteSettings{};
    test::ServerProcess Process;
};

}  // namespace brikon
