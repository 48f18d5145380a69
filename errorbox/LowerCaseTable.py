#!/usr/bin/env python3
"""Writes LowerCaseTable.h, the lower case of every Unicode letter that has one,
from the Unicode Character Database (Debian's unicode-data package):

    errorbox/LowerCaseTable.py /usr/share/unicode/UnicodeData.txt > errorbox/LowerCaseTable.h

The mappings go in as runs: from First to Last, every Step-th code point
becomes itself plus Delta (upper and lower case alternate in many blocks).
"""
import os
import re
import sys


def mappings(path):
    lower = {}
    with open(path, encoding="utf-8") as data:
        for line in data:
            fields = line.split(";")
            if fields[13]:
                lower[int(fields[0], 16)] = int(fields[13], 16)
    return lower


def unicode_version(folder):
    """The database's version, as its DerivedAge.txt names itself."""
    try:
        with open(os.path.join(folder, "DerivedAge.txt"), encoding="utf-8") as ages:
            found = re.search(r"DerivedAge-([0-9.]+)\.txt", ages.readline())
    except OSError:
        found = None
    return found.group(1) if found else "(version unknown)"


def runs(lower):
    """A run grows only by the next mapped code point, so nothing between its
    steps has a mapping: the runs never overlap and stay in order, for a
    binary search."""
    found = []
    for code in sorted(lower):
        delta = lower[code] - code
        if found:
            first, last, step, run_delta = found[-1]
            gap = code - last
            if run_delta == delta and (gap == step or (first == last and gap in (1, 2))):
                found[-1] = [first, code, gap, delta]
                continue
        found.append([code, code, 1, delta])
    return found


def main():
    lower = mappings(sys.argv[1])
    version = unicode_version(os.path.dirname(sys.argv[1]))
    print("#pragma once")
    print()
    print(f"// Made by errorbox/LowerCaseTable.py from the Unicode Character Database {version}; do not edit.")
    print()
    print("#include <array>")
    print("#include <cstdint>")
    print()
    print("namespace brikon::lower_case {")
    print()
    print("struct Run {")
    print("    char32_t First{};")
    print("    char32_t Last{};")
    print("    std::uint8_t Step{};")
    print("    std::int32_t Delta{};")
    print("};")
    print()
    table = runs(lower)
    print("// clang-format off")
    print(f"inline constexpr std::array<Run, {len(table)}> Runs{{{{")
    for first, last, step, delta in table:
        print(f"    {{0x{first:04X}, 0x{last:04X}, {step}, {delta}}},")
    print("}};")
    print("// clang-format on")
    print()
    print("}  // namespace brikon::lower_case")


if __name__ == "__main__":
    main()
