#!/usr/bin/env bash
# Installs, from Debian's archive, every package the build, the tests and the
# benchmarks need. Does nothing when all of them are already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev            # window, events, drawing
  libturbojpeg0-dev      # decoding the frame pictures
  libcairo2-dev          # drawing the frame pictures
  libjpeg62-turbo-dev    # writing the frame pictures
  libgtest-dev libgmock-dev
  libbenchmark-dev
  libx11-dev libxi-dev   # the X server's own pointer events
  xvfb xauth libxtst-dev libxss-dev   # tests on a real X server
  libxres-dev            # which process owns a window, in those tests
  xfonts-base            # the font of the runtime error's message box
  time                   # peak-memory readings in the benchmarks
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
