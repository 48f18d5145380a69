#!/usr/bin/env bash
# Runs the program where no display can be had: none named at all, or one named whose server or
# compositor is not there. Each must end with exit status 1 and one line that says what is missing,
# never with Qt's plugin text and an abort.
#   no_display_check.sh BRIKON_EXECUTABLE   (run with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset)
set -euo pipefail

program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT

# A display number no X server here listens on.
display=97
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
  display=$((display + 1))
done

# Each case: the variables it sets, then the one line expected.
cases=(
  ""
  "brikon: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session"
  "DISPLAY=:$display"
  "brikon: cannot open the display DISPLAY=:$display; start it from a desktop session"
  "WAYLAND_DISPLAY=no-compositor"
  "brikon: cannot open the display WAYLAND_DISPLAY=no-compositor; start it from a desktop session"
  "WAYLAND_DISPLAY=no-compositor DISPLAY=:$display"
  "brikon: cannot open the display WAYLAND_DISPLAY=no-compositor, DISPLAY=:$display; start it from a desktop session"
)

failures=0
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  read -r -a variables <<<"${cases[i]}"
  expected=${cases[i + 1]}
  status=0
  output=$(env XDG_RUNTIME_DIR="$runtime" "${variables[@]}" timeout 60 "$program" 2>&1) || status=$?
  if [[ $status -ne 1 || $output != "$expected" ]]; then
    echo "FAIL with '${cases[i]}': exit status $status, output:"
    echo "$output"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
