/*
 * Converts text between UTF-16, Windows-1252 bytes and UTF-8, one code unit or byte at a time.
 * Both directions share one table for bytes 0x80 to 0x9F, the only range where a byte and its code
 * unit can differ: encoding searches it, decoding indexes it. Surrogates are sorted out before a
 * unit reaches the search, and decoding never yields one, so the UTF-8 writer needs three bytes at
 * most.
 */
#include "post/Windows1252.h"

#include <array>
#include <cstdint>

namespace brikon {
namespace {

constexpr char32_t FirstHighByte = 0x80;
constexpr char32_t FirstLatin1Byte = 0xA0;
constexpr char32_t LastByte = 0xFF;
constexpr char Unrepresentable = '?';

constexpr char16_t FirstSurrogate = 0xD800;
constexpr char16_t FirstLowSurrogate = 0xDC00;
constexpr char16_t LastSurrogate = 0xDFFF;

// Bytes 0x80..0x9F; the five bytes Windows-1252 leaves unassigned map to the
// C1 control of the same value, as Windows itself converts them.
constexpr std::array<char16_t, 32> HighControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

// The search also finds the five controls that map to themselves: U+20AC is entry 0 and gives
// 0x80, U+0081 gives 0x81, while U+0100 has no entry and gives "?".
char EncodeUnit(char16_t unit) {
    if (unit < FirstHighByte || (unit >= FirstLatin1Byte && unit <= LastByte)) {
        return static_cast<char>(static_cast<std::uint8_t>(unit));
    }
    for (std::size_t index = 0; index < HighControlRange.size(); ++index) {
        if (HighControlRange[index] == unit) {
            return static_cast<char>(static_cast<std::uint8_t>(FirstHighByte + index));
        }
    }
    return Unrepresentable;
}

bool IsSurrogate(char16_t unit) {
    return unit >= FirstSurrogate && unit <= LastSurrogate;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= FirstSurrogate && unit < FirstLowSurrogate;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= FirstLowSurrogate && unit <= LastSurrogate;
}

char16_t DecodeByte(std::uint8_t byte) {
    if (byte >= FirstHighByte && byte < FirstLatin1Byte) {
        return HighControlRange[byte - FirstHighByte];
    }
    return byte;
}

// Takes no surrogates, which DecodeByte never returns. U+00E9 becomes C3 A9, and U+20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char16_t unit) {
    constexpr char16_t OneByteLimit = 0x80;
    constexpr char16_t TwoByteLimit = 0x800;
    const auto byte = [](unsigned value) { return static_cast<char>(static_cast<std::uint8_t>(value)); };
    if (unit < OneByteLimit) {
        out.push_back(byte(unit));
    } else if (unit < TwoByteLimit) {
        out.push_back(byte(0xC0u | (unit >> 6u)));
        out.push_back(byte(0x80u | (unit & 0x3Fu)));
    } else {
        out.push_back(byte(0xE0u | (unit >> 12u)));
        out.push_back(byte(0x80u | ((unit >> 6u) & 0x3Fu)));
        out.push_back(byte(0x80u | (unit & 0x3Fu)));
    }
}

}  // namespace

std::string EncodeWindows1252(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        // A character outside the BMP is one character, so one "?"; a lone
        // surrogate is no character the code page has either.
        if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
            // Steps over the low half; unit still holds the high half, so the pair is written
            // once, as a surrogate.
            ++index;
        }
        bytes.push_back(IsSurrogate(unit) ? Unrepresentable : EncodeUnit(unit));
    }
    return bytes;
}

std::u16string DecodeWindows1252(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative, so the cast must come before
        // DecodeByte compares them.
        text.push_back(DecodeByte(static_cast<std::uint8_t>(byte)));
    }
    return text;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    // Only a lower bound, since bytes from 0x80 up grow to two or three.
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        AppendUtf8(text, DecodeByte(static_cast<std::uint8_t>(byte)));
    }
    return text;
}

}  // namespace brikon
