#pragma once

#include <algorithm>
#include <string_view>

namespace brikon {

// The ASCII letter in lower case; every other byte as it is. The C library's
// tolower would follow the locale.
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Header names, cookie attributes and the tokens looked at are ASCII and
// compared without regard to case. Reads exactly the bytes of both views and
// not one beyond: the views often point into a larger buffer.
constexpr bool IEquals(std::string_view left, std::string_view right) {
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(),
                                                     [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

// The text without the blanks and tabs around it.
inline std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace brikon
