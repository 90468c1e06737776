#!/usr/bin/env bash
# Runs every benchmark against an already built tree and prints a summary of
# medians, ratios and goals. `make bench` builds first and gives this script
# an X server of its own (DISPLAY); usage: bench/run-benchmarks.sh BUILD_DIR
#
# The machines are shared and noisy, so every figure is a median of repeated
# runs, and the pass times are set beside a floor measured in the same run.
# Exits non-zero when a measurement could not be taken, not when a goal is missed.
# The environment reaches the program and the benchmarks unchanged, so SDL's
# own environment settings can be compared run against run.
set -euo pipefail

build=${1:?usage: bench/run-benchmarks.sh BUILD_DIR}
program="$build/animation/helvin"
benches="$build/bench"
startup_runs=${HELVIN_BENCH_STARTUP_RUNS:-30}
# Before every start another process allocates, touches and frees this much
# memory, and the start follows that long after: what a start meets on a
# desktop where other programs come and go.
churn_mb=${HELVIN_BENCH_CHURN_MB:-400}
settle_ms=${HELVIN_BENCH_SETTLE_MS:-2500}
memory_seconds=${HELVIN_BENCH_MEMORY_SECONDS:-3}
burst_moves=${HELVIN_BENCH_BURST_MOVES:-100000}
# A deep-colour screen (10 bits a channel), on which the window takes a
# visual of 8 bits a channel: its pass and its start-up beside the above.
deep_screen=${HELVIN_BENCH_DEEP_SCREEN:-1280x1024x30}
deep_startup_runs=${HELVIN_BENCH_DEEP_STARTUP_RUNS:-15}

for executable in "$program" "$benches/busy_count_bench" "$benches/picture_pass_bench" \
  "$benches/program_probe"; do
  [ -x "$executable" ] || { echo "missing $executable: build first (make bench)" >&2; exit 2; }
done
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set: run through make bench" >&2; exit 2; }

figures=$(mktemp)
deep_figures=$(mktemp)
trap 'rm -f "$figures" "$deep_figures"' EXIT
export HELVIN_BENCH_FIGURES="$figures"
failed=0

section() { printf '\n=== %s\n' "$1"; }

section "Frame delay count and picture decoding (Google Benchmark)"
"$benches/busy_count_bench" || failed=1

section "One pass in the real window, beside the X server's floor (Google Benchmark)"
# Interleaving the repetitions spreads the machine's drifts over all of them
# alike, which keeps the ratios honest.
"$benches/picture_pass_bench" --benchmark_enable_random_interleaving=true || failed=1

section "Start-up of the real program, $startup_runs starts, each $settle_ms ms after another process freed $churn_mb MB"
"$benches/program_probe" startup "$program" "$startup_runs" "$churn_mb" "$settle_ms" "$figures" \
  || failed=1

section "Memory of the real program, sampled for $memory_seconds s while it runs"
"$benches/program_probe" memory "$program" "$memory_seconds" "$figures" || failed=1

section "Memory of the real program through a burst of $burst_moves pointer moves in one count"
"$benches/program_probe" burst "$program" "$burst_moves" "$figures" || failed=1

section "On a screen of $deep_screen: one pass beside its floor, and $deep_startup_runs starts"
on_deep_screen() {
  HELVIN_XVFB_SCREEN="$deep_screen" HELVIN_BENCH_FIGURES="$deep_figures" \
    "$(dirname "$0")/../scripts/on-private-display.sh" "$@"
}
on_deep_screen "$benches/picture_pass_bench" --benchmark_enable_random_interleaving=true \
  --benchmark_filter='BM_Pass/|BM_Floor/' || failed=1
on_deep_screen "$benches/program_probe" startup "$program" "$deep_startup_runs" "$churn_mb" \
  "$settle_ms" "$deep_figures" || failed=1
sed 's/^/deep_/' "$deep_figures" >>"$figures"

section "Summary (medians; goals in brackets)"
awk '
  { value[$1] = $2 }
  function has(name) { return name in value }
  function verdict(ok) { return ok ? "met" : "NOT MET" }
  END {
    if (has("startup_picture_ms_median")) {
      printf "Start-up to first picture   %8.1f ms  [median < 80 ms: %s]\n",
        value["startup_picture_ms_median"], verdict(value["startup_picture_ms_median"] < 80)
      printf "  worst tenth from          %8.1f ms  [< 120 ms: %s]\n",
        value["startup_picture_ms_p90"], verdict(value["startup_picture_ms_p90"] < 120)
      printf "  min %.1f, max %.1f ms;  %d starts, %d failed, each %d ms after another process freed %d MB\n",
        value["startup_picture_ms_min"], value["startup_picture_ms_max"], value["startup_runs"],
        value["startup_failures"], value["startup_settle_ms"], value["startup_churn_mb"]
      printf "  of which: window viewable %8.1f ms;  looks at the window at most %.1f ms apart\n",
        value["startup_viewable_ms_median"], value["startup_longest_poll_ms_median"]
      printf "  decoding the 24 pictures as start-up does %.1f ms;  one after the other %.1f ms\n",
        value["decoded_pictures_ms"], value["decode_all_pictures_ms"]
    } else {
      print "Start-up: no measurement"
    }

    if (has("pass_changed_us") && has("floor_copy_area_us")) {
      printf "Pass, changed picture       %8.1f us = %.2f x floor  [<= 2 x floor: %s]\n",
        value["pass_changed_us"], value["pass_changed_over_floor"],
        verdict(value["pass_changed_over_floor"] <= 2)
      printf "Pass, same picture          %8.2f us = %.3f x floor  [next to nothing, < 0.1 x floor: %s]\n",
        value["pass_same_us"], value["pass_same_over_floor"],
        verdict(value["pass_same_over_floor"] < 0.1)
      printf "  floor: XCopyArea of a 600 x 700 pixmap + XSync %.1f us;  bare XSync round trip %.1f us\n",
        value["floor_copy_area_us"], value["floor_round_trip_us"]
    } else {
      print "Pass: no measurement"
    }

    if (has("deep_pass_changed_us") && has("deep_floor_copy_area_us")) {
      printf "On a 30-bit screen: pass, changed picture %.1f us = %.2f x its floor",
        value["deep_pass_changed_us"], value["deep_pass_changed_over_floor"]
      if (has("pass_changed_us"))
        printf " = %.2f x the pass above", value["deep_pass_changed_us"] / value["pass_changed_us"]
      printf ";  same picture %.2f us;  floor %.1f us\n", value["deep_pass_same_us"],
        value["deep_floor_copy_area_us"]
    }
    if (has("deep_startup_picture_ms_median")) {
      printf "  start-up to first picture %.1f ms", value["deep_startup_picture_ms_median"]
      if (has("startup_picture_ms_median"))
        printf " = %.2f x the start-up above",
          value["deep_startup_picture_ms_median"] / value["startup_picture_ms_median"]
      printf ";  worst tenth from %.1f ms;  %d starts, %d failed\n",
        value["deep_startup_picture_ms_p90"], value["deep_startup_runs"],
        value["deep_startup_failures"]
    }

    if (has("busy_per_iteration_us")) {
      per = value["busy_per_iteration_us"]
      printf "Count iteration             %8.3f us  (a lone call %.3f us)  [1 to 2 us: %s]\n",
        per, value["busy_one_iteration_us"], verdict(per >= 1 && per <= 2)
    }

    if (has("memory_anonymous_private_kb_peak")) {
      mb = value["memory_anonymous_private_kb_peak"] * 1024 / 1e6
      pictures = 600 * 700 * 4 * 24 / 1e6
      printf "Private memory, peak        %8.1f MB = %.2f x the %.1f MB of 24 decoded pictures  [< 60 MB: %s]\n",
        mb, mb / pictures, pictures, verdict(mb < 60)
      printf "  other private (files, shared memory) %.1f MB;  Anonymous %.1f MB;  RSS %.1f MB;  VmHWM %.1f MB\n",
        value["memory_other_private_kb_peak"] * 1024 / 1e6,
        value["memory_anonymous_rollup_kb_peak"] * 1024 / 1e6,
        value["memory_rss_kb_peak"] * 1024 / 1e6, value["memory_vmhwm_kb"] * 1024 / 1e6
    }

    if (has("burst_private_kb_peak")) {
      mb = value["burst_private_kb_peak"] * 1024 / 1e6
      printf "Private memory, burst       %8.1f MB at the peak, %.1f MB before, %d moves in one count (sent in %.0f ms)  [< 100 MB: %s]\n",
        mb, value["burst_private_kb_before"] * 1024 / 1e6, value["burst_moves"],
        value["burst_sent_ms"], verdict(mb < 100)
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

if [ "$failed" -ne 0 ]; then
  echo "Some measurements failed (see above)." >&2
  exit 1
fi
