/*
 * Creates the folder on construction, throwing if that fails, and deletes it on destruction,
 * ignoring errors.
 */
#include "tests/site/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace brikon {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brikon-site-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs this writable copy.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    FolderPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FolderPath, ignored);
}

}  // namespace brikon
