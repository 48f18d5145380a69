<?php
// The game sends the name and the message as the Windows-1252 bytes the player typed, with no charset
// declared. A table rather than iconv: glibc's iconv fails on the five bytes Windows-1252 leaves
// undefined, and mbstring is often not installed.

declare(strict_types=1);

namespace Brikon;

// Code points of the bytes 0x80 to 0x9F; 0 marks the five bytes the code page does not define.
const WINDOWS1252_HIGH_CONTROLS = [
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
];

const REPLACEMENT_CHARACTER = 0xFFFD;

function utf8FromCodePoint(int $codePoint): string
{
    if ($codePoint < 0x800) {
        return chr(0xC0 | ($codePoint >> 6)) . chr(0x80 | ($codePoint & 0x3F));
    }
    return chr(0xE0 | ($codePoint >> 12)) . chr(0x80 | (($codePoint >> 6) & 0x3F))
        . chr(0x80 | ($codePoint & 0x3F));
}

/** @return array<string, string> every byte from 0x80 up, mapped to its UTF-8 text */
function windows1252HighBytes(): array
{
    static $table = null;
    if ($table === null) {
        $table = [];
        for ($byte = 0x80; $byte <= 0xFF; ++$byte) {
            $codePoint = $byte >= 0xA0 ? $byte : WINDOWS1252_HIGH_CONTROLS[$byte - 0x80];
            $table[chr($byte)] = utf8FromCodePoint($codePoint === 0 ? REPLACEMENT_CHARACTER : $codePoint);
        }
    }
    return $table;
}

function utf8FromWindows1252(string $bytes): string
{
    // Most names and messages are plain ASCII, the same bytes in both: no table to build for them.
    if (preg_match('/[\x80-\xFF]/', $bytes) !== 1) {
        return $bytes;
    }
    return strtr($bytes, windows1252HighBytes());
}
