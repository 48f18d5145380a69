#pragma once

#include <QByteArray>

namespace brikon {

// The bytes of a file compiled into the program, read where they lie unless
// the resource compiler packed them; empty if the program has no such file.
QByteArray ProgramResourceBytes(const char* path);

}  // namespace brikon
