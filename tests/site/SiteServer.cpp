#include "tests/site/SiteServer.h"

#include <vector>

namespace brikon {

SiteServer::SiteServer(const std::filesystem::path& dataFolder)
    : Server(
          [](std::uint16_t port) {
              return std::vector<std::string>{BRIKON_SOURCE_DIR "/scripts/site", "--port", std::to_string(port)};
          },
          dataFolder / "server.log", {{"BRIKON_SITE_DATA", dataFolder.string()}}) {}

}  // namespace brikon
