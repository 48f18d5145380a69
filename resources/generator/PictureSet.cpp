/*
 * Draws the pictures one after another and saves each under a bare file name in the target folder.
 * Both write helpers add a name to the shared list only once its file is written, and throw at the
 * first failure, so files finished earlier stay on disk while the list is lost.
 */
#include "resources/generator/PictureSet.h"

#include "resources/Pictures.h"
#include "resources/generator/Icon.h"
#include "resources/generator/IconFile.h"
#include "resources/generator/Logo.h"
#include "resources/generator/Tile.h"
#include "resources/generator/WellShadow.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <stdexcept>
#include <vector>

namespace brikon {

namespace {

// Drops the two leading characters, as in a Qt resource path: ":/a.png" becomes "a.png".
QString FileNameOf(const char* resourcePath) {
    return QString::fromLatin1(resourcePath).mid(2);
}

void WritePng(const QDir& folder, const QString& name, const QImage& image, QStringList& written) {
    QImageWriter writer(folder.filePath(name), "png");
    if (!writer.write(image)) {
        throw std::runtime_error(
            QStringLiteral("cannot write %1: %2").arg(writer.fileName(), writer.errorString()).toStdString());
    }
    written << name;
}

void WriteFile(const QDir& folder, const char* fileName, const QByteArray& bytes, QStringList& written) {
    const QString name = QString::fromLatin1(fileName);
    QFile file(folder.filePath(name));
    // A short write counts as a failure. The explicit flush brings out errors of the buffered data
    // while they can still be thrown; the destructor could not report them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        throw std::runtime_error(
            QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()).toStdString());
    }
    written << name;
}

}  // namespace

QStringList WritePictures(const QString& folder) {
    const QDir dir(folder);
    QStringList written;
    WritePng(dir, FileNameOf(WellBackgroundPicture), DrawWellBackground(), written);
    WritePng(dir, FileNameOf(HeaderStripPicture), DrawHeaderStrip(), written);
    for (int tile = 0; tile < TileCount; ++tile) {
        WritePng(dir, FileNameOf(TilePictures.at(tile)), DrawTile(tile), written);
    }
    WritePng(dir, FileNameOf(LogoPicture), DrawLogo(), written);
    std::vector<QImage> icons;
    // Sizes and picture paths are paired by index. The images are kept because the icon file below
    // is built from them in reverse, so IconSizes has to run from small to large.
    for (std::size_t index = 0; index < IconSizes.size(); ++index) {
        icons.push_back(DrawIcon(IconSizes[index]));
        WritePng(dir, FileNameOf(IconPictures[index]), icons.back(), written);
    }
    // Largest first, the order in which Windows lists them.
    WriteFile(dir, IconFileName, EncodeIconFile(std::vector<QImage>(icons.rbegin(), icons.rend())), written);
    // These images are not added to `icons`, so the icon file does not hold them.
    for (std::size_t index = 0; index < LargeIconSizes.size(); ++index) {
        WritePng(dir, QString::fromLatin1(LargeIconFiles[index]), DrawIcon(LargeIconSizes[index]), written);
    }
    WriteFile(dir, ScalableIconFile, DrawScalableIcon(), written);
    return written;
}

}  // namespace brikon
