#pragma once

#include <filesystem>

namespace brikon {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return FolderPath; }

private:
    std::filesystem::path FolderPath{};
};

}  // namespace brikon
