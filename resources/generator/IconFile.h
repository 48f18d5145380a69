#pragma once

#include <QByteArray>
#include <QImage>

#include <span>

namespace brikon {

// A Windows icon file (.ico) holding every image in 16 colours, 256 colours and 32-bit colour with
// alpha, all as uncompressed bitmaps, the form every reader of the format understands. The
// palette images have no alpha: a pixel less than half opaque becomes fully transparent.
QByteArray EncodeIconFile(std::span<const QImage> images);

}  // namespace brikon
