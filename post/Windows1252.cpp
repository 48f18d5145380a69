#include "post/Windows1252.h"

#include <QList>

#include <array>
#include <cstdint>

namespace brikon {
namespace {

constexpr char32_t FirstHighByte = 0x80;
constexpr char32_t FirstLatin1Byte = 0xA0;
constexpr char32_t LastByte = 0xFF;
constexpr char Unrepresentable = '?';

// Bytes 0x80..0x9F; the five bytes Windows-1252 leaves unassigned map to the
// C1 control of the same value, as Windows itself converts them.
constexpr std::array<char16_t, 32> HighControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

char EncodeCodePoint(char32_t codePoint) {
    if (codePoint < FirstHighByte || (codePoint >= FirstLatin1Byte && codePoint <= LastByte)) {
        return static_cast<char>(static_cast<std::uint8_t>(codePoint));
    }
    for (std::size_t index = 0; index < HighControlRange.size(); ++index) {
        if (HighControlRange[index] == codePoint) {
            return static_cast<char>(static_cast<std::uint8_t>(FirstHighByte + index));
        }
    }
    return Unrepresentable;
}

char16_t DecodeByte(std::uint8_t byte) {
    if (byte >= FirstHighByte && byte < FirstLatin1Byte) {
        return HighControlRange[byte - FirstHighByte];
    }
    return byte;
}

}  // namespace

std::string EncodeWindows1252(QStringView text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4 turns a surrogate pair into one code point (one "?"), and a lone
    // surrogate into U+FFFD, which is not representable either.
    for (const uint codePoint : text.toUcs4()) {
        bytes.push_back(EncodeCodePoint(codePoint));
    }
    return bytes;
}

QString DecodeWindows1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        text.append(QChar(DecodeByte(static_cast<std::uint8_t>(byte))));
    }
    return text;
}

}  // namespace brikon
