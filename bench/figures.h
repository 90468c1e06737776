#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Prints as the console reporter does, and keeps the median real time of
// every benchmark (in seconds) for the summary.
class MedianKeeper final : public benchmark::ConsoleReporter {
 public:
  MedianKeeper() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) failed_ = true;
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      medians_[name] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  // The median in seconds, or a negative number for a benchmark that did not run.
  double median(const std::string& name) const {
    const auto found = medians_.find(name);
    return found == medians_.end() ? -1.0 : found->second;
  }
  bool failed() const { return failed_; }

 private:
  std::map<std::string, double> medians_;
  bool failed_ = false;
};

// Appends "name value" lines to the file that the benchmark script reads.
class FigureFile {
 public:
  // The file that HELVIN_BENCH_FIGURES names; without it the figures are only printed.
  FigureFile() {
    const char* path = std::getenv("HELVIN_BENCH_FIGURES");
    if (path != nullptr) file_ = std::fopen(path, "a");
  }
  ~FigureFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  FigureFile(const FigureFile&) = delete;
  FigureFile& operator=(const FigureFile&) = delete;

  void add(const char* name, double value) {
    std::printf("  %-40s %.6g\n", name, value);
    if (file_ != nullptr) std::fprintf(file_, "%s %.9g\n", name, value);
  }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace bench
