#!/usr/bin/env bash
# Runs scripts/install-dependencies.sh against stand-ins for dpkg-query, id,
# apt-get and sudo, so that every kind of user meets it on any machine and
# nothing is installed: root, a user with sudo, a user without it, and a
# machine that has everything already.
# usage: dependency_install_test.sh SOURCE_DIR
set -euo pipefail

script="${1:?usage: dependency_install_test.sh SOURCE_DIR}/scripts/install-dependencies.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The only commands the script may find: a few real ones and the stand-ins.
mkdir "$work/bin"
for tool in bash cat env grep sort; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
[ -n "$INSTALLED" ] && echo 'install ok installed'
EOF
cat >"$work/bin/id" <<'EOF'
#!/bin/sh
echo "$USER_ID"
EOF
# Logs what reaches the package manager, the setting that keeps it from asking
# questions among it.
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"$APT_LOG"
EOF
# Like sudo, clears the environment.
cat >"$work/sudo" <<'EOF'
#!/bin/sh
exec env -i PATH="$PATH" APT_LOG="$APT_LOG" "$@"
EOF
chmod +x "$work"/bin/* "$work/sudo"

failures=0
fail() {
  echo "FAILED: $case_name: $1" >&2
  echo "  output: $(cat "$work/out")" >&2
  echo "  apt-get: $(cat "$work/apt.log" 2>/dev/null)" >&2
  failures=$((failures + 1))
}

# run CASE USER_ID HAS_SUDO INSTALLED PART...
run() {
  case_name=$1 user_id=$2 has_sudo=$3 installed=$4
  shift 4
  rm -f "$work/bin/sudo" "$work/apt.log"
  [ "$has_sudo" = yes ] && ln -s "$work/sudo" "$work/bin/sudo"
  status=0
  env -i PATH="$work/bin" USER_ID="$user_id" APT_LOG="$work/apt.log" \
    INSTALLED="$([ "$installed" = yes ] && echo yes)" \
    bash "$script" "$@" >"$work/out" 2>&1 || status=$?
}
installs() { grep -q "install .* $1\b" "$work/apt.log" 2>/dev/null; }

run root 0 no no program
[ "$status" -eq 0 ] || fail "status $status"
grep -q '^DEBIAN_FRONTEND=noninteractive update' "$work/apt.log" || fail "no noninteractive update"
installs libsdl2-dev || fail "the program's packages were not installed"
grep -q '^DEBIAN_FRONTEND=noninteractive install' "$work/apt.log" || fail "a question may stop the install"
for package in libgtest-dev libcairo2-dev xvfb libbenchmark-dev xauth; do
  ! installs "$package" || fail "$package installed for the program alone"
done

run user-with-sudo 1000 yes no tests
[ "$status" -eq 0 ] || fail "status $status"
grep -q '^DEBIAN_FRONTEND=noninteractive install' "$work/apt.log" \
  || fail "DEBIAN_FRONTEND did not reach apt-get through sudo"
installs libgtest-dev || fail "the tests' packages were not installed"

run user-without-sudo 1000 no no program benchmarks
[ "$status" -ne 0 ] || fail "ended successfully with packages missing"
[ ! -e "$work/apt.log" ] || fail "apt-get ran without root"
for package in libsdl2-dev libturbojpeg0-dev libbenchmark-dev; do
  grep -q "$package" "$work/out" || fail "$package is not named"
done
grep -q "as root" "$work/out" || fail "does not say that root installs them"
grep -q "apt-get install.* libsdl2-dev" "$work/out" || fail "gives no command that installs them"
! grep -q "command not found" "$work/out" || fail "a command is missing"

run everything-there 1000 no yes program tests benchmarks
[ "$status" -eq 0 ] || fail "status $status"
[ ! -e "$work/apt.log" ] || fail "apt-get ran with nothing missing"
[ ! -s "$work/out" ] || fail "said something with nothing missing"

[ "$failures" -eq 0 ]
