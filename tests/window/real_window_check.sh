#!/bin/bash
# Starts the built program in a virtual X server, starts a game with the real
# keyboard path (xdotool), takes a screenshot and checks what a player would see:
# the white well, a falling piece in a tile colour and the counters.
# Usage: real_window_check.sh <brikon executable> <output directory>
set -euo pipefail

if [[ "${1:-}" != "--inside" ]]; then
    program=$1
    output=$2
    mkdir -p "$output"
    exec timeout 80 xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$program" "$output"
fi

program=$2
output=$3
screenshot="$output/real-window.png"
rm -f "$screenshot"

env -u QT_QPA_PLATFORM "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --name "The Brikon Game" | head -n 1)
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Return
sleep 0.3
xdotool key Left Left Up
sleep 0.5
import -window root "$screenshot"

eval "$(xdotool getwindowgeometry --shell "$window")"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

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

echo "screenshot: $screenshot; window at $X,$Y; tile colours seen:$found"
exit $((failures > 0))
