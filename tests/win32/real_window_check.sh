#!/usr/bin/env bash
# Starts brikon.exe under Wine in a virtual X server under a real window manager (openbox), plays
# with the real keyboard path (xdotool) and checks what a Windows player would see, against the
# layout tables as brikon_layout prints them: the client area, every control's rectangle (listed
# by brikon_window_list.exe under the same Wine), a piece that Enter brings and Left moves, the
# game-over dialog centred over the main window, the empty-name message box, and a post to a
# closed port ending in the default error box with Winsock's 10061 text. Wine's fonts are not
# Windows', so labels are held to their place, not their size, and pixels only where the program
# draws (the well). The check runs in a network namespace of its own with loopback up, where
# nothing listens: whatever site host the build has, the post is refused.
#   real_window_check.sh BRIKON_EXE WINDOW_LIST_EXE LAYOUT_COMMAND OUTPUT_FOLDER
# With BRIKON_UPDATE_SCREENSHOTS=1 the main window's screenshot goes to
# site/public/screenshots/windows-game.png for the README.
set -euo pipefail

screen_width=1280
screen_height=1024

# Three steps: a network namespace of its own (where the machine allows one), loopback up in it,
# then the virtual X server.
case ${1:-} in
  --inside)
    shift
    ip link set lo up 2>/dev/null || true
    exec xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" "$0" --display "$@"
    ;;
  --display) shift ;;
  *)
    mkdir -p "$4"
    isolate=(env)
    if unshare -rn true 2>/dev/null; then
      isolate=(unshare -rn)
    fi
    exec timeout 300 "${isolate[@]}" -- "$0" --inside "$@"
    ;;
esac
program=$(realpath "$1")
window_list=$(realpath "$2")
layout_command=$3
output=$(realpath "$4")
export WINEPREFIX=$output/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# The shared part reads the layout through this too.
layout_program=$layout_command
# shellcheck source=tests/window/real_window_lib.sh
source "$(dirname "$0")/../window/real_window_lib.sh"
rm -f "$output"/*.png
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT

if ! ip -o link show lo 2>/dev/null | grep -q 'UP'; then
  echo "note: no network namespace of its own here; the error box check needs nothing listening on the site's port"
fi

openbox --sm-disable >"$output/openbox.log" 2>&1 &
pids+=($!)
wait_until 20 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" || {
  echo "FAIL: openbox did not start"
  exit 1
}
[[ -d $WINEPREFIX ]] || { wineboot -i >/dev/null 2>&1; wineserver -w; }

"$layout_command" >"$output/layout.tsv"
wine "$program" >/dev/null 2>&1 &
pids+=($!)

# The windows as Wine has them; the fields are brikon_window_list's.
list_windows() { wine "$window_list" 2>/dev/null | tr -d '\r' >"$output/windows.tsv"; }
# The window line of the visible top-level window whose title matches $1, and its controls after it.
window_line() { list_windows && awk -F'\t' -v t="$1" '$1 == "window" && $5 ~ t { print; exit }' "$output/windows.tsv"; }
controls_of() {
  awk -F'\t' -v h="$1" '$1 == "window" { inside = ($2 == h) } $1 == "control" && inside' "$output/windows.tsv"
}
has_window() { [[ -n $(window_line "$1") ]]; }

# Every control of a form where its table puts it, by control id (100 + its row in the table).
check_controls() {
  local form=$1 handle=$2 row=0 kind name left top width height visible
  while IFS=$'\t' read -r _ _ name kind left top width height visible _ _; do
    local id=$((100 + row)) line
    row=$((row + 1))
    line=$(controls_of "$handle" | awk -F'\t' -v id="$id" '$3 == id')
    if [[ -z $line ]]; then
      fail "$form: no control $name (id $id)"
      continue
    fi
    local seen_visible seen_left seen_top seen_width seen_height
    IFS=$'\t' read -r _ _ _ _ seen_visible _ seen_left seen_top seen_width seen_height _ <<<"$line"
    [[ $seen_visible == "$visible" ]] || fail "$form: $name is visible=$seen_visible, not $visible"
    if [[ $kind == label ]]; then
      [[ "$seen_left,$seen_top" == "$left,$top" ]] || fail "$form: label $name at $seen_left,$seen_top, not $left,$top"
    else
      [[ "$seen_left,$seen_top,$seen_width,$seen_height" == "$left,$top,$width,$height" ]] ||
        fail "$form: $name is ${seen_width}x$seen_height at $seen_left,$seen_top, not ${width}x$height at $left,$top"
    fi
  done < <(awk -F'\t' -v f="$form" '$1 == "control" && $2 == f' "$output/layout.tsv")
}

check_form() {
  local form=$1 line=$2 client_w client_h handle expected_w expected_h
  IFS=$'\t' read -r _ handle _ _ _ _ _ _ _ _ _ client_w client_h <<<"$line"
  read -r expected_w expected_h < <(awk -F'\t' -v f="$form" '$1 == "form" && $2 == f { print $4, $5 }' "$output/layout.tsv")
  [[ "${client_w}x$client_h" == "${expected_w}x$expected_h" ]] ||
    fail "$form: the client area is ${client_w}x$client_h, not ${expected_w}x$expected_h"
  check_controls "$form" "$handle"
}

wait_until 60 has_window '^The Brikon Game' || { echo "FAIL: brikon.exe showed no main window"; exit 1; }
main=$(window_line '^The Brikon Game')
check_form Form1 "$main"
IFS=$'\t' read -r _ main_handle _ _ main_title main_x main_y main_w main_h client_x client_y _ _ <<<"$main"
echo "main window: $main_title, ${main_w}x$main_h at $main_x,$main_y, client at $client_x,$client_y"

x_window=$(xdotool search --onlyvisible --name '^The Brikon Game' | head -n 1)
xdotool windowfocus --sync "$x_window" 2>/dev/null || true
screenshot() { import -window root "$1"; }

# Enter starts a game: a piece appears in the well, which was empty; Left moves it a cell each time.
shot=$output/before-game.png
wait_until 20 well_painted || fail "the well is not painted white"
well_of "$shot" "$output/well-empty.png"
xdotool key Return
shot=$output/windows-game.png
wait_until 20 game_started || fail "Enter started no game"
well_of "$shot" "$output/well-start.png"
start_left=$(changed_left "$output/well-empty.png" "$output/well-start.png")
xdotool key Left Left
wait_until 20 moved_twice || fail "Left Left did not move the piece two cells to the left (it was at $start_left)"

# The README's screenshot: the main window with its frame, as the window manager drew it.
screenshot "$shot"
convert "$shot" -crop "${main_w}x${main_h}+${main_x}+${main_y}" +repage "$output/windows-game-window.png"
if [[ ${BRIKON_UPDATE_SCREENSHOTS:-0} == 1 ]]; then
  cp "$output/windows-game-window.png" "$(dirname "$0")/../../site/public/screenshots/windows-game.png"
fi

# Drop pieces until the game ends.
for _ in $(seq 60); do
  xdotool key --delay 2 $(printf 'Down %.0s' $(seq 20)) 2>/dev/null || true
  wait_until 1 has_window '^Game Over$' && break
done
dialog=$(window_line '^Game Over$')
if [[ -z $dialog ]]; then
  fail "no game-over dialog after filling the well"
  exit 1
fi
check_form GameOverTForm "$dialog"
IFS=$'\t' read -r _ dialog_handle dialog_owner _ _ dialog_x dialog_y dialog_w dialog_h _ _ _ _ <<<"$dialog"
main=$(window_line '^The Brikon Game')
IFS=$'\t' read -r _ _ _ main_enabled _ main_x main_y main_w main_h _ _ _ _ <<<"$main"
read -r screen_x screen_y < <(awk -F'\t' '$1 == "screen" { print $2, $3 }' "$output/windows.tsv")
expected_x=$(clamped $((main_x + (main_w - dialog_w) / 2)) "$screen_x")
expected_y=$(clamped $((main_y + (main_h - dialog_h) / 2)) "$screen_y")
echo "dialog: ${dialog_w}x$dialog_h at $dialog_x,$dialog_y over ${main_w}x$main_h at $main_x,$main_y"
[[ "$dialog_x,$dialog_y" == "$expected_x,$expected_y" ]] ||
  fail "the dialog is at $dialog_x,$dialog_y, not centred over the main window at $expected_x,$expected_y"
[[ $dialog_owner == "$main_handle" ]] || fail "the dialog's owner is $dialog_owner, not the main window $main_handle"
[[ $main_enabled == 0 ]] || fail "the main window takes input while the dialog is open"

title=$(program_title "$program")
# The box with this caption whose text is $1, once there is one.
box_says() {
  local box
  box=$(window_line "^$title\$") && [[ -n $box ]] && controls_of "$(cut -f2 <<<"$box")" | cut -f11 | grep -qxF "$1"
}
dialog_x_window=$(xdotool search --onlyvisible --name '^Game Over$' | head -n 1)
xdotool windowfocus --sync "$dialog_x_window" 2>/dev/null || true
xdotool key Return
wait_until 20 box_says "Please enter your name" || fail "Enter with an empty name showed no \"Please enter your name\" box"
# The plain box stands centred on the screen, over the dialog.
IFS=$'\t' read -r _ _ box_owner _ _ box_x box_y box_w box_h _ _ _ _ < <(window_line "^$title\$")
read -r screen_x screen_y screen_w screen_h < <(awk -F'\t' '$1 == "screen" { print $2, $3, $4, $5 }' "$output/windows.tsv")
[[ "$box_x,$box_y" == "$((screen_x + (screen_w - box_w) / 2)),$((screen_y + (screen_h - box_h) / 2))" ]] ||
  fail "the message box (${box_w}x$box_h) is at $box_x,$box_y, not centred on the ${screen_w}x$screen_h screen"
[[ $box_owner == "$dialog_handle" ]] || fail "the message box's owner is $box_owner, not the dialog $dialog_handle"
xdotool key Return
wait_until 20 sh -c "! xdotool search --onlyvisible --name '^$title\$' >/dev/null" || fail "the message box did not close"

xdotool windowfocus --sync "$dialog_x_window" 2>/dev/null || true
xdotool type --delay 20 "Ana"
xdotool key Tab
xdotool type --delay 20 "Hi"
xdotool key shift+Tab Return
wait_until 60 box_says 'Socket Error # 10061\r\nConnection refused.' ||
  fail "a post to a closed port showed no error box with \"Socket Error # 10061 / Connection refused.\""
xdotool key Return
wait_until 20 sh -c "! xdotool search --onlyvisible --name '^$title\$' >/dev/null" || fail "the error box did not close"
list_windows
controls_of "$dialog_handle" | cut -f11 | grep -qxF "Ana" || fail "the name is gone after the failed post"
controls_of "$dialog_handle" | cut -f11 | grep -qxF "Hi" || fail "the message is gone after the failed post"
xdotool key Escape
wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Game Over\$' >/dev/null" || fail "Esc did not close the dialog"

if ((failures > 0)); then
  echo "$failures check(s) of brikon.exe's windows failed"
  exit 1
fi
echo "brikon.exe's windows are as their tables say, and play"
