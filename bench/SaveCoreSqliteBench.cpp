// The SQLite save store's hot paths: a queued write, reads with and without pending writes, and a
// 10,000-write batch committed through Flush against the same statement pairs in one raw transaction
// (same schema and pragmas). Target: the batch within 1.5x of raw.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "save/LumPrefs.h"
#include "save/SaveCoreSqlite.h"
#include "save/SqliteSaveSchema.h"

namespace {

using HuntGame::LumPrefs;
using HuntGame::SaveCoreSqlite;
using HuntGame::SqliteSaveSchema;

// The LumPrefs benchmarks each build a Store, which points an engine at an emptied folder and sets
// the writer period to an hour, so commits come from the benchmark's own Flush calls. Writes are
// queued through SaveInt and read back through GetInt. The raw benchmark skips Store and drives
// sqlite3 itself, taking its SQL and its value text from SqliteSaveSchema. The timer is paused
// around preparation, so the two batch figures cover the commit work alone.
constexpr int kBatch = 10000;

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kBatch; ++i) keys.push_back("key" + std::to_string(i));
  return keys;
}

// An engine over a fresh folder with the store initialised; batches land only on Flush.
struct Store {
  // Per process: a smoke run of another build may run beside this one.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hunt-bench-sqlite-" + std::to_string(::getpid()));
  std::unique_ptr<engine::Engine> engine;

  Store() {
    engine::Log::SetStderrThreshold(engine::ELogThreshold::Off);
    // A folder left by an earlier process with the same id would bring its old rows into this run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    // Set ahead of Init, so the store starts with the long period already in place.
    SaveCoreSqlite::SetWriterPeriod(std::chrono::hours(1));
    LumPrefs::Init();
  }
  // The store is shut down while the engine still exists, and the folder goes last. saveCore is
  // static, so without the reset it would outlive this Store and still be there when the next one
  // calls Init.
  ~Store() {
    LumPrefs::Shutdown();
    LumPrefs::saveCore.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_QueuedSaveInt(benchmark::State& state) {
  Store store;
  const auto keys = Keys();
  std::size_t i = 0;
  for (auto _ : state) {
    LumPrefs::SaveInt(keys[i], static_cast<int>(i));
    // After the last key the batch is committed off the clock. Only queuing is timed, and no more
    // than 10,000 writes are ever pending.
    if (++i == keys.size()) {
      state.PauseTiming();
      SaveCoreSqlite::Flush();
      i = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_QueuedSaveInt);

void BM_ReadEmptyOverlay(benchmark::State& state) {
  Store store;
  LumPrefs::SaveInt("key", 5);
  SaveCoreSqlite::Flush();
  LumPrefs::GetInt("key");  // drops the committed overlay entry
  for (auto _ : state) benchmark::DoNotOptimize(LumPrefs::GetInt("key"));
}
BENCHMARK(BM_ReadEmptyOverlay);

void BM_ReadWith10000Pending(benchmark::State& state) {
  Store store;
  const auto keys = Keys();
  // Nothing flushes after this, so the reads below run with the whole batch pending.
  for (int i = 0; i < kBatch; ++i) LumPrefs::SaveInt(keys[static_cast<std::size_t>(i)], i);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LumPrefs::GetInt(keys[i]));
    // 7919 shares no factor with 10,000, so the stride reaches every key before repeating one, in
    // scattered order: 0, 7919, 5838, 3757.
    i = (i + 7919) % keys.size();
  }
}
BENCHMARK(BM_ReadWith10000Pending);

void BM_Batch10000ViaFlush(benchmark::State& state) {
  Store store;
  const auto keys = Keys();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    // Adding the round changes every value each time: key0 gets 1, then 2. No round rewrites what
    // is already stored.
    for (int i = 0; i < kBatch; ++i) LumPrefs::SaveInt(keys[static_cast<std::size_t>(i)], i + round);
    state.ResumeTiming();
    SaveCoreSqlite::Flush();
  }
}
BENCHMARK(BM_Batch10000ViaFlush)->Unit(benchmark::kMillisecond);

void BM_Batch10000Raw(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("hunt-bench-sqlite-raw-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  sqlite3* db = nullptr;
  sqlite3_open_v2((dir / "raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db, SqliteSaveSchema::CreateTables().c_str(), nullptr, nullptr, nullptr);
  // Prepared once outside the loop, so parsing SQL is not part of the raw time.
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* update = nullptr;
  const std::string insertSql = SqliteSaveSchema::InsertSql("savesOfInt");
  const std::string updateSql = SqliteSaveSchema::UpdateSql("savesOfInt");
  sqlite3_prepare_v2(db, insertSql.c_str(), -1, &insert, nullptr);
  sqlite3_prepare_v2(db, updateSql.c_str(), -1, &update, nullptr);
  const auto keys = Keys();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    std::vector<std::string> values;
    for (int i = 0; i < kBatch; ++i) values.push_back(SqliteSaveSchema::IntText(i + round));
    state.ResumeTiming();
    // One transaction spans all 20,000 statement runs, so the round pays for a single commit.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kBatch; ++i) {
      for (sqlite3_stmt* stmt : {insert, update}) {
        const std::string& key = keys[static_cast<std::size_t>(i)];
        const std::string& value = values[static_cast<std::size_t>(i)];
        sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, "$name"), key.data(), static_cast<int>(key.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, "@value"), value.data(),
                          static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        // A stepped statement must be reset before it can be bound again for the next key.
        sqlite3_reset(stmt);
      }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  // Both statements are finalized before the close, since sqlite3_close_v2 keeps a connection
  // alive while statements remain.
  sqlite3_finalize(insert);
  sqlite3_finalize(update);
  sqlite3_close_v2(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Batch10000Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv, {{"BM_Batch10000ViaFlush", "BM_Batch10000Raw", 1.5}});
}
