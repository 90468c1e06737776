#!/usr/bin/env bash
# Installs, from Debian's archive, what is missing of the packages that some
# part of the project needs. Does nothing when all of them are there.
# usage: scripts/install-dependencies.sh PART...
#   program     building the program (make run)
#   tests       what the tests add to it (make test)
#   benchmarks  what the benchmarks add to it (make bench)
# Installing takes root: without root and without sudo it names what is
# missing and the command that installs it, and fails.
set -euo pipefail

program=(
  build-essential cmake pkg-config
  libsdl2-dev            # window, events, drawing
  libturbojpeg0-dev      # decoding the frame pictures
  libx11-dev libxi-dev   # the X server's own pointer events
  libxext-dev            # pictures for 10-bit screens through shared memory
)
# What drives the real program on an X server of its own, for the tests and
# the benchmarks alike: input through the X test extension, the screen saver's
# state, which process made a window.
driving=(xvfb libxtst-dev libxss-dev libxres-dev)
tests=(
  libgtest-dev libgmock-dev
  libcairo2-dev          # drawing the frame pictures
  libjpeg62-turbo-dev    # writing the frame pictures
  "${driving[@]}"
  xfonts-base            # the font of the runtime error's message box
  dbus-x11               # a session bus for the desktop tests (dbus-launch)
)
benchmarks=(
  libbenchmark-dev
  "${driving[@]}"
)

[ $# -gt 0 ] || { echo "usage: $0 program|tests|benchmarks..." >&2; exit 2; }
wanted=()
for part in "$@"; do
  case $part in
    program) wanted+=("${program[@]}") ;;
    tests) wanted+=("${tests[@]}") ;;
    benchmarks) wanted+=("${benchmarks[@]}") ;;
    *) echo "$0: no such part: $part" >&2; exit 2 ;;
  esac
done

missing=()
for package in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  # sudo clears the environment, so the setting goes through on its command.
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  cat >&2 <<EOF
Missing Debian packages: ${missing[*]}
Installing them takes root, and there is no sudo here. Install them as root:
  su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'
and then run this again.
EOF
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" "${install[@]}"
