#pragma once

#include <QByteArray>
#include <QImage>

namespace brikon {

// A square icon of `size` pixels (16, 24, 32, 48, 64, 128 or 256), ARGB32 with a transparent surround: a white
// well with a falling piece above a stack of blocks.
QImage DrawIcon(int size);

// The same icon as a scalable SVG document, drawn like the 256-pixel one.
QByteArray DrawScalableIcon();

}  // namespace brikon
