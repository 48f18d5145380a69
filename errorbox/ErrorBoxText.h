#pragma once

#include <string>
#include <string_view>

namespace brikon {

// Where a program's path divides into folders: Windows takes either slash,
// while elsewhere a backslash is a letter of the file name like any other.
enum class PathStyle { Posix, Windows };
#ifdef _WIN32
inline constexpr PathStyle NativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle NativePathStyle = PathStyle::Posix;
#endif

// The program's title, the caption of every box it shows: its file name
// without folder and without everything from the first dot on, the first
// character kept, the rest in lower case. UTF-8 in and out; the lower case is
// Unicode's, whatever script the player names the program file in, with the
// capital dotted I becoming i and a combining dot above, so the dot stays.
std::string ApplicationTitle(std::string_view programFilePath, PathStyle style = NativePathStyle);

// The error box appends a full stop unless the text already ends in one or in
// a character whose code is not above it (a blank, a comma, a closing bracket,
// a line break, ...). Every character beyond ASCII is above it, and so is a
// byte that is no UTF-8.
std::string WithFullStop(std::string message);

}  // namespace brikon
