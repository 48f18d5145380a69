#include "errorbox/ErrorBoxText.h"

#include "errorbox/LowerCaseTable.h"

#include <algorithm>
#include <cstddef>

namespace brikon {
namespace {

// One character of a UTF-8 text: its code and how many bytes it takes. A byte
// that starts no well-formed sequence is one character of its own, not valid.
struct Character {
    char32_t Code{};
    std::size_t Length{1};
    bool Valid{false};
};

Character CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // The second byte's range shuts out overlong forms, surrogates and codes past U+10FFFF.
    std::size_t length = 0;
    char32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return {};
    }
    if (text.size() - at < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (next < low || next > high) {
            return {};
        }
        low = 0x80;
        high = 0xBF;
        code = code << 6 | (next & 0x3Fu);
    }
    return {code, length, true};
}

void AppendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char32_t LowerCase(char32_t code) {
    const auto& runs = lower_case::Runs;
    const auto after = std::upper_bound(runs.begin(), runs.end(), code,
                                        [](char32_t c, const lower_case::Run& run) { return c < run.First; });
    if (after == runs.begin()) {
        return code;
    }
    const lower_case::Run& run = *(after - 1);
    if (code > run.Last || (code - run.First) % run.Step != 0) {
        return code;
    }
    return static_cast<char32_t>(static_cast<std::int32_t>(code) + run.Delta);
}

void AppendLowerCase(std::string& text, char32_t code) {
    // The one letter whose lower case is two characters: a lone i would lose the dot.
    constexpr char32_t CapitalIWithDotAbove = 0x130;
    if (code == CapitalIWithDotAbove) {
        text += "i\u0307";
        return;
    }
    AppendUtf8(text, LowerCase(code));
}

}  // namespace

std::string ApplicationTitle(std::string_view programFilePath, PathStyle style) {
    const std::size_t folderEnd = programFilePath.find_last_of(style == PathStyle::Windows ? "\\/" : "/");
    std::string_view name =
        folderEnd == std::string_view::npos ? programFilePath : programFilePath.substr(folderEnd + 1);
    name = name.substr(0, name.find('.'));
    if (name.empty()) {
        return {};
    }
    const std::size_t firstLength = CharacterAt(name, 0).Length;
    std::string title(name.substr(0, firstLength));
    for (std::size_t at = firstLength; at < name.size();) {
        const Character character = CharacterAt(name, at);
        if (character.Valid) {
            AppendLowerCase(title, character.Code);
        } else {
            title += name[at];
        }
        at += character.Length;
    }
    return title;
}

std::string WithFullStop(std::string message) {
    // A byte beyond ASCII ends a character beyond ASCII (or is no UTF-8): above the full stop either way.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.')) {
        message += '.';
    }
    return message;
}

}  // namespace brikon
