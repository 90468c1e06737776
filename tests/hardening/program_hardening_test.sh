#!/usr/bin/env bash
# Reads the built program's ELF back and checks, one by one, the hardening that
# Debian builds its packages with.
# usage: program_hardening_test.sh PROGRAM SOURCE_DIR COMPILER OBJECT...
# where the objects are the program's own, loose or in archives.
#
# Stack-clash protection leaves no mark of its own in an ELF, so it is read,
# with the other code-generation options, from what the compiler recorded in
# the debug information of each unit built from the project's sources.
#
# The linker marks a program fit for indirect-branch tracking and shadow
# stacks only when every object it links is, the C library's start files too.
# Where those are not (Debian 12's), the program cannot be marked, and the
# marks are checked on the program's own objects instead.
set -euo pipefail

usage="usage: program_hardening_test.sh PROGRAM SOURCE_DIR COMPILER OBJECT..."
program=${1:?$usage}
sources=${2:?$usage}
compiler=${3:?$usage}
objects=("${@:4}")
[ ${#objects[@]} -gt 0 ] || { echo "$usage" >&2; exit 2; }

header=$(readelf --file-header --wide "$program")
segments=$(readelf --program-headers --wide "$program")
dynamic=$(readelf --dynamic --wide "$program")
notes=$(readelf --notes --wide "$program")
imports=$(readelf --dyn-syms --wide "$program" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
# One line per C or C++ unit of the project's own sources: its name, a tab, and
# the compiler with its options.
units=$(readelf --debug-dump=info --dwarf-depth=1 "$program" | awk -v prefix="$sources/" '
  function value(line) { sub(/^[^:]*: (\([^)]*\): )?/, "", line); return line }
  function flush() {
    if (producer ~ /^GNU C/ && index(name, prefix) == 1) print name "\t" producer
    name = ""; producer = ""
  }
  /DW_TAG_compile_unit/ { flush() }
  /DW_AT_producer/ { producer = value($0) }
  /DW_AT_name/ { name = value($0) }
  END { flush() }
')
x86=false
cet=""
grep -Eq 'Machine:.*(X86-64|80386)' <<<"$header" && x86=true

failures=0
check() { # check WHAT_IS_MISSING COMMAND...
  local missing=$1
  shift
  if ! "$@"; then
    echo "not hardened: $missing" >&2
    failures=$((failures + 1))
  fi
}

is_pie() { grep -Eq 'Type: +DYN' <<<"$header" && grep -Eq '\(FLAGS_1\).*\bPIE\b' <<<"$dynamic"; }
stack_not_executable() {
  local stack
  stack=$(grep -E '^ *GNU_STACK ' <<<"$segments") && ! grep -q E <<<"${stack#*GNU_STACK}"
}
has_relro() { grep -Eq '^ *GNU_RELRO ' <<<"$segments"; }
binds_now() { grep -Eq '\(BIND_NOW\)|\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic"; }
imports_stack_check() { grep -qx '__stack_chk_fail' <<<"$imports"; }
imports_fortified_call() { grep -v '^__stack_chk_fail$' <<<"$imports" | grep -Eqx '__.+_chk'; }
imports_no_unfortified_printf() { ! grep -Eqx 'v?(s|sn|f)?printf' <<<"$imports"; }
cet_marked() { grep -Eq 'x86 feature:.*\bIBT\b' && grep -Eq 'x86 feature:.*\bSHSTK\b'; }
program_marked_for_cet() { cet_marked <<<"$notes"; }
start_files_marked_for_cet() {
  readelf --notes --wide "$("$compiler" -print-file-name=Scrt1.o)" | cet_marked
}
objects_marked_for_cet() {
  local unmarked
  unmarked=$(readelf --notes --wide "${objects[@]}" | awk '
    function flush() { if (file != "" && !marked) print file }
    /^File: / { flush(); file = substr($0, 7); marked = 0 }
    /x86 feature:/ && / IBT/ && /SHSTK/ { marked = 1 }
    END { flush() }
  ')
  [ -z "$unmarked" ] || { echo "  unmarked:" $unmarked >&2; return 1; }
}
has_units() { [ -n "$units" ]; }
every_unit_has() { # every_unit_has OPTION [SAME_OPTION_SPELT_OUT]
  local lacking
  lacking=$(awk -F '\t' -v option="$1" -v spelt="${2:-$1}" '
    index(" " $2 " ", " " option " ") == 0 && index(" " $2 " ", " " spelt " ") == 0 { print $1 }
  ' <<<"$units")
  [ -z "$lacking" ] || { echo "  without $1:" $lacking >&2; return 1; }
}

check "PIE: not a position-independent executable (ELF type DYN, FLAGS_1 PIE)" is_pie
check "NX: no GNU_STACK segment, or an executable stack" stack_not_executable
check "RELRO: no GNU_RELRO segment (-z relro)" has_relro
check "full RELRO: symbols are not bound at start (-z now: BIND_NOW, FLAGS_1 NOW)" binds_now
check "stack protector: __stack_chk_fail is not imported" imports_stack_check
check "_FORTIFY_SOURCE: no fortified libc call (__*_chk) is imported" imports_fortified_call
check "_FORTIFY_SOURCE: an unfortified printf-family call is imported" imports_no_unfortified_printf
check "debug information of the project's sources, to read their compile options from" has_units
check "stack protector: a unit compiled without -fstack-protector-strong" \
  every_unit_has -fstack-protector-strong
check "stack-clash protection: a unit compiled without -fstack-clash-protection" \
  every_unit_has -fstack-clash-protection
if $x86; then
  check "CET: a unit compiled without -fcf-protection" \
    every_unit_has -fcf-protection -fcf-protection=full
  check "CET: an object of the program not marked for IBT and SHSTK (.note.gnu.property)" \
    objects_marked_for_cet
  if start_files_marked_for_cet; then
    check "CET: the program is not marked for IBT and SHSTK (.note.gnu.property)" \
      program_marked_for_cet
    cet=", CET"
  else
    cet=", CET in the program's own objects (the C library's start files are unmarked)"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures hardening checks failed for $program" >&2
  exit 1
fi
echo "$program: PIE, NX, full RELRO, stack protector, _FORTIFY_SOURCE," \
  "stack-clash protection$cet; $(wc -l <<<"$units") units of the project"
