/*
 * Decodes a PNG from bytes held in the program, and throws with the path in the message when there
 * are none or they do not decode.
 */
#include "window/ProgramPicture.h"

#include "resources/ProgramResource.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <stdexcept>
#include <string>

namespace brikon {

QImage LoadProgramPicture(const char* path) {
    QByteArray bytes = ProgramResourceBytes(path);
    if (bytes.isEmpty()) {
        throw std::runtime_error(std::string("The picture ") + path + " is missing from the program");
    }
    // The buffer refers to `bytes` without copying it, so `bytes` must outlive the read.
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
