#!/bin/bash
# Starts the built program in a virtual X server under a real window manager
# (openbox), plays with the real keyboard path (xdotool) and checks what a player
# would see: the white well, a falling piece in a tile colour, the counters, and
# where the window manager really put the frames of the main window, the
# game-over dialog and a check message box.
# Usage: real_window_check.sh <brikon executable> <output directory>
set -euo pipefail

screen_width=1280
screen_height=1024

if [[ "${1:-}" != "--inside" ]]; then
    program=$1
    output=$2
    mkdir -p "$output"
    exec timeout 100 xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" "$0" --inside "$program" "$output"
fi

program=$2
output=$3
screenshot="$output/real-window.png"
boxshot="$output/real-window-message-box.png"
rm -f "$screenshot" "$boxshot"

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

openbox --sm-disable >"$output/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

env -u QT_QPA_PLATFORM "$program" &
pids+=($!)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

window=$(timeout 20 xdotool search --sync --name "The Brikon Game" | head -n 1)
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true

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

# Waits for a window whose title is exactly $1 and prints its id.
wait_for_window() {
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [[ -n $id ]] && break
        sleep 0.1
    done
    echo "$id"
}

clamped() { echo $(($1 > $2 ? $1 : $2)); }

# The main window: centred on the desktop by its outer size, frame included.
read -r main_x main_y main_w main_h < <(outer_frame "$window")
expected_x=$(clamped $((screen_width / 2 - main_w / 2)) 0)
expected_y=$(clamped $((screen_height / 2 - main_h / 2)) 0)
echo "main window frame: ${main_w}x${main_h} at $main_x,$main_y (centred: $expected_x,$expected_y)"
((main_w > 408 && main_h > 408)) || fail "the window manager put no frame around the main window"
[[ "$main_x,$main_y" == "$expected_x,$expected_y" ]] ||
    fail "the main window's frame is at $main_x,$main_y, not centred at $expected_x,$expected_y"

xdotool key Return
sleep 0.3
xdotool key Left Left Up
sleep 0.5
import -window root "$screenshot"

# The client area as the X server has it (xdotool's geometry is off by the frame under a window manager).
read -r X Y WIDTH HEIGHT < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x = $4}
    /Absolute upper-left Y:/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
[[ "$WIDTH" == 408 && "$HEIGHT" == 408 ]] || fail "the client area is ${WIDTH}x${HEIGHT}, not 408x408"

# The unique colours of a client rectangle, as hex codes.
colours() {
    local left=$1 top=$2 width=$3 height=$4
    convert "$screenshot" -crop "${width}x${height}+$((X + left))+$((Y + top))" +repage -unique-colors txt:- |
        grep -o '#[0-9A-F]\{6\}' | sort -u
}
count_colour() {
    local left=$1 top=$2 width=$3 height=$4 colour=$5
    convert "$screenshot" -crop "${width}x${height}+$((X + left))+$((Y + top))" +repage txt:- |
        grep -c "$colour" || true
}

# The well: low in the playfield nothing has landed yet, so it is white.
well_bottom=$(colours 30 300 190 50)
[[ "$well_bottom" == "#FFFFFF" ]] || fail "the bottom of the well is not plain white: $well_bottom"

# The falling piece, near the top of the well, shows at least one tile's body colour.
well_top=$(colours 28 26 200 100)
body_colours="#1C6AC0 #20C01C #C01C98 #C02E1C #1CC098 #9C9C9C #DCC700"
found=""
for colour in $body_colours; do
    grep -qx "$colour" <<<"$well_top" && found="$found $colour"
done
[[ -n "$found" ]] || fail "no tile colour in the upper well"

# The counters and their captions are drawn in black on the window colour.
for area in "254 16 60 20 Score" "319 16 30 20 score value" "256 42 60 20 Level" "320 42 20 20 level value" "256 68 60 20 Lines" "320 68 20 20 lines value"; do
    read -r left top width height name <<<"$area"
    black=$(count_colour "$left" "$top" "$width" "$height" "#000000")
    ((black > 3)) || fail "the $name label shows no text"
done

# The preview beside the well holds the next piece.
preview=$(colours 259 94 60 80)
[[ $(wc -l <<<"$preview") -gt 2 ]] || fail "the preview is empty"

echo "screenshot: $screenshot; client at $X,$Y; tile colours seen:$found"

# The game-over dialog is centred over the main window wherever the player
# moved it: drop pieces until the well is full.
xdotool windowmove "$window" 137 53
sleep 0.3
read -r main_x main_y main_w main_h < <(outer_frame "$window")
dialog=""
for _ in $(seq 40); do
    xdotool key --delay 2 $(printf 'Down %.0s' $(seq 20)) 2>/dev/null || true
    sleep 0.6
    dialog=$(xdotool search --onlyvisible --name '^Game Over$' 2>/dev/null | head -n 1 || true)
    [[ -n $dialog ]] && break
done
if [[ -z $dialog ]]; then
    fail "no game-over dialog after filling the well"
    exit 1
fi
sleep 0.3
read -r dialog_x dialog_y dialog_w dialog_h < <(outer_frame "$dialog")
expected_x=$(clamped $((main_x + (main_w - dialog_w) / 2)) 0)
expected_y=$(clamped $((main_y + (main_h - dialog_h) / 2)) 0)
echo "dialog frame: ${dialog_w}x${dialog_h} at $dialog_x,$dialog_y over the main window at $main_x,$main_y (centred: $expected_x,$expected_y)"
((dialog_w > 387 && dialog_h > 315)) || fail "the window manager put no frame around the dialog"
[[ "$dialog_x,$dialog_y" == "$expected_x,$expected_y" ]] ||
    fail "the dialog's frame is at $dialog_x,$dialog_y, not centred over the main window at $expected_x,$expected_y"

# Enter with an empty name asks for it in a message box centred on the screen's work area.
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Return
# The box's caption is the program's title: its file name up to the first dot, lower case but the first character.
title=$(basename "$program")
title=${title%%.*}
rest=${title:1}
title=${title:0:1}${rest,,}
box=$(wait_for_window "$title")
if [[ -z $box ]]; then
    fail "no message box asked for the name"
    exit 1
fi
[[ $(xdotool getwindowname "$box") == "$title" ]] || fail "the message box's caption is not \"$title\""
sleep 0.3
import -window root "$boxshot"
read -r area_x area_y area_w area_h < <(xprop -root -notype _NET_WORKAREA | tr -d ',' |
    awk -v w="$screen_width" -v h="$screen_height" '{ if (NF >= 6) print $3, $4, $5, $6; else print 0, 0, w, h }')
read -r box_x box_y box_w box_h < <(outer_frame "$box")
expected_x=$(clamped $((area_x + (area_w - box_w) / 2)) 0)
expected_y=$(clamped $((area_y + (area_h - box_h) / 2)) 0)
echo "message box frame: ${box_w}x${box_h} at $box_x,$box_y on the work area ${area_w}x${area_h}+$area_x+$area_y (centred: $expected_x,$expected_y)"
[[ "$box_x,$box_y" == "$expected_x,$expected_y" ]] ||
    fail "the message box's frame is at $box_x,$box_y, not centred on the screen at $expected_x,$expected_y"
xdotool key Return
sleep 0.3
xdotool key Escape

exit $((failures > 0))
