#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace brikon {

// The site reads the name and the message as Windows-1252 on every platform.
// A character that code page cannot hold goes out as "?".
std::string EncodeWindows1252(QStringView text);

// Bytes from the server (a status line) are Windows-1252, never UTF-8.
QString DecodeWindows1252(std::string_view bytes);

}  // namespace brikon
