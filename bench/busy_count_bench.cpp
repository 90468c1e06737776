// The frame delay's count, one iteration at a time, and the decoding that
// start-up spends most of its time on. No window is needed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "frame_pictures/embedded_frames.h"
#include "platform/busy_work.h"
#include "platform/decoded_pictures.h"
#include "platform/jpeg_decoder.h"

namespace {

// busy_iterations(n) for n = 1 (one iteration, with the call around it) and
// n = 1000 (the per-iteration time without the call's share).
void BM_BusyIterations(benchmark::State& state) {
  const auto iterations = static_cast<std::uint64_t>(state.range(0));
  for (auto _ : state) platform::busy_iterations(iterations);
  state.counters["per_iteration"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(iterations),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyIterations)->Arg(1)->Arg(1000)->Repetitions(9)->MinTime(0.1)->DisplayAggregatesOnly();

// All 24 pictures decoded from their embedded JPEG files, as start-up does.
void BM_DecodeAllPictures(benchmark::State& state) {
  for (auto _ : state) {
    for (int slot = 0; slot < frame_pictures::kCount; ++slot) {
      auto picture = platform::decode_jpeg(frame_pictures::jpeg(slot), "Image");
      benchmark::DoNotOptimize(picture.pixels.data());
    }
  }
}
BENCHMARK(BM_DecodeAllPictures)->Unit(benchmark::kMillisecond)->Repetitions(9)->MinTime(0.1)->DisplayAggregatesOnly();

// The same pictures decoded as start-up decodes them, into one fresh block.
void BM_DecodedPictures(benchmark::State& state) {
  std::vector<platform::PictureHolder> holders;
  for (int slot = 0; slot < frame_pictures::kCount; ++slot) {
    holders.push_back({"Image" + std::to_string(slot + 1), slot + 1, frame_pictures::jpeg(slot)});
  }
  for (auto _ : state) {
    const platform::DecodedPictures decoded(holders);
    benchmark::DoNotOptimize(decoded.entries().data());
  }
}
BENCHMARK(BM_DecodedPictures)->Unit(benchmark::kMillisecond)->Repetitions(9)->MinTime(0.1)->DisplayAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  bench::MedianKeeper medians;
  benchmark::RunSpecifiedBenchmarks(&medians);
  benchmark::Shutdown();

  std::printf("\nFigures:\n");
  bench::FigureFile figures;
  const double one = medians.median("BM_BusyIterations/1");
  const double thousand = medians.median("BM_BusyIterations/1000");
  if (one > 0) figures.add("busy_one_iteration_us", one * 1e6);
  if (thousand > 0) figures.add("busy_per_iteration_us", thousand / 1000 * 1e6);
  const double decode = medians.median("BM_DecodeAllPictures");
  if (decode > 0) figures.add("decode_all_pictures_ms", decode * 1e3);
  const double block = medians.median("BM_DecodedPictures");
  if (block > 0) figures.add("decoded_pictures_ms", block * 1e3);
  return medians.failed() ? 1 : 0;
}
