/*
 * Loads test pictures and reduces single pixels to numbers that the tests can compare.
 */
#include "tests/resources/PictureLoading.h"

#include <gtest/gtest.h>

namespace brikon {

QImage LoadPicture(const char* resourcePath) {
    const QImage image(QString::fromLatin1(resourcePath));
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the
    // caller still gets the null image.
    EXPECT_FALSE(image.isNull()) << resourcePath << " is not compiled in or does not decode";
    return image;
}

int GreyAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) ? qRed(pixel) : -1;
}

int Brightness(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

}  // namespace brikon
