#!/usr/bin/env bash
# Starts brikon.exe under Wine in a virtual X server under a real window manager (openbox), plays
# with the real keyboard path (xdotool) and checks what a Windows player would see, against the
# layout tables as brikon_layout prints them: the client area, every control's rectangle (listed
# by brikon_window_list.exe under the same Wine), a piece that Enter brings and Left moves, the
# game-over dialog centred over the main window, the empty-name message box, and a post to a
# closed port ending in the default error box with Winsock's 10061 text. Labels and images have no
# window: the form draws them, so they are checked by their pixels, the images against the pictures
# the program carries, the labels by their text's colour. Wine's fonts are not Windows', so labels
# are held to their place, not their size. The check runs in a network namespace of its own with
# loopback up, where nothing listens and where the site's host name stands for loopback: whatever
# site host the build has, the post is refused.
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
    isolate=(env BRIKON_OWN_NAMESPACE=0)
    if unshare -rnm true 2>/dev/null; then
      isolate=(unshare -rnm env BRIKON_OWN_NAMESPACE=1)
    fi
    exec timeout 300 "${isolate[@]}" "$0" --inside "$@"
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

# Every control with a window of a form where its table puts it, by control id (100 + its row in
# the table); the drawn ones must have no window.
check_controls() {
  local form=$1 handle=$2 row=0 kind name left top width height visible
  while IFS=$'\t' read -r _ _ name kind left top width height visible _ _; do
    local id=$((100 + row)) line
    row=$((row + 1))
    line=$(controls_of "$handle" | awk -F'\t' -v id="$id" '$3 == id')
    if [[ $kind == label || $kind == image ]]; then
      [[ -z $line ]] || fail "$form: the drawn $kind $name has a window"
      continue
    fi
    if [[ -z $line ]]; then
      fail "$form: no control $name (id $id)"
      continue
    fi
    local seen_visible seen_left seen_top seen_width seen_height
    IFS=$'\t' read -r _ _ _ _ seen_visible _ seen_left seen_top seen_width seen_height _ <<<"$line"
    [[ $seen_visible == "$visible" ]] || fail "$form: $name is visible=$seen_visible, not $visible"
    [[ "$seen_left,$seen_top,$seen_width,$seen_height" == "$left,$top,$width,$height" ]] ||
      fail "$form: $name is ${seen_width}x$seen_height at $seen_left,$seen_top, not ${width}x$height at $left,$top"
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

# The drawn controls, by their pixels in a screenshot ($shot, the client area at client_x,client_y).
pictures=$(realpath "$(dirname "$0")/../../resources")
# The client points of a rectangle that show the colour $1 (RRGGBB), or nearly: no channel more
# than 96 of its 255 off, as the smoothed strokes of a small letter are. "X Y" lines.
ink_in() {
  local colour=$1 left=$2 top=$3 width=$4 height=$5
  convert "$shot" -crop "${width}x${height}+$((client_x + left))+$((client_y + top))" +repage txt:- |
    awk -v c="$colour" -v l="$left" -v t="$top" '
      function channel(hex, i) { return index("0123456789ABCDEF", substr(hex, i, 1)) * 16 + index("0123456789ABCDEF", substr(hex, i + 1, 1)) - 17 }
      function near(a, b, i) { return (channel(a, i) - channel(b, i))^2 <= 96 * 96 }
      match($0, /#[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F] /) {
        seen = substr($0, RSTART + 1, 6)
        if (near(seen, c, 1) && near(seen, c, 3) && near(seen, c, 5)) { split($1, at, /[,:]/); print at[1] + l, at[2] + t }
      }'
}

# A visible label's text lies on its line and starts at its left edge (within the first pixels,
# which a letter's side bearing leaves free). The system's text colour is black under Wine.
check_label() {
  local form=$1 name=$2 left=$3 top=$4 width=$5 height=$6 colour=$7 ink
  if [[ $colour == system ]]; then
    colour=000000
  fi
  ink=$(ink_in "$colour" $((left - 2)) $((top - 3)) $((width + 2)) $((height + 6)))
  if [[ -z $ink ]]; then
    fail "$form: label $name shows no text of colour #$colour at $left,$top"
    return
  fi
  local first_x first_y last_y
  read -r first_x first_y last_y < <(awk 'NR == 1 || $1 < x { x = $1 } NR == 1 || $2 < y { y = $2 }
    NR == 1 || $2 > b { b = $2 } END { print x, y, b }' <<<"$ink")
  ((first_x >= left && first_x <= left + 4 && first_y >= top && last_y < top + height + 3)) ||
    fail "$form: label $name's text spans x from $first_x and y $first_y to $last_y, not from $left,$top on a line $height high"
}

# The same pixels in the screenshot's client rectangle LEFT TOP WIDTH HEIGHT as in the picture file,
# read from its top-left corner.
same_pixels() {
  local picture=$1 left=$2 top=$3 width=$4 height=$5 differing
  convert "$shot" -crop "${width}x${height}+$((client_x + left))+$((client_y + top))" +repage -alpha off "$output/seen.png"
  convert "$picture" -crop "${width}x${height}+0+0" +repage -alpha off "$output/expected.png"
  differing=$(compare -metric AE "$output/seen.png" "$output/expected.png" null: 2>&1) || true
  [[ $differing == 0 ]]
}

# Before a game: the header strip and the well's background as they are in the pictures, the header
# strip above the well's top rows; the logo's upper part, above the logo text, on the form's colour
# where the picture lets it show; every visible label where its table puts it.
check_main_drawn() {
  local strip_x strip_y strip_w strip_h logo_x logo_y logo_w logo_h text_y ground key
  read -r strip_x strip_y strip_w strip_h <<<"$(box Form1.Image3)"
  same_pixels "$pictures/header-strip.png" "$strip_x" "$strip_y" "$strip_w" "$strip_h" ||
    fail "the header strip Image3 is not the picture at $strip_x,$strip_y"
  local covered=$((strip_y + strip_h - well_y))
  convert "$pictures/well-background.png" -crop "${well_w}x$((well_h - covered))+0+$covered" +repage "$output/well-below-strip.png"
  same_pixels "$output/well-below-strip.png" "$well_x" $((well_y + covered)) "$well_w" $((well_h - covered)) ||
    fail "the well Image is not the well's background picture at $well_x,$well_y"
  read -r logo_x logo_y logo_w logo_h <<<"$(box Form1.Image2)"
  read -r _ text_y _ <<<"$(box Form1.Label4)"
  ground=$(awk -F'\t' '$1 == "form" && $2 == "Form1" { print $6 }' "$output/layout.tsv")
  # The picture's transparent colour is that of its bottom-left pixel.
  key=$(convert "$pictures/logo.png" -format "%[pixel:p{0,$(($(identify -format %h "$pictures/logo.png") - 1))}]" info:)
  convert "$pictures/logo.png" -fill "#$ground" -opaque "$key" -background "#$ground" -extent "${logo_w}x$logo_h" \
    "$output/logo-on-ground.png"
  same_pixels "$output/logo-on-ground.png" "$logo_x" "$logo_y" "$logo_w" $((text_y - logo_y)) ||
    fail "the logo Image2 is not the picture at $logo_x,$logo_y"
  check_labels Form1
}

check_labels() {
  local form=$1 name kind left top width height visible colour
  while IFS=$'\t' read -r _ _ name kind left top width height visible _ colour _; do
    if [[ $kind == label && $visible == 1 ]]; then
      check_label "$form" "$name" "$left" "$top" "$width" "$height" "$colour"
    fi
  done < <(awk -F'\t' -v f="$form" '$1 == "control" && $2 == f' "$output/layout.tsv")
}

# Once a game runs, the next piece shows in the preview Image1 and nowhere around it.
check_preview() {
  local left top width height margin=8 inside around colour
  read -r left top width height <<<"$(box Form1.Image1)"
  inside=0
  around=0
  for colour in $body_colours; do
    inside=$((inside + $(count_colour "$left" "$top" "$width" "$height" "$colour")))
    around=$((around + $(count_colour $((left - margin)) $((top - margin)) $((width + 2 * margin)) $((height + 2 * margin)) "$colour")))
  done
  ((inside > 0 && around == inside)) ||
    fail "the preview Image1 at $left,$top shows $inside pixels of a piece, and $((around - inside)) more around it"
}

# The dialog's labels, once it is painted (its first label shows).
check_dialog_labels() {
  local client_x client_y shot=$output/game-over.png first_label
  IFS=$'\t' read -r _ _ _ _ _ _ _ _ _ client_x client_y _ _ <<<"$1"
  first_label=$(awk -F'\t' '$1 == "control" && $2 == "GameOverTForm" && $4 == "label" { print $5, $6, $7, $8, $11; exit }' \
    "$output/layout.tsv")
  dialog_painted() {
    local left top width height colour
    read -r left top width height colour <<<"$first_label"
    screenshot "$shot" && [[ -n $(ink_in "$colour" "$left" "$top" "$width" "$height") ]]
  }
  wait_until 20 dialog_painted || fail "the game-over dialog's first label never showed"
  check_labels GameOverTForm
}

wait_until 60 has_window '^The Brikon Game' || { echo "FAIL: brikon.exe showed no main window"; exit 1; }
main=$(window_line '^The Brikon Game')
check_form Form1 "$main"
IFS=$'\t' read -r _ main_handle _ _ main_title main_x main_y main_w main_h client_x client_y _ _ <<<"$main"
echo "main window: $main_title, ${main_w}x$main_h at $main_x,$main_y, client at $client_x,$client_y"

# The site's host, as the caption names it, stands for loopback in this namespace's own hosts file, so
# that its name is found and the post refused rather than the name lookup failing. Without a namespace
# of its own, a root run would lay that file over the machine's for good: it is left alone then.
site_name=${main_title#"$main_caption_prefix"}
site_name=${site_name%:*}
cp /etc/hosts "$output/hosts"
echo "127.0.0.1 $site_name" >>"$output/hosts"
if [[ ${BRIKON_OWN_NAMESPACE:-0} != 1 ]] || ! mount --bind "$output/hosts" /etc/hosts 2>/dev/null; then
  echo "note: no hosts file of its own here; the error box check needs the site's name to be found"
fi

x_window=$(xdotool search --onlyvisible --name '^The Brikon Game' | head -n 1)
xdotool windowfocus --sync "$x_window" 2>/dev/null || true
screenshot() { import -window root "$1"; }

# Enter starts a game: a piece appears in the well, which was empty; Left moves it a cell each time.
shot=$output/before-game.png
wait_until 20 well_painted || fail "the well is not painted white"
well_of "$shot" "$output/well-empty.png"
check_main_drawn
xdotool key Return
shot=$output/windows-game.png
wait_until 20 game_started || fail "Enter started no game"
well_of "$shot" "$output/well-start.png"
check_preview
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
check_dialog_labels "$dialog"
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
