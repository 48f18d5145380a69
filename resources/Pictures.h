#pragma once

// Resource paths of the pictures compiled in by the target brikon_resources. The generator derives
// the file names from these same paths, so a picture cannot be renamed on one side only.

#include <array>

namespace brikon {

inline constexpr const char* WellBackgroundPicture = ":/well-background.png";
inline constexpr const char* HeaderStripPicture = ":/header-strip.png";
inline constexpr const char* LogoPicture = ":/logo.png";

// Tile k draws the blocks of Grid value k + 1.
inline constexpr std::array<const char*, 7> TilePictures = {
    ":/tile-0.png", ":/tile-1.png", ":/tile-2.png", ":/tile-3.png", ":/tile-4.png", ":/tile-5.png", ":/tile-6.png",
};

// The application icon at each size; IconPictures[i] is IconSizes[i] pixels square.
inline constexpr std::array<int, 4> IconSizes = {16, 24, 32, 48};
inline constexpr std::array<const char*, 4> IconPictures = {
    ":/icon-16.png",
    ":/icon-24.png",
    ":/icon-32.png",
    ":/icon-48.png",
};

// The icon at the sizes software centres and large desktops show; files installed beside the
// program, not compiled in. LargeIconFiles[i] is LargeIconSizes[i] pixels square.
inline constexpr std::array<int, 3> LargeIconSizes = {64, 128, 256};
inline constexpr std::array<const char*, 3> LargeIconFiles = {"icon-64.png", "icon-128.png", "icon-256.png"};

// The icon as a scalable SVG document, installed beside the program like the large ones.
inline constexpr const char* ScalableIconFile = "icon.svg";

// The small icons, all sizes in one Windows icon file; not compiled in, the platform's packaging takes it.
inline constexpr const char* IconFileName = "brikon.ico";

}  // namespace brikon
