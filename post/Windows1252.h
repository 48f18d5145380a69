#pragma once

#include <string>
#include <string_view>

namespace brikon {

// The site reads the name and the message as Windows-1252 on every platform.
// Text arrives as UTF-16, as both front ends' controls hold it; a character
// that code page cannot hold goes out as "?".
std::string EncodeWindows1252(std::u16string_view text);

// Bytes from the server (a status line) are Windows-1252, never UTF-8.
std::u16string DecodeWindows1252(std::string_view bytes);

// The same bytes as UTF-8, the encoding of the texts the post reports.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace brikon
