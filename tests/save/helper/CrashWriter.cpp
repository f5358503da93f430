// Writes generation after generation of one key set into the save database and prints each generation
// once its flush has committed it. The crash test kills it at random moments, or, given a third
// argument n, once it prints "T": the writer then holds inside the transaction of the batch after n
// commits until it is killed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "save/LumPrefs.h"
#include "save/SaveCoreSqlite.h"

namespace {

int g_HoldAfter = -1;
int g_Transactions = 0;

// Writer thread, inside the batch's transaction: tells the parent and waits for its kill.
void HoldInsideTransaction() {
  if (g_HoldAfter < 0 || g_Transactions++ != g_HoldAfter) return;
  const char line[] = "T\n";
  if (::write(STDOUT_FILENO, line, sizeof line - 1) < 0) std::_Exit(3);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <folder> <keys> [hold after n commits]\n", argv[0]);
    return 2;
  }
  engine::Log::SetStderrThreshold(engine::ELogThreshold::Off);
  const std::filesystem::path dir = argv[1];
  const int keys = std::atoi(argv[2]);
  if (argc > 3) g_HoldAfter = std::atoi(argv[3]);
  HuntGame::SaveCoreSqlite::SetTransactionHook(&HoldInsideTransaction);
  engine::Engine engine(engine::EngineOptions{dir, dir, dir, 1});
  // Only flushes commit, so every commit holds one whole generation.
  HuntGame::SaveCoreSqlite::SetWriterPeriod(std::chrono::hours(1));
  HuntGame::LumPrefs::Init();
  int generation = HuntGame::LumPrefs::GetInt("k0", 0);
  for (;;) {
    ++generation;
    for (int k = 0; k < keys; ++k) {
      HuntGame::LumPrefs::SaveInt("k" + std::to_string(k), generation);
      HuntGame::LumPrefs::SaveString("s" + std::to_string(k), std::string(64, static_cast<char>('a' + generation % 26)));
    }
    if (HuntGame::SaveCoreSqlite::Flush()) {
      std::printf("%d\n", generation);
      std::fflush(stdout);
    }
  }
}
