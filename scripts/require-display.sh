#!/usr/bin/env bash
# The program opens a window, so it needs a desktop to open it on. make run
# asks first, before it installs or builds anything.
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: run 'make run' from a terminal inside your desktop session (DISPLAY is not set). Nothing was installed or built." >&2
  exit 1
fi
