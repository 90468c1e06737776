#!/usr/bin/env bash
# The program opens a window, so it needs a desktop to open it on.
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: run 'make run' from a terminal inside your desktop session (DISPLAY is not set)." >&2
  exit 1
fi
