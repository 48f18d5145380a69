#pragma once

// Resource paths of the fonts compiled in by the target brikon_resources: Liberation Sans, metric
// twin of Arial and close to the window's Windows fonts, so the window lays out the same on every
// machine whatever fonts it has. SIL Open Font License; see fonts/LICENSE.txt.

#include <array>

namespace brikon {

inline constexpr const char* BundledFontFamily = "Liberation Sans";

inline constexpr std::array<const char*, 2> BundledFontFiles = {
    ":/fonts/LiberationSans-Regular.ttf",
    ":/fonts/LiberationSans-Bold.ttf",
};

}  // namespace brikon
