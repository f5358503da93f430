// The first start's unpack: a 2,000-file, 50 MB base zip (half random, half text) read from its file through
// ZipExtractor (without the flush) against `unzip -q -o` on the same archive and file system, in one run.
// Target: within 1.5x. A smoke run (--benchmark_min_time, as CTest passes) uses a tenth of the archive.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "ContentRelease.h"
#include "platform/framework/ZipExtractor.h"

namespace fs = std::filesystem;

namespace {

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Half the files random bytes, half text; files/2 folders of two each.
void WriteSource(const fs::path& root, int files, std::size_t bytesPerFile) {
  std::mt19937 random(7);
  const std::string words = "the deer walks past the hide at dawn while the hunter waits quietly\n";
  for (int i = 0; i < files; ++i) {
    const fs::path file = root / "Assets" / ("f" + std::to_string(i / 2)) / ("file" + std::to_string(i) + ".bin");
    fs::create_directories(file.parent_path());
    std::string bytes(bytesPerFile, '\0');
    if (i % 2 == 0)
      for (char& c : bytes) c = static_cast<char>(random());
    else
      for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = words[(k + i) % words.size()];
    std::ofstream(file, std::ios::binary) << bytes;
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool smoke = false;
  for (int i = 1; i < argc; ++i) smoke = smoke || std::string(argv[i]).starts_with("--benchmark_min_time");
  const int files = smoke ? 200 : 2000;
  const std::size_t perFile = 50u * 1024 * 1024 / 2000;

  const fs::path work = fs::temp_directory_path() / ("hunt-unpack-bench-" + std::to_string(::getpid()));
  fs::remove_all(work);
  WriteSource(work / "source", files, perFile);
  contentrelease::Options options;
  options.source = work / "source" / "Assets";
  options.under = "Assets";
  options.version = 1;
  options.baseZip = work / "jichu.zip";
  const contentrelease::Result built = contentrelease::ContentRelease::Build(options);
  if (!built.ok) {
    std::fprintf(stderr, "unpack: cannot build the archive: %s\n", built.error.c_str());
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  framework::ZipExtractor extractor;
  const bool opened = extractor.OpenFile(options.baseZip, work / "ours");
  if (opened) extractor.Step(framework::ZipExtractor::kUnbounded);
  const double ours = Milliseconds(std::chrono::steady_clock::now() - start);
  if (!opened || !extractor.result().ok) {
    std::fprintf(stderr, "unpack: ZipExtractor failed: %s\n", extractor.result().error.c_str());
    return 1;
  }

  if (std::system("command -v unzip >/dev/null 2>&1") != 0) {
    std::printf("unpack: ours %.1f ms, unzip skipped (not installed; scripts/setup-deps.sh installs it)\n", ours);
  } else {
    const std::string command = "unzip -q -o '" + options.baseZip.string() + "' -d '" + (work / "theirs").string() + "'";
    const auto before = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    const double theirs = Milliseconds(std::chrono::steady_clock::now() - before);
    if (rc != 0)
      std::printf("unpack: ours %.1f ms, unzip skipped (it failed with %d)\n", ours, rc);
    else
      std::printf("unpack: ours %.1f ms, unzip %.1f ms, ratio %.2fx (target 1.5x)\n", ours, theirs, ours / theirs);
  }
  fs::remove_all(work);
  return 0;
}
