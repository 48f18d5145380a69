#!/usr/bin/env bash
# The DLLs brikon.exe needs before its window shows are Windows' own and no
# more: the runtimes are linked in, the shell's library is loaded at the first
# page opened, and Windows Sockets at the first post.
#   load_time_imports_check.sh OBJDUMP BRIKON_EXE
set -euo pipefail
objdump=$1
program=$2

expected="COMCTL32.dll GDI32.dll KERNEL32.dll USER32.dll msvcrt.dll"
imports=$("$objdump" -p "$program" | awk '/^\tDLL Name: / { print $3 }' | LC_ALL=C sort | xargs)
if [[ $imports != "$expected" ]]; then
    echo "brikon.exe loads at start-up: $imports" >&2
    echo "expected:                     $expected" >&2
    exit 1
fi
echo "brikon.exe loads at start-up: $imports"
