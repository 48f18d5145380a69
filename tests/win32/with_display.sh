#!/usr/bin/env bash
# Runs a Windows program with windows under Wine, in a virtual X server of its own under a window
# manager (without one Wine waits on every window it shows for an answer none gives), and in a
# Wine prefix of the window tests' own (made on first use), so that ending that Wine session
# afterwards touches no other test's programs.
#   with_display.sh WINE_PREFIX PROGRAM [ARGUMENT...]
set -euo pipefail
if [[ ${1:-} != "--inside" ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
fi
shift
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

status=0
wine "$@" || status=$?
wineserver -k 2>/dev/null || true
kill "$window_manager" 2>/dev/null || true
exit "$status"
