#!/usr/bin/env bash
# A newcomer's first run from a folder whose path has spaces, called from
# another folder through make -C: without a display it stops at once, before
# building anything; with one it builds the program alone and installs it into
# the project's own bin/.
# usage: path_with_space_test.sh SOURCE_DIR
set -euo pipefail

sources=${1:?usage: path_with_space_test.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
project="$work/a folder/with spaces"
mkdir -p "$project"
tar -C "$sources" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./bin \
  -cf - . | tar -C "$project" -xf -

failures=0
fail() { echo "FAILED: $1" >&2; failures=$((failures + 1)); }

cd "$work"
status=0
env -u DISPLAY make -C "$project" run >"$work/run.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "make run without a display ended successfully"
grep -q DISPLAY "$work/run.log" || fail "make run without a display does not say so: $(cat "$work/run.log")"
[ ! -e "$project/build" ] || fail "make run without a display configured a build first"

# The start itself needs a display; the rest of make run is this.
make -C "$project" program >"$work/program.log" 2>&1 \
  || { cat "$work/program.log" >&2; fail "make program failed"; }
[ -x "$project/bin/helvin" ] || fail "the program is not in the project's bin/"
[ "$(ls "$work")" = "$(printf 'a folder\nprogram.log\nrun.log')" ] \
  || fail "files were made outside the project: $(ls "$work")"
[ ! -e "$project/build/tests" ] && [ ! -e "$project/build/bench" ] \
  || fail "make program configured the tests or the benchmarks"

[ "$failures" -eq 0 ]
