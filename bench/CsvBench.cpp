// CSV reading against the plainest pass over the same bytes: read the file and cut it into lines.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "util/CSVLoader.h"

namespace {

// 8 MiB of records with quoted commas, doubled quotes, fields spanning lines and Chinese text; removed at exit.
struct SampleFile {
  // The process id in the name keeps simultaneous runs from overwriting or deleting each other's
  // file.
  SampleFile() : path(std::filesystem::temp_directory_path() / ("hunt_csv_bench_" + std::to_string(getpid()) + ".csv")) {
    std::string text = "id,name,note,place,weight\r\n";
    for (int i = 0; text.size() < 8u * 1024 * 1024; ++i) {
      const std::string n = std::to_string(i);
      // One record, but two lines to the plain splitter, because the note holds a bare line feed
      // inside its quotes.
      text += n + ",\"Wolf, grey " + n + "\",\"said \"\"howl\"\"\nat night\",北方森林第" + n + "区,12.5\r\n";
      text += n + ",鹿,plain note without quotes,南山,8\r\n";
    }
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // size is read.
    std::ofstream(path, std::ios::binary) << text;
  }
  ~SampleFile() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove(path, ignored);
  }
  std::filesystem::path path;
};

// Function statics, so the file is written once on first use and shared by both benchmarks,
// however often the library calls them.
const std::string& SamplePath() {
  static const SampleFile file;
  static const std::string path = file.path.string();
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(std::filesystem::file_size(path), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

void BM_PlainLineSplit(benchmark::State& state) {
  const std::string& path = SamplePath();
  const auto size = std::filesystem::file_size(path);
  for (auto _ : state) {
    const std::string text = ReadAll(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r' && text[i] != '\n') continue;
      lines.emplace_back(text, start, i - start);
      // A CRLF pair counts as one break: in "a\r\nb" the cut is at 1 and the next line starts at
      // 3, with no empty line between.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
    // Keeps a last line without a terminator; the sample ends in CRLF, so nothing is added here.
    if (start < text.size()) lines.emplace_back(text, start);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_PlainLineSplit)->Unit(benchmark::kMillisecond);

void BM_CsvLoaderReadFile(benchmark::State& state) {
  const std::string& path = SamplePath();
  const auto size = std::filesystem::file_size(path);
  for (auto _ : state) {
    // A fresh loader per pass, so its construction and destruction are timed too, like those of
    // the baseline's vector.
    HuntGame::CSVLoader loader;
    loader.ReadUTF8File(path);
    benchmark::DoNotOptimize(loader.GetRows());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_CsvLoaderReadFile)->Unit(benchmark::kMillisecond);

}  // namespace

// Both sides read the same bytes, so the throughput ratio is baseline time over loader time: 10 ms
// against 20 ms gives 0.50, just on target.
int main(int argc, char** argv) {
  // Throughput of the loader against the line split: at least half.
  return benchratio::Main(argc, argv, {{"BM_CsvLoaderReadFile", "BM_PlainLineSplit", 0.5, true}});
}
