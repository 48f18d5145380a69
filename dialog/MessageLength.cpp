#include "dialog/MessageLength.h"

namespace brikon {
namespace {

constexpr std::size_t BreakLength = 2;

// The characters an edit turns into a line break: Qt's text documents mark
// their blocks with U+FDD0 and U+FDD1.
bool IsLineBreak(char16_t unit) {
    switch (unit) {
        case u'\n':
        case u'\r':
        case u'\u2028':
        case u'\u2029':
        case u'\uFDD0':
        case u'\uFDD1': return true;
        default: return false;
    }
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The units from `at` that make one character: a CR LF or a surrogate pair.
std::size_t UnitSize(std::u16string_view text, std::size_t at) {
    const bool pair = at + 1 < text.size() && ((text[at] == u'\r' && text[at + 1] == u'\n') ||
                                               (IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1])));
    return pair ? 2 : 1;
}

std::size_t CountedLength(std::u16string_view text, std::size_t at, std::size_t size) {
    return IsLineBreak(text[at]) ? BreakLength : size;
}

}  // namespace

std::size_t MessageLength(std::u16string_view text) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = UnitSize(text, at);
        length += CountedLength(text, at, size);
        at += size;
    }
    return length;
}

std::size_t FittingLength(std::u16string_view text, std::size_t room) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t size = UnitSize(text, at);
        const std::size_t counted = CountedLength(text, at, size);
        if (counted > room) {
            break;
        }
        room -= counted;
        at += size;
    }
    return at;
}

}  // namespace brikon
