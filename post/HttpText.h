#pragma once

#include <boost/beast/core/string.hpp>

#include <string_view>

namespace brikon {

// Header names, cookie attributes and the tokens looked at are ASCII and
// compared without regard to case.
inline bool IEquals(std::string_view left, std::string_view right) {
    return boost::beast::iequals({left.data(), left.size()}, {right.data(), right.size()});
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
