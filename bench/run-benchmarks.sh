#!/usr/bin/env bash
# Runs every benchmark against an already built tree and prints a summary of
# medians, ratios and goals. `make bench` builds first and gives this script
# an X server of its own (DISPLAY); usage: bench/run-benchmarks.sh BUILD_DIR
#
# The machines are shared and noisy, so every figure is a median of repeated
# runs, and every time that depends on the machine is set beside a floor
# measured in the same run on the same X server: start-up beside a client of
# Xlib and TurboJPEG alone that does the same work, started in turns with the
# program; a pass beside the X server copying a picture it already holds.
# The pass and start-up are measured again on a second X server whose screen
# is deeper (30 bits), with their floors measured there; its starts follow one
# another without the memory churn, as a series on the first server does too,
# so that the two stand side by side.
# Exits non-zero when a measurement could not be taken, not when a goal is
# missed, nor when the program shows nothing on the second server: that is
# reported as no measurement (the desktop tests are where it fails).
# The environment reaches the program and the benchmarks unchanged, so SDL's
# own environment settings can be compared run against run.
set -euo pipefail

build=${1:?usage: bench/run-benchmarks.sh BUILD_DIR}
program="$build/animation/helvin"
benches="$build/bench"
floor="$benches/startup_floor"
# Starts of the program, and as many of the floor: after the memory churn, and
# one right after another. A start after the churn takes about five seconds
# (the settle, and the churn itself on a virtual machine whose host must back
# the memory again), which bounds their number.
startup_runs=${HELVIN_BENCH_STARTUP_RUNS:-10}
warm_startup_runs=${HELVIN_BENCH_WARM_STARTUP_RUNS:-10}
# Before every start another process allocates, touches and frees this much
# memory, and the start follows that long after: what a start meets on a
# desktop where other programs come and go.
churn_mb=${HELVIN_BENCH_CHURN_MB:-400}
settle_ms=${HELVIN_BENCH_SETTLE_MS:-2500}
memory_seconds=${HELVIN_BENCH_MEMORY_SECONDS:-3}
burst_moves=${HELVIN_BENCH_BURST_MOVES:-100000}
# The second server's depth (24 checks this script's own path on a screen the
# program surely draws on).
second_depth=${HELVIN_BENCH_SECOND_DEPTH:-30}

for executable in "$program" "$floor" "$benches/busy_count_bench" \
  "$benches/picture_pass_bench" "$benches/program_probe"; do
  [ -x "$executable" ] || { echo "missing $executable: build first (make bench)" >&2; exit 2; }
done
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set: run through make bench" >&2; exit 2; }

workdir=$(mktemp -d)
figures="$workdir/figures"
touch "$figures"
second_server=
cleanup() {
  if [ -n "$second_server" ]; then
    kill "$second_server" 2>/dev/null || true
    wait "$second_server" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT
export HELVIN_BENCH_FIGURES="$figures"
failed=0

section() { printf '\n=== %s  (at %d s)\n' "$1" "$SECONDS"; }

# Appends the figures of file $1 to the summary's, each name led by $2.
add_figures() {
  if [ -f "$1" ]; then sed "s/^/$2/" "$1" >>"$figures"; fi
}

# Starts an Xvfb whose screen is $second_depth bits deep and sets
# second_display; -noreset for the same reason as the first server's.
start_second_server() {
  Xvfb -displayfd 3 -screen 0 "1280x1024x$second_depth" -nolisten tcp -noreset \
    3>"$workdir/second-display" >"$workdir/second-xvfb.log" 2>&1 &
  second_server=$!
  for _ in $(seq 200); do
    [ -s "$workdir/second-display" ] && break
    kill -0 "$second_server" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$workdir/second-display" ]; then
    cat "$workdir/second-xvfb.log" >&2
    return 1
  fi
  second_display=":$(head -n 1 "$workdir/second-display")"
}

section "Frame delay count and picture decoding (Google Benchmark)"
"$benches/busy_count_bench" || failed=1

section "One pass in the real window, beside the X server's floor (Google Benchmark)"
# Interleaving the repetitions spreads the machine's drifts over all of them
# alike, which keeps the ratios honest.
"$benches/picture_pass_bench" --benchmark_enable_random_interleaving=true || failed=1

section "Start-up of the real program and of the floor client in turns, $startup_runs starts each, each $settle_ms ms after another process freed $churn_mb MB"
"$benches/program_probe" startup "$program" "$floor" "$startup_runs" "$churn_mb" "$settle_ms" \
  "$figures" || failed=1

section "Start-up of the real program and of the floor client in turns, $warm_startup_runs starts each, one right after another"
"$benches/program_probe" startup "$program" "$floor" "$warm_startup_runs" 0 0 "$workdir/warm" \
  || failed=1
add_figures "$workdir/warm" warm_

section "Memory of the real program, sampled for $memory_seconds s while it runs"
"$benches/program_probe" memory "$program" "$memory_seconds" "$figures" || failed=1

section "Memory of the real program through a burst of $burst_moves pointer moves in one count"
"$benches/program_probe" burst "$program" "$burst_moves" "$figures" || failed=1

if start_second_server; then
  section "On a second X server, $second_depth bits deep: one pass beside the X server's floor"
  # The pass against the count needs no second look: the count is the same.
  DISPLAY=$second_display HELVIN_BENCH_FIGURES="$workdir/second" timeout 120 \
    "$benches/picture_pass_bench" --benchmark_enable_random_interleaving=true \
    --benchmark_filter='^BM_(Pass|Floor)/' ||
    echo "(no measurement of the pass on the $second_depth-bit screen)"
  add_figures "$workdir/second" second_

  section "On the $second_depth-bit server: start-up of the program and of the floor client in turns, $warm_startup_runs starts each, one right after another"
  DISPLAY=$second_display "$benches/program_probe" startup "$program" "$floor" \
    "$warm_startup_runs" 0 0 "$workdir/second-warm" ||
    echo "(some starts on the $second_depth-bit screen showed no picture)"
  add_figures "$workdir/second-warm" second_warm_
else
  echo "The $second_depth-bit X server did not start: no measurement there." >&2
  failed=1
fi

section "Summary (medians; goals in brackets)"
awk -v second_depth="$second_depth" -v churn_runs="$startup_runs" -v warm_runs="$warm_startup_runs" '
  { value[$1] = $2 }
  function has(name) { return name in value }
  function verdict(ok) { return ok ? "met" : "NOT MET" }
  # A time of the series whose figures are led by `series`, against its floor;
  # "none" stands for a series that is not measured.
  function against_floor(series, name, floor_name, unit, format, goal,    ratio) {
    if (series == "none") return "-"
    if (!has(series name) || !has(series floor_name)) return "no measurement"
    ratio = value[series name] / value[series floor_name]
    return sprintf(format " %s = %.3g x floor: %s", value[series name], unit, ratio,
                   verdict(ratio <= goal))
  }
  function floor_times(series, first, second, unit, format) {
    if (series == "none") return "-"
    if (!has(series first)) return "no measurement"
    return sprintf(format "; " format " %s", value[series first], value[series second], unit)
  }
  function starts(series) {
    if (series == "none") return "-"
    if (!has(series "startup_runs")) return "no measurement"
    return sprintf("%d + %d, and %d + %d without a picture",
                   value[series "startup_runs"], value[series "floor_startup_runs"],
                   value[series "startup_failures"], value[series "floor_startup_failures"])
  }
  function row(label, first, second) { printf "%-40s %-38s %s\n", label, first, second }
  function startup_rows(first, second) {
    row("  median               [<= " median_goal " x floor]", \
        against_floor(first, "startup_picture_ms_median", "floor_startup_picture_ms_median", "ms", "%.1f", median_goal), \
        against_floor(second, "startup_picture_ms_median", "floor_startup_picture_ms_median", "ms", "%.1f", median_goal))
    row("  worst tenth from     [<= " tenth_goal " x floor]", \
        against_floor(first, "startup_picture_ms_p90", "floor_startup_picture_ms_p90", "ms", "%.1f", tenth_goal), \
        against_floor(second, "startup_picture_ms_p90", "floor_startup_picture_ms_p90", "ms", "%.1f", tenth_goal))
    row("  the floor: median; worst tenth", \
        floor_times(first, "floor_startup_picture_ms_median", "floor_startup_picture_ms_p90", "ms", "%.1f"), \
        floor_times(second, "floor_startup_picture_ms_median", "floor_startup_picture_ms_p90", "ms", "%.1f"))
    row("  starts shown, program + floor", starts(first), starts(second))
  }
  END {
    median_goal = 2
    tenth_goal = 2.5
    print "Times that depend on the machine, against floors measured in this run on the same X server:"
    print "start-up against a client of Xlib and TurboJPEG alone that decodes the same 24 pictures"
    print "in parallel and shows the first, started in turns with the program (process start to"
    print "the first picture on screen); a pass against the X server copying a picture it holds."
    row("", "24-bit screen", second_depth "-bit screen")
    print "Start-up, each after another process'"'"'s memory came and went (" churn_runs " starts each)"
    startup_rows("", "none")
    print "Start-up, one right after another (" warm_runs " starts each)"
    startup_rows("warm_", "second_warm_")
    row("Pass, changed picture  [<= 2 x floor]", \
        against_floor("", "pass_changed_us", "floor_copy_area_us", "us", "%.1f", 2), \
        against_floor("second_", "pass_changed_us", "floor_copy_area_us", "us", "%.1f", 2))
    row("Pass, same picture     [<= 0.1 x floor]", \
        against_floor("", "pass_same_us", "floor_copy_area_us", "us", "%.2f", 0.1), \
        against_floor("second_", "pass_same_us", "floor_copy_area_us", "us", "%.2f", 0.1))
    row("  the floor: XCopyArea + XSync; XSync", \
        floor_times("", "floor_copy_area_us", "floor_round_trip_us", "us", "%.1f"), \
        floor_times("second_", "floor_copy_area_us", "floor_round_trip_us", "us", "%.1f"))

    if (has("startup_picture_ms_median")) {
      printf "Start-up on the 24-bit screen: min %.1f, max %.1f ms (the floor %.1f, %.1f);  each %d ms after another process freed %d MB\n",
        value["startup_picture_ms_min"], value["startup_picture_ms_max"],
        value["floor_startup_picture_ms_min"], value["floor_startup_picture_ms_max"],
        value["startup_settle_ms"], value["startup_churn_mb"]
      printf "  of which: window viewable %.1f ms (the floor %.1f);  looks at the window at most %.1f ms apart\n",
        value["startup_viewable_ms_median"], value["floor_startup_viewable_ms_median"],
        value["startup_longest_poll_ms_median"]
      printf "  decoding the 24 pictures as start-up does %.1f ms;  one after the other %.1f ms\n",
        value["decoded_pictures_ms"], value["decode_all_pictures_ms"]
    }

    if (has("busy_per_iteration_us")) {
      per = value["busy_per_iteration_us"]
      printf "Count iteration             %8.3f us  (a lone call %.3f us)  [a pace, not a cost: 1 to 2 us, so that the first count of 1000001 lasts 1 to 2 s: %s]\n",
        per, value["busy_one_iteration_us"], verdict(per >= 1 && per <= 2)
    }

    pictures = 600 * 700 * 4 * 24 / 1e6
    if (has("memory_anonymous_private_kb_peak")) {
      mb = value["memory_anonymous_private_kb_peak"] * 1024 / 1e6
      printf "Private memory, peak        %8.1f MB = %.2f x the %.1f MB of 24 decoded pictures  [< 1.5 x: %s]\n",
        mb, mb / pictures, pictures, verdict(mb / pictures < 1.5)
      printf "  other private (files, shared memory) %.1f MB;  Anonymous %.1f MB;  RSS %.1f MB;  VmHWM %.1f MB\n",
        value["memory_other_private_kb_peak"] * 1024 / 1e6,
        value["memory_anonymous_rollup_kb_peak"] * 1024 / 1e6,
        value["memory_rss_kb_peak"] * 1024 / 1e6, value["memory_vmhwm_kb"] * 1024 / 1e6
    }

    if (has("burst_private_kb_peak")) {
      mb = value["burst_private_kb_peak"] * 1024 / 1e6
      printf "Private memory, burst       %8.1f MB = %.2f x the pictures at the peak, %.1f MB before, %d moves in one count (sent in %.0f ms)  [< 2.5 x: %s]\n",
        mb, mb / pictures, value["burst_private_kb_before"] * 1024 / 1e6, value["burst_moves"],
        value["burst_sent_ms"], verdict(mb / pictures < 2.5)
    }

    if (has("fit_slope_us_per_iteration")) {
      slope = value["fit_slope_us_per_iteration"]
      intercept = value["fit_intercept_us"]
      print "Pass against k (count of k + 1 iterations, then a changed picture):"
      split("0 1000 10000 12200 1000000", ks, " ")
      for (i = 1; i <= 5; i++) {
        name = "pass_k" ks[i] "_us"
        if (!has(name)) continue
        fitted = intercept + slope * (ks[i] + 1)
        printf "  k = %7d  %12.1f us   fit %12.1f us  (%+.1f%%)\n",
          ks[i], value[name], fitted, (value[name] / fitted - 1) * 100
      }
      printf "  fit: %.4f us per iteration + %.1f us  (worst residual %.1f%%)\n",
        slope, intercept, value["fit_worst_relative_residual"] * 100
      if (has("busy_per_iteration_us"))
        printf "  slope / count iteration alone = %.3f;  intercept / pass without count = %.2f\n",
          slope / value["busy_per_iteration_us"], intercept / value["pass_changed_us"]
    }
  }
' "$figures"

echo "The benchmarks took $SECONDS s."
if [ "$failed" -ne 0 ]; then
  echo "Some measurements failed (see above)." >&2
  exit 1
fi
