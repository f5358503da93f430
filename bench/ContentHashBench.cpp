// The local check's work over the base content: read each file, SHA-256 it and compare with its list entry,
// against one `sha256sum` over the same paths; the page cache is warm for both. 2,000 files, 50 MB (a tenth
// in a smoke run). Prints MB/s and the ratio of the times. Target: within 1.2x.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/framework/Sha256.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  bool smoke = false;
  for (int i = 1; i < argc; ++i) smoke = smoke || std::string(argv[i]).starts_with("--benchmark_min_time");
  const int files = smoke ? 200 : 2000;
  const std::size_t perFile = 50u * 1024 * 1024 / 2000;

  const fs::path work = fs::temp_directory_path() / ("hunt-hash-bench-" + std::to_string(::getpid()));
  fs::remove_all(work);
  std::mt19937 random(11);
  std::vector<fs::path> paths;
  std::vector<std::string> expected;
  for (int i = 0; i < files; ++i) {
    const fs::path file = work / ("d" + std::to_string(i / 50)) / ("file" + std::to_string(i));
    fs::create_directories(file.parent_path());
    std::string bytes(perFile, '\0');
    for (char& c : bytes) c = i % 2 == 0 ? static_cast<char>(random()) : static_cast<char>('a' + (random() % 26));
    std::ofstream(file, std::ios::binary) << bytes;
    paths.push_back(file);
    expected.push_back(framework::Sha256::HexOf(bytes));
  }
  const double megabytes = static_cast<double>(perFile) * files / (1024.0 * 1024.0);

  auto check = [&] {
    int bad = 0;
    std::vector<std::uint8_t> digest;
    std::string error;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (!framework::Sha256::DigestFile("SHA256", paths[i], digest, error)) {
        ++bad;
        continue;
      }
      framework::Sha256::Digest d{};
      std::copy(digest.begin(), digest.end(), d.begin());
      bad += framework::Sha256::ToHex(d) != expected[i];
    }
    return bad;
  };
  check();  // warms the cache
  const auto start = std::chrono::steady_clock::now();
  const int bad = check();
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (bad != 0) {
    std::fprintf(stderr, "hash: %d files did not match\n", bad);
    return 1;
  }

  if (std::system("command -v sha256sum >/dev/null 2>&1") != 0) {
    std::printf("hash: ours %.0f MB/s, sha256sum skipped (not installed)\n", megabytes / ours);
  } else {
    std::string command = "sha256sum";
    for (const fs::path& p : paths) command += " '" + p.string() + "'";
    command += " >/dev/null";
    std::system(command.c_str());  // warm, as ours was
    const auto before = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    const double theirs = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    if (rc != 0)
      std::printf("hash: ours %.0f MB/s, sha256sum skipped (it failed with %d)\n", megabytes / ours, rc);
    else
      std::printf("hash: ours %.0f MB/s, sha256sum %.0f MB/s, ratio %.2fx (target 1.2x)\n", megabytes / ours,
                  megabytes / theirs, ours / theirs);
  }
  fs::remove_all(work);
  return 0;
}
