#pragma once
// A benchmark main that also prints each measured benchmark's time as a ratio to a baseline run in the
// same process, so a target like "at most 2x" reads straight off the output.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

struct Target {
  std::string benchmark;
  std::string baseline;
  double maxRatio;  // informative: the run never fails on it
  bool higherIsBetter = false;  // for throughput counters
};

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        m_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double TimeOf(const std::string& name) const {
    auto it = m_Times.find(name);
    return it == m_Times.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> m_Times;
};

inline int Main(int argc, char** argv, const std::vector<Target>& targets) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const Target& t : targets) {
    const double a = reporter.TimeOf(t.benchmark);
    const double b = reporter.TimeOf(t.baseline);
    if (a <= 0 || b <= 0) continue;
    const double ratio = t.higherIsBetter ? b / a : a / b;
    std::printf("ratio %s / %s = %.2f (target %s %.2f)\n", t.benchmark.c_str(), t.baseline.c_str(), ratio,
                t.higherIsBetter ? ">=" : "<=", t.maxRatio);
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchratio
