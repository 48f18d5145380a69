/*
 * Holds one image and paints it on request. Setting a picture and drawing on the canvas both
 * change the same Surface, and Changed asks Qt for the repaint that shows it.
 */
#include "window/ImageControl.h"

#include <QPainter>

namespace brikon {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ImageControl::SetPicture(const QImage& picture) {
    Surface = picture;
    Changed();
}

void ImageControl::SetTransparentPicture(const QImage& picture) {
    // The key colour is compared with its alpha, so the conversion to 32 bits comes first. Writing
    // through scanLine detaches the copy and leaves the caller's image alone.
    QImage transparent = picture.convertToFormat(QImage::Format_ARGB32);
    if (!transparent.isNull()) {
        const QRgb key = transparent.pixel(0, transparent.height() - 1);
        for (int y = 0; y < transparent.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(transparent.scanLine(y));
            for (int x = 0; x < transparent.width(); ++x) {
                if (line[x] == key) {
                    line[x] = qRgba(0, 0, 0, 0);
                }
            }
        }
    }
    SetPicture(transparent);
}

QImage& ImageControl::Canvas(QImage::Format format) {
    // An existing picture keeps its own size and format; the argument counts just when none is
    // set.
    if (Surface.isNull()) {
        Surface = QImage(size(), format);
    }
    return Surface;
}

void ImageControl::Changed() {
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    if (Surface.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, Surface);
}

}  // namespace brikon
