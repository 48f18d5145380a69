/*
 * Runs scripts/site as a child process, handing it the caller's settings with the data folder
 * added.
 */
#include "tests/site/SiteServer.h"

#include <utility>
#include <vector>

namespace brikon {

namespace {

Environment WithDataFolder(Environment settings, const std::filesystem::path& dataFolder) {
    settings.emplace_back("BRIKON_SITE_DATA", dataFolder.string());
    return settings;
}

}  // namespace

// SiteSettings must stay declared before Process: members are built in that order, and Process
// takes the finished settings.
SiteServer::SiteServer(const std::filesystem::path& dataFolder, SiteSetup setup)
    : SiteSettings(WithDataFolder(std::move(setup.Settings), dataFolder)),
      Process(
          [server = std::move(setup.Server)](std::uint16_t port) {
              const std::string script = std::string(BRIKON_SOURCE_DIR) + "/scripts/site";
              // Port 8080 with nginx gives "--server nginx --port 8080".
              return std::vector<std::string>{script, "--server", server, "--port", std::to_string(port)};
          },
          dataFolder / "server.log", SiteSettings) {}

}  // namespace brikon
