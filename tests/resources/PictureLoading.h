#pragma once

#include <QImage>
#include <QString>

namespace brikon {

// A compiled-in picture as the window would load it; fails the current test when it is missing.
QImage LoadPicture(const char* resourcePath);

// Grey level of a pixel, or -1 when its red, green and blue differ.
int GreyAt(const QImage& image, int x, int y);

// Red + green + blue: enough to order the shades of one hue.
int Brightness(QRgb pixel);

inline constexpr int GroundGrey = 0xF2;

}  // namespace brikon
