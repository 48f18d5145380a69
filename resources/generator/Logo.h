#pragma once

#include <QImage>

namespace brikon {

inline constexpr int LogoSize = 50;

// 24-bit on white; the window shows it transparent by its bottom-left pixel, which stays white.
QImage DrawLogo();

}  // namespace brikon
