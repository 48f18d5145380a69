#pragma once

#include <QImage>

namespace brikon {

inline constexpr int WellBackgroundWidth = 240;
inline constexpr int WellBackgroundHeight = 380;
inline constexpr int HeaderStripWidth = 240;
inline constexpr int HeaderStripHeight = 20;

// Both 24-bit. The strip is the upper edge of the shadow that the background draws on the
// other three sides of the white well; at its place in the window the two meet without a seam.
QImage DrawWellBackground();
QImage DrawHeaderStrip();

}  // namespace brikon
