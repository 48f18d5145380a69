#!/usr/bin/env bash
# Starts the built program under a real Wayland compositor (sway, headless, as an unprivileged
# user), plays with keys through the virtual-keyboard protocol (wtype) and checks what a player
# would see in screenshots (grim): the window at its size, a piece that the arrow keys move, the
# same picture as under X11 (the committed screenshot's window, outside what a game changes and the
# site's address), the game-over dialog over its owner, the box that asks for the name and the
# error box of a failed post. Every step waits on what it needs to see, never for a fixed time.
# Every place, size and caption it checks comes from the forms' layout, printed by brikon_layout.
#   wayland_window_check.sh BRIKON_EXECUTABLE BRIKON_LAYOUT OUTPUT_FOLDER [COMMITTED_SCREENSHOTS_FOLDER]
set -euo pipefail

if [[ ${1:-} != "--inside" ]]; then
  exec timeout 150 "$0" --inside "$@"
fi

program=$2
layout_program=$3
output=$4
committed=${5:-}
# shellcheck source=tests/window/real_window_lib.sh
source "$(dirname "$0")/real_window_lib.sh"
mkdir -p "$output"
rm -f "$output"/*.png

# The compositor refuses to run as root: as root, everything runs as nobody, in a runtime folder of
# its own that only it can enter.
runtime=$(mktemp -d)
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
as=()
if ((EUID == 0)); then
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$runtime"
  # The build may lie where nobody cannot reach (under /root): nobody runs a copy of the program,
  # which carries all it needs, from the runtime folder.
  cp "$program" "$runtime/"
  program=$runtime/$(basename "$program")
fi
chmod 700 "$runtime"
printf 'xwayland disable\noutput HEADLESS-1 resolution 1280x1024 position 0 0\n' >"$runtime/sway.conf"

"${as[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$runtime/sway.conf" >"$output/sway.log" 2>&1 &
pids+=($!)

socket_named() {
  local found
  found=$(cd "$runtime" && compgen -G "$1" | head -n 1)
  [[ -n $found ]] && echo "$found"
}
wait_until 20 socket_named 'wayland-[0-9]' >/dev/null && wait_until 20 socket_named 'sway-ipc.*.sock' >/dev/null || {
  echo "FAIL: sway did not start:"
  cat "$output/sway.log"
  exit 1
}
socket=$(socket_named 'wayland-[0-9]')
swaysock=$runtime/$(socket_named 'sway-ipc.*.sock')

# A client of the compositor, with nothing of the caller's environment (no DISPLAY to fall back to).
# It replaces the shell it runs in, so that a client started in the background is the very process
# whose id is noted and ended at the end.
in_client() { (client "$@"); }
client() {
  exec "${as[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    SWAYSOCK="$swaysock" "$@"
}
wait_until 20 in_client swaymsg -t get_outputs >/dev/null || {
  echo "FAIL: sway does not answer"
  exit 1
}

# A headless seat has no keyboard, and each wtype run brings one only while it runs, so the window
# could see a keyboard come and go with every key. One long-lived virtual keyboard stays for the
# whole check.
(client wtype -s 600000 >/dev/null 2>&1) &
pids+=($!)
keys() {
  local arguments=()
  for key in "$@"; do
    arguments+=(-k "$key")
  done
  in_client wtype "${arguments[@]}"
}

# Without a network of its own (where the machine allows one), a score post fails at once and
# shows the default error box, and no post reaches a site that happens to run on this machine.
offline=()
if in_client unshare -rn true >/dev/null 2>&1; then
  offline=(unshare -rn)
fi
# The program draws its text with the checks' own font set-up, as under X11 (write_font_config).
write_font_config "$runtime/fonts.conf" "$runtime/fontconfig-cache"
(client "${offline[@]}" env FONTCONFIG_FILE="$runtime/fonts.conf" "$program" >"$output/brikon.log" 2>&1) &
pids+=($!)

# A window as sway has it, by its exact title: the client area and the outer frame (title bar and
# borders), each as x y width height.
window_geometry() {
  in_client swaymsg -t get_tree | jq -er --arg title "$1" '
    first(.. | objects | select(.name? == $title and .pid? != null)) |
    "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height) " +
    "\(.rect.x) \(.deco_rect.y) \(.rect.width) \(.rect.height + .deco_rect.height)"'
}
shown() { window_geometry "$1" >/dev/null; }
gone() { ! shown "$1"; }
# grim writes where the compositor's user can; the picture is then taken where it is wanted.
screenshot() { in_client grim "$runtime/screen.png" && cp "$runtime/screen.png" "$1"; }

main_title=""
find_main() {
  main_title=$(in_client swaymsg -t get_tree | jq -er --arg prefix "$main_caption_prefix" '
    first(.. | objects | select(.pid? != null and (.name? // "" | startswith($prefix)))) | .name')
}
wait_until 20 find_main || {
  fail "no main window came up"
  cat "$output/brikon.log"
  exit 1
}
read -r client_x client_y width height frame_x frame_y frame_w frame_h < <(window_geometry "$main_title")
echo "main window: client ${width}x$height at $client_x,$client_y, frame ${frame_w}x$frame_h at $frame_x,$frame_y"
[[ "$width" == "$client_width" && "$height" == "$client_height" ]] ||
  fail "the client area is ${width}x${height}, not ${client_width}x${client_height}"

shot=$output/wayland-before-game.png
wait_until 10 well_painted || fail "the well is not painted white"
well_of "$shot" "$output/well-empty.png"

# Enter starts a game; Left moves the piece a cell (20 pixels) to the left each time.
shot=$output/wayland-window.png
keys Return
wait_until 10 game_started || fail "Enter started no game"
well_of "$shot" "$output/well-start.png"
start_left=$(changed_left "$output/well-empty.png" "$output/well-start.png")
keys Left Left
wait_until 10 moved_twice || fail "Left Left did not move the piece two cells to the left (it was at $start_left)"
keys Up
screenshot "$shot"
check_game_picture

# The window shows what it shows under X11: the committed screenshot, made there.
if [[ -n $committed ]]; then
  read -r committed_left committed_top < <(committed_client_offset "$committed/game.png" "$client_width" \
    "$client_height")
  same_as_committed game.png "$committed_left" "$committed_top" "$shot" "$client_x" "$client_y" "$client_width" \
    "$client_height" \
    "${main_window_changes[@]}" "${site_address[@]}"
fi

# Dropping pieces fills the well; the game-over dialog comes up over the main window.
for _ in $(seq 60); do
  keys $(printf 'Down %.0s' $(seq 20)) || true
  wait_until 1 shown "$dialog_caption" && break
done
if ! shown "$dialog_caption"; then
  fail "no game-over dialog after filling the well"
  exit 1
fi
read -r main_x main_y main_w main_h _ < <(window_geometry "$main_title")
read -r dialog_x dialog_y dialog_w dialog_h _ < <(window_geometry "$dialog_caption")
echo "dialog: client ${dialog_w}x$dialog_h at $dialog_x,$dialog_y over the main window's client at $main_x,$main_y"
[[ "$dialog_w" == "$dialog_width" && "$dialog_h" == "$dialog_height" ]] ||
  fail "the dialog's client area is ${dialog_w}x$dialog_h, not ${dialog_width}x$dialog_height"
centre_gap_x=$(((dialog_x + dialog_w / 2) - (main_x + main_w / 2)))
centre_gap_y=$(((dialog_y + dialog_h / 2) - (main_y + main_h / 2)))
((centre_gap_x * centre_gap_x <= 1 && centre_gap_y * centre_gap_y <= 1)) ||
  fail "the dialog is not centred over the main window (off by $centre_gap_x,$centre_gap_y)"
screenshot "$output/wayland-game-over.png"

# Enter with an empty name asks for it in a box under the program's title; OK closes it, Esc the
# dialog.
keys Return
title=$(program_title "$program")
wait_until 20 shown "$title" || {
  fail "no message box asked for the name"
  exit 1
}
read -r box_x box_y box_w box_h _ < <(window_geometry "$title")
echo "message box: client ${box_w}x$box_h at $box_x,$box_y"
screenshot "$output/wayland-message-box.png"
((box_w > 0 && box_h > 0 && box_x >= 0 && box_y >= 0 && box_x + box_w <= 1280 && box_y + box_h <= 1024)) ||
  fail "the message box is not wholly on the screen"
keys Return
wait_until 10 gone "$title" || fail "OK did not close the message box"

# A post that fails shows the default error box, with its error icon; the dialog stays.
if ((${#offline[@]} > 0)); then
  in_client wtype Tester
  keys Tab
  in_client wtype Hello
  in_client wtype -M shift -k Tab -m shift
  keys Return
  if wait_until 20 shown "$title"; then
    read -r box_x box_y box_w box_h _ < <(window_geometry "$title")
    screenshot "$output/wayland-error-box.png"
    red=$(convert "$output/wayland-error-box.png" -crop "${box_w}x${box_h}+${box_x}+${box_y}" +repage \
      -fx 'r > 0.6 && g < 0.3 && b < 0.3' -format '%[fx:round(mean * w * h)]' info:)
    echo "error box: client ${box_w}x$box_h at $box_x,$box_y"
    ((red > 20)) || fail "the box after a failed post shows no error icon: not the error box"
    keys Return
    wait_until 10 gone "$title" || fail "OK did not close the error box"
    shown "$dialog_caption" || fail "the game-over dialog went with the error box"
  else
    fail "a post without a network showed no error box"
  fi
else
  echo "no network namespace to be had here: the error box of a failed post is not checked"
fi
keys Escape
wait_until 10 gone "$dialog_caption" || fail "Esc did not close the game-over dialog"
wait_until 10 shown "$main_title" || fail "the main window went with the dialog"

exit $((failures > 0))
