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

// A benchmark's time is its median over repetitions when there were several, else its one run's.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        m_Medians[run.run_name.str()] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        m_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double TimeOf(const std::string& name) const {
    if (auto it = m_Medians.find(name); it != m_Medians.end()) return it->second;
    auto it = m_Times.find(name);
    return it == m_Times.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> m_Times;
  std::map<std::string, double> m_Medians;
};

// The arguments with repeated, interleaved runs reported by their medians, unless the caller chose repetitions:
// for ratios between benchmarks whose memory behaviour makes single runs vary more than the ratio's margin.
class RepeatedArgs {
 public:
  RepeatedArgs(int argc, char** argv, int repetitions) {
    bool chosen = false;
    for (int i = 0; i < argc; ++i) {
      m_Args.emplace_back(argv[i]);
      chosen = chosen || m_Args.back().rfind("--benchmark_repetitions", 0) == 0;
    }
    if (!chosen && repetitions > 0) {
      m_Args.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
      m_Args.emplace_back("--benchmark_enable_random_interleaving=true");
      m_Args.emplace_back("--benchmark_report_aggregates_only=true");
    }
    for (std::string& a : m_Args) m_Pointers.push_back(a.data());
    m_Pointers.push_back(nullptr);
    m_Argc = static_cast<int>(m_Args.size());
  }
  int& argc() { return m_Argc; }
  char** argv() { return m_Pointers.data(); }

 private:
  std::vector<std::string> m_Args;
  std::vector<char*> m_Pointers;
  int m_Argc = 0;
};

// repetitions > 0: repeated, interleaved runs compared by their medians (RepeatedArgs).
inline int Main(int argc, char** argv, const std::vector<Target>& targets, int repetitions = 0) {
  RepeatedArgs args(argc, argv, repetitions);
  benchmark::Initialize(&args.argc(), args.argv());
  if (benchmark::ReportUnrecognizedArguments(args.argc(), args.argv())) return 1;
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
