// Big-number text of English and Chinese amounts, against snprintf("%.1f") of the same quotient plus the
// symbol. Target: at most 2x the baseline per call.
#include "BenchRatio.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "util/Digit.h"

namespace {

struct Amount {
  double value;
  const std::vector<HuntGame::Digit>* table;
  double quotient;  // what the baseline prints
  const std::string* symbol;
};

// Amounts spread evenly in magnitude over both tables' ranges, half of them negative.
std::vector<Amount> MakeAmounts() {
  std::vector<Amount> amounts;
  for (int i = 0; i < 256; ++i) {
    const auto* table = i % 2 == 0 ? &HuntGame::Digit::DIGITS_EN : &HuntGame::Digit::DIGITS_CN;
    const double value = (i % 4 < 2 ? 1.0 : -1.0) * std::pow(10.0, 2.0 + (i % 64) * 0.75) * 1.2345;
    std::size_t k = 0;
    while (k + 1 < table->size() && std::fabs(value) >= (*table)[k + 1].unit) ++k;
    amounts.push_back({value, table, value / (*table)[k].unit, &(*table)[k].symbol});
  }
  return amounts;
}

void BM_SnprintfBaseline(benchmark::State& state) {
  const auto amounts = MakeAmounts();
  for (auto _ : state) {
    for (const Amount& a : amounts) {
      char buf[64];
      const int n = std::snprintf(buf, sizeof buf, "%.1f", a.quotient);
      std::string text(buf, static_cast<std::size_t>(n));
      text += *a.symbol;
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(amounts.size()));
}
BENCHMARK(BM_SnprintfBaseline);

void BM_DigitFormat(benchmark::State& state) {
  const auto amounts = MakeAmounts();
  for (auto _ : state) {
    for (const Amount& a : amounts) {
      std::string text = HuntGame::Digit::Format(a.value, *a.table, 3);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(amounts.size()));
}
BENCHMARK(BM_DigitFormat);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv, {{"BM_DigitFormat", "BM_SnprintfBaseline", 2.0}});
}
