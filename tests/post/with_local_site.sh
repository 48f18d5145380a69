#!/usr/bin/env bash
# Runs a command with the project's own site running in the background on a
# free loopback port, on a fresh score book, and names the site to the command
# in BRIKON_TEST_SITE (host:port). The Windows build's tests run under Wine
# this way: the site is a Linux program, reached over loopback.
#   tests/post/with_local_site.sh COMMAND [ARGUMENT...]
set -euo pipefail
source_root=$(cd "$(dirname "$0")/../.." && pwd)

data=$(mktemp -d "${TMPDIR:-/tmp}/brikon-local-site-XXXXXX")
export BRIKON_SITE_DATA=$data
cleanup() {
  "$source_root/scripts/site" --stop >/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

# A port nothing listens on; another process may take it before the site
# does, so a start that fails is tried again on a new one.
free_port() {
  php -r '$s = stream_socket_server("tcp://127.0.0.1:0"); $n = stream_socket_get_name($s, false);
          echo substr($n, strrpos($n, ":") + 1);'
}

started=false
for _ in 1 2 3; do
  port=$(free_port)
  if "$source_root/scripts/site" --port "$port" --background >"$data/start.log" 2>&1; then
    started=true
    break
  fi
done
if [[ $started != true ]]; then
  echo "with_local_site: the local site did not start:" >&2
  cat "$data/start.log" >&2
  exit 1
fi

BRIKON_TEST_SITE=127.0.0.1:$port "$@"
