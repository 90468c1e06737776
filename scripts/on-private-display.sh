#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb), so that tests never send
# input to, or read pictures from, the desktop of the person running them.
# HELVIN_XVFB_SCREEN gives its screen as Xvfb takes it (default 1280x1024x24).
set -euo pipefail

workdir=$(mktemp -d)
# -noreset: the tests start and end clients one after another, and a server
# that resets each time its last client leaves refuses the next one meanwhile.
Xvfb -displayfd 3 -screen 0 "${HELVIN_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$workdir/display" \
  >"$workdir/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$workdir"' EXIT

# Xvfb writes its display number once it accepts clients.
for _ in $(seq 200); do
  [ -s "$workdir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$workdir/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$workdir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$(head -n 1 "$workdir/display")"
"$@"
