#!/usr/bin/env bash
# Installs the Windows installer silently under Wine, in a Wine prefix of the check's own, into a
# folder with a blank in its name; checks the files, the Start-menu entry and the uninstaller's
# registry entry; starts the game from the installed folder in a virtual X server and waits for its
# window; uninstalls silently and checks that no file the installer made is left, the folder and
# the registry entry included. Every wait is bounded; none is for a fixed time.
#   windows_installer_check.sh SETUP_EXE OUTPUT_FOLDER
set -euo pipefail

if [[ ${1:-} != "--inside" ]]; then
  mkdir -p "$2"
  exec timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
fi
setup=$(realpath "$2")
output=$(realpath "$3")

export WINEPREFIX=$output/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
trap 'wineserver -k 2>/dev/null || true' EXIT

wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" 2>/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

wineboot -i >/dev/null 2>&1
wineserver -w
drive_c=$WINEPREFIX/drive_c
# Every file of the prefix's drive but the temporary ones, which Windows and Wine write as they like.
files_on_drive() {
  (cd "$drive_c" && find . \( -type f -o -type l \) ! -path './users/*/Temp/*' ! -path './windows/temp/*' | sort)
}
files_on_drive >"$output/files-before.txt"

folder='C:\Brikon Game'
installed=$drive_c/Brikon\ Game
start_menu=$(cd "$drive_c" && find . -type d -path '*/Start Menu/Programs' -path './users/*' | head -n 1)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brikon'

# /D must come last and unquoted, blanks and all; wine would quote an argument with a blank, so
# the command line goes through cmd as it is.
wine cmd /c "$(winepath -w "$setup") /S /D=$folder" >/dev/null 2>&1 || fail "the installer ended with status $?"
wineserver -w
for file in brikon.exe uninstall.exe README.txt licences/mingw-w64-runtime.txt; do
  [[ -f "$installed/$file" ]] || fail "the installer put no $file in $folder"
done
cmp -s "$installed/brikon.exe" "$(dirname "$setup")/brikon-"*/brikon.exe ||
  fail "the installed brikon.exe is not the one packaged"
[[ -f "$drive_c/$start_menu/Brikon.lnk" ]] || fail "no Start-menu entry Brikon.lnk in $start_menu"
wine reg query "$key" /v UninstallString 2>/dev/null | grep -qF "$folder\\uninstall.exe" ||
  fail "no uninstaller registered under $key"

# The game starts from where it was installed: its main window shows.
(cd "$installed" && exec wine "$folder\\brikon.exe") >/dev/null 2>&1 &
game=$!
if wait_until 60 xdotool search --onlyvisible --name '^The Brikon Game' >/dev/null; then
  echo "the installed game shows its window"
else
  fail "the installed game showed no window within 60 s"
fi
kill "$game" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wineserver -w

# The uninstaller copies itself to the temporary folder and runs from there; wineserver -w waits
# for it.
wine "$installed/uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller ended with status $?"
wineserver -w
[[ ! -e "$installed" ]] || fail "the uninstaller left $folder: $(cd "$installed" && find . | tr '\n' ' ')"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left the registry key $key"
files_on_drive >"$output/files-after.txt"
left=$(comm -13 "$output/files-before.txt" "$output/files-after.txt")
[[ -z $left ]] || fail "files left behind after the uninstall: $left"

if ((failures > 0)); then
  echo "$failures check(s) of the Windows installer failed"
  exit 1
fi
echo "the Windows installer installs, starts and uninstalls cleanly"
