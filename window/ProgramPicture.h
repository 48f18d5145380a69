#pragma once

#include <QImage>

namespace brikon {

// A picture compiled into the program, read as the PNG it is. Naming the
// format spares the start-up Qt's scan of every image plugin on the machine,
// which it makes for a picture of unknown format. Throws if the picture is
// missing or unreadable.
QImage LoadProgramPicture(const char* path);

}  // namespace brikon
