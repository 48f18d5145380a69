#include "window/ProgramPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QResource>

#include <stdexcept>
#include <string>

namespace brikon {

namespace {

QByteArray ResourceBytes(const QResource& resource) {
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        return resource.uncompressedData();
    }
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
}

}  // namespace

QImage LoadProgramPicture(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid()) {
        throw std::runtime_error(std::string("The picture ") + path + " is missing from the program");
    }
    QByteArray bytes = ResourceBytes(resource);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw std::runtime_error(std::string("The picture ") + path +
                                 " cannot be read: " + reader.errorString().toStdString());
    }
    return picture;
}

}  // namespace brikon
