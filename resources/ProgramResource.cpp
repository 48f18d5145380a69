/*
 * Looks the path up with QResource; only compressed data is unpacked into a buffer of its own.
 */
#include "resources/ProgramResource.h"

#include <QResource>
#include <QString>

namespace brikon {

QByteArray ProgramResourceBytes(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid()) {
        return {};
    }
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        return resource.uncompressedData();
    }
    // Wraps the resource's memory without copying, so the resource must stay registered.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
}

}  // namespace brikon
