#!/usr/bin/env bash
# Starts the built program in a virtual X server under a real window manager (openbox), plays with
# the real keyboard path (xdotool) and checks what a player would see: the white well, a falling
# piece that the arrow keys move, the counters, and where the window manager really put the frames
# of the main window, the game-over dialog, a check message box and the error box of a failed
# post. It makes the two screenshots of the AppStream entry and holds the window against the
# committed ones (site/public/screenshots/, which the site serves): what the program draws outside
# the well, the preview, the counters, the score and the site's address (which the build sets)
# must not change. Every step waits on what it needs to see, never for a fixed time.
# Every place, size and caption it checks comes from the forms' layout, printed by brikon_layout.
#   real_window_check.sh BRIKON_EXECUTABLE BRIKON_LAYOUT OUTPUT_FOLDER [COMMITTED_SCREENSHOTS_FOLDER]
# With BRIKON_UPDATE_SCREENSHOTS=1 the screenshots made are written over the committed ones.
set -euo pipefail

screen_width=1280
screen_height=1024

if [[ ${1:-} != "--inside" ]]; then
  mkdir -p "$3"
  exec timeout 150 xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" "$0" --inside "$@"
fi

program=$2
layout_program=$3
output=$4
committed=${5:-}
# shellcheck source=tests/window/real_window_lib.sh
source "$(dirname "$0")/real_window_lib.sh"
rm -f "$output"/*.png

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

# The window manager and the program see nothing of the caller's environment or home, and the
# program has a font set-up of the check's own (write_font_config): what they draw is then the same
# whoever runs the check, root or not, and whatever their desktop, their Qt variables and their
# font settings are.
home=$(cd "$output" && pwd)/home
rm -rf "$home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
write_font_config "$home/fonts.conf" "$home/fontconfig-cache"
isolated=(env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$home/runtime")
if [[ -n ${XAUTHORITY:-} ]]; then
  isolated+=(XAUTHORITY="$XAUTHORITY")
fi

"${isolated[@]}" openbox --sm-disable >"$output/openbox.log" 2>&1 &
pids+=($!)
wait_until 20 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" || {
  echo "FAIL: openbox did not start"
  exit 1
}

# Without a network of its own (where the machine allows one), a score post fails at once and
# shows the default error box, and no post reaches a site that happens to run on this machine.
offline=()
if unshare -n true 2>/dev/null; then
  offline=(unshare -n)
elif unshare -rn true 2>/dev/null; then
  offline=(unshare -rn)
fi
"${offline[@]}" "${isolated[@]}" FONTCONFIG_FILE="$home/fonts.conf" "$program" &
pids+=($!)

root=$(xwininfo -root | awk '/Window id:/ {print $4}')

# The outer frame of a window: its ancestor just below the root, as x y width height.
outer_frame() {
  local id=$1 parent
  while parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}') && [[ $parent != "$root" ]]; do
    id=$parent
  done
  xwininfo -id "$id" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} /Border width:/ {b = $3} END {print x, y, w + 2 * b, h + 2 * b}'
}

# A window's client area as the X server has it: x y width height.
client_area() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# True once the window manager has framed the window and the window is on show.
framed() {
  local frame_w frame_h w h
  read -r _ _ frame_w frame_h < <(outer_frame "$1")
  read -r _ _ w h < <(client_area "$1")
  ((frame_w > w && frame_h > h)) && xwininfo -id "$1" | grep -q 'Map State: IsViewable'
}

# Prints the id of the visible window whose title is exactly $1, once there is one.
visible_window() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
  [[ -n $id ]] && echo "$id"
}

screenshot() { import -window root "$1"; }

# The conditions waited on.
moved_from() { [[ $(outer_frame "$window" | cut -d' ' -f1,2) != "$1 $2" ]]; }
gone() { ! visible_window "$1"; }

window=$(timeout 20 xdotool search --sync --name "^$main_caption_prefix" | head -n 1)
wait_until 20 framed "$window" || fail "the window manager put no frame around the main window"
xdotool windowfocus --sync "$window" 2>/dev/null || true

# The main window: centred on the desktop by its outer size, frame included.
read -r main_x main_y main_w main_h < <(outer_frame "$window")
expected_x=$(clamped $((screen_width / 2 - main_w / 2)) 0)
expected_y=$(clamped $((screen_height / 2 - main_h / 2)) 0)
echo "main window frame: ${main_w}x${main_h} at $main_x,$main_y (centred: $expected_x,$expected_y)"
[[ "$main_x,$main_y" == "$expected_x,$expected_y" ]] ||
  fail "the main window's frame is at $main_x,$main_y, not centred at $expected_x,$expected_y"

read -r client_x client_y width height < <(client_area "$window")
[[ "$width" == "$client_width" && "$height" == "$client_height" ]] ||
  fail "the client area is ${width}x${height}, not ${client_width}x${client_height}"

# Enter starts a game: a piece appears in the well, which was empty.
shot=$output/before-game.png
wait_until 10 well_painted || fail "the well is not painted white"
well_of "$shot" "$output/well-empty.png"
xdotool key Return
shot=$output/real-window.png
wait_until 10 game_started || fail "Enter started no game"

# Left moves the piece a cell (20 pixels) to the left each time.
well_of "$shot" "$output/well-start.png"
start_left=$(changed_left "$output/well-empty.png" "$output/well-start.png")
xdotool key Left Left
wait_until 10 moved_twice || fail "Left Left did not move the piece two cells to the left (it was at $start_left)"
xdotool key Up
screenshot "$shot"
check_game_picture
echo "screenshot: $shot; client at $client_x,$client_y"

# A few pieces dropped to either side make the AppStream screenshot a game under way. Each drop
# waits for the well below the upper well to change (the piece came down) while a piece shows in
# the upper well (the next one came in). The next piece stays there for five ticks; a screenshot
# that misses them, on a busy machine, sees the one after it instead.
lower_well_of() {
  convert "$1" -crop "${well_inside[2]}x$((well_inside[3] - 100))+$((client_x + well_inside[0]))+$((client_y + well_inside[1] + 100))" \
    +repage "$2"
}
dropped_and_next_in() {
  screenshot "$shot" && piece_shown && lower_well_of "$shot" "$output/lower-well-now.png" &&
    [[ $(compare -metric AE "$output/lower-well-before.png" "$output/lower-well-now.png" null: 2>&1) != 0 ]]
}
for moves in "Left Left Left Left" "Right Right Right Right" "Right" "Left Left"; do
  read -r -a sideways <<<"$moves"
  screenshot "$shot"
  lower_well_of "$shot" "$output/lower-well-before.png"
  xdotool key "${sideways[@]}" $(printf 'Down %.0s' $(seq 20))
  wait_until 30 dropped_and_next_in || fail "a dropped piece brought no next one"
done
xdotool key Left

# The AppStream screenshot of a game: the main window with its frame.
screenshot "$shot"
convert "$shot" -crop "${main_w}x${main_h}+${main_x}+${main_y}" +repage "$output/game.png"
game_client=("$((client_x - main_x))" "$((client_y - main_y))")
if [[ -n $committed ]]; then
  same_as_committed game.png "${game_client[@]}" "$output/game.png" "${game_client[@]}" "$client_width" "$client_height" \
    "${main_window_changes[@]}" "${site_address[@]}"
fi

# The game-over dialog is centred over the main window wherever the player moved it: drop pieces
# until the well is full.
xdotool windowmove "$window" 137 53
wait_until 10 moved_from "$main_x" "$main_y" || fail "the main window did not move"
read -r main_x main_y main_w main_h < <(outer_frame "$window")
dialog=""
for _ in $(seq 60); do
  xdotool key --delay 2 $(printf 'Down %.0s' $(seq 20)) 2>/dev/null || true
  dialog=$(wait_until 1 visible_window "$dialog_caption") || true
  [[ -n $dialog ]] && break
done
if [[ -z $dialog ]]; then
  fail "no game-over dialog after filling the well"
  exit 1
fi
wait_until 20 framed "$dialog" || fail "the window manager put no frame around the dialog"

# A window stands centred by its outer frame on an area (x y width height), named in the messages.
check_centred() {
  local what=$1 window=$2 area_name=$3 over_x=$4 over_y=$5 over_w=$6 over_h=$7 x y w h expected_x expected_y
  read -r x y w h < <(outer_frame "$window")
  expected_x=$(clamped $((over_x + (over_w - w) / 2)) 0)
  expected_y=$(clamped $((over_y + (over_h - h) / 2)) 0)
  echo "$what frame: ${w}x${h} at $x,$y on $area_name ${over_w}x${over_h}+$over_x+$over_y (centred: $expected_x,$expected_y)"
  [[ "$x,$y" == "$expected_x,$expected_y" ]] ||
    fail "the $what's frame is at $x,$y, not centred on $area_name at $expected_x,$expected_y"
}
check_centred dialog "$dialog" "the main window" "$main_x" "$main_y" "$main_w" "$main_h"

# The AppStream screenshot of the game's end: the dialog over the main window, both framed.
read -r dialog_client_x dialog_client_y dialog_client_w dialog_client_h < <(client_area "$dialog")
screenshot "$output/game-over-screen.png"
convert "$output/game-over-screen.png" -crop "${main_w}x${main_h}+${main_x}+${main_y}" +repage "$output/game-over.png"
if [[ -n $committed ]]; then
  same_as_committed game-over.png "$((dialog_client_x - main_x))" "$((dialog_client_y - main_y))" \
    "$output/game-over.png" "$((dialog_client_x - main_x))" "$((dialog_client_y - main_y))" \
    "$dialog_client_w" "$dialog_client_h" "${dialog_changes[@]}"
fi

# Enter with an empty name asks for it in a message box centred on the screen's work area, under
# the program's title.
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Return
title=$(program_title "$program")
box=$(wait_until 20 visible_window "$title") || true
if [[ -z $box ]]; then
  fail "no message box asked for the name"
  exit 1
fi
wait_until 20 framed "$box" || fail "the window manager put no frame around the message box"
screenshot "$output/real-window-message-box.png"
read -r area_x area_y area_w area_h < <(xprop -root -notype _NET_WORKAREA | tr -d ',' |
  awk -v w="$screen_width" -v h="$screen_height" '{ if (NF >= 6) print $3, $4, $5, $6; else print 0, 0, w, h }')

# A box stands centred on the screen's work area.
check_box_centred() {
  check_centred "$1" "$2" "the work area" "$area_x" "$area_y" "$area_w" "$area_h"
}
check_box_centred "message box" "$box"
xdotool key Return
wait_until 10 gone "$title" || fail "OK did not close the message box"

# A post that fails shows the default error box, centred like the other boxes; the dialog stays.
if ((${#offline[@]} > 0)); then
  xdotool type --delay 20 "Tester"
  xdotool key Tab
  xdotool type --delay 20 "Hello"
  xdotool key shift+Tab Return
  box=$(wait_until 20 visible_window "$title") || true
  if [[ -n $box ]]; then
    wait_until 20 framed "$box" || fail "the window manager put no frame around the error box"
    screenshot "$output/real-window-error-box.png"
    check_box_centred "error box" "$box"
    # The error icon, red, tells this box from the checks' boxes, which have none.
    read -r box_x box_y box_w box_h < <(client_area "$box")
    red=$(convert "$output/real-window-error-box.png" -crop "${box_w}x${box_h}+${box_x}+${box_y}" +repage \
      -fx 'r > 0.6 && g < 0.3 && b < 0.3' -format '%[fx:round(mean * w * h)]' info:)
    ((red > 20)) || fail "the box after a failed post shows no error icon: not the error box"
    xdotool key Return
    wait_until 10 gone "$title" || fail "OK did not close the error box"
    shown_dialog() { visible_window "$dialog_caption" >/dev/null; }
    shown_dialog || fail "the game-over dialog went with the error box"
  else
    fail "a post without a network showed no error box"
  fi
else
  echo "no network namespace to be had here: the error box of a failed post is not checked"
fi
xdotool key Escape
wait_until 10 gone "$dialog_caption" || fail "Esc did not close the game-over dialog"

if [[ ${BRIKON_UPDATE_SCREENSHOTS:-} == 1 && -n $committed ]]; then
  cp "$output/game.png" "$output/game-over.png" "$committed/"
  echo "screenshots written to $committed"
fi
exit $((failures > 0))
