#include "save/SaveCoreSqlite.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <limits>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "save/AtomicFile.h"
#include "save/SaveCoreCache.h"
#include "save/SqliteConnection.h"
#include "services/analytics/AnalyticsHub.h"
#include "util/NumberFormat.h"

namespace HuntGame {
namespace {

constexpr int kMainLockTries = 50;
constexpr int kWriterLockTries = 50;
constexpr auto kWriterLockPause = std::chrono::milliseconds(5);

struct PendingWrite {
  ESaveTable table;
  std::string key;
  std::string value;
  std::uint64_t seq;
};

// One open database with the statements prepared once for it.
struct OpenDatabase {
  std::filesystem::path path;
  SqliteConnection db;
  std::array<SqliteStatement, SqliteSaveSchema::kTableCount> select;
  std::array<SqliteStatement, SqliteSaveSchema::kTableCount> insert;
  std::array<SqliteStatement, SqliteSaveSchema::kTableCount> update;
  SqliteStatement begin;
  SqliteStatement commit;

  OpenDatabase(std::filesystem::path file, int busyTimeoutMs)
      : path(std::move(file)), db(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX) {
    db.ApplySavePragmas(busyTimeoutMs);
    // The tables must exist before their statements can be prepared.
    db.Exec(SqliteSaveSchema::CreateTables());
    for (std::size_t i = 0; i < SqliteSaveSchema::kTableCount; ++i) {
      const char* table = SqliteSaveSchema::kTableNames[i];
      select[i] = db.Prepare(SqliteSaveSchema::SelectSql(table));
      insert[i] = db.Prepare(SqliteSaveSchema::InsertSql(table));
      update[i] = db.Prepare(SqliteSaveSchema::UpdateSql(table));
    }
    begin = db.Prepare("BEGIN IMMEDIATE");
    commit = db.Prepare("COMMIT");
  }

  ~OpenDatabase() {
    // Statements go before the handle, so the close releases the file.
    for (auto* list : {&select, &insert, &update})
      for (auto& stmt : *list) stmt.Finalize();
    begin.Finalize();
    commit.Finalize();
    db.Close();
  }

  void RunBatch(const std::vector<PendingWrite>& batch) {
    begin.Run();
    begin.Reset();
    try {
      for (const PendingWrite& w : batch) {
        const auto t = static_cast<std::size_t>(w.table);
        for (SqliteStatement* stmt : {&insert[t], &update[t]}) {
          stmt->BindText("$name", w.key);
          stmt->BindText("@value", w.value);
          stmt->Run();
          stmt->Reset();
        }
      }
      commit.Run();
      commit.Reset();
    } catch (...) {
      for (auto* list : {&insert, &update})
        for (auto& stmt : *list) stmt.Reset();
      commit.Reset();
      if (sqlite3_get_autocommit(db.get()) == 0) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
};

struct OverlayEntry {
  std::uint64_t seq;
  std::string text;
};

struct Shared;
Shared& S();

// The background writer: one batch per period, or at once when a flush asks for it.
class Writer {
 public:
  Writer() : m_Thread([this] { Loop(); }) {}
  ~Writer() { Stop(); }

  void Stop() {
    {
      std::lock_guard lock(m_Mutex);
      m_Stop = true;
    }
    m_Cv.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
  }

  // True when the cycle that ran after this call committed everything it took.
  bool FlushAndWait() {
    std::unique_lock lock(m_Mutex);
    const std::uint64_t ticket = ++m_Requested;
    m_Cv.notify_all();
    m_Cv.wait(lock, [&] { return m_Served >= ticket || m_Stopped; });
    return m_Served >= ticket && m_LastOk;
  }

  // Only once the thread has ended.
  std::size_t RetryCount() const { return m_Retry.size(); }

 private:
  void Loop();
  bool RunCycle();

  std::mutex m_Mutex;
  std::condition_variable m_Cv;
  bool m_Stop = false;
  bool m_Stopped = false;
  std::uint64_t m_Requested = 0;
  std::uint64_t m_Served = 0;
  bool m_LastOk = true;
  // Writer thread only: a failed batch waits here for the next cycle, ahead of newer writes.
  std::vector<PendingWrite> m_Retry;
  std::uint64_t m_RetryGeneration = 0;
  bool m_FailedBefore = false;
  std::thread m_Thread;  // last: the thread starts once everything above exists
};

struct Shared {
  std::mutex connMutex;
  std::unique_ptr<OpenDatabase> open;  // guarded by connMutex
  std::atomic<bool> isOpen{false};     // changed on the main thread only

  std::mutex writeCmdMutex;
  std::deque<PendingWrite> writeCmd;     // guarded by writeCmdMutex
  std::deque<PendingWrite> lockFailCmd;  // main thread only
  std::atomic<bool> writeCmdExit{false};
  int lockFailCmdWarnLenCur = 8;
  static constexpr int lockFailCmdWarnLenMax = 4096;

  std::unique_ptr<Writer> writer;  // main thread

  // Main thread only: the last write of each (table, key) not yet known to be committed.
  std::unordered_map<std::string, OverlayEntry> overlay;
  std::size_t overlayPruneAt = 1024;
  std::uint64_t nextSeq = 1;
  std::atomic<std::uint64_t> committedSeq{0};
  // Bumped by ClearData and Init; a batch taken under an older value never lands.
  std::atomic<std::uint64_t> clearGeneration{0};

  std::atomic<long long> periodMs{1000};
  std::atomic<int> busyTimeoutMs{5000};
  bool exitHookRegistered = false;
};

Shared& S() {
  // Never destroyed: the writer may still run while static objects go away at exit.
  static Shared* shared = new Shared;
  return *shared;
}

void Writer::Loop() {
  for (;;) {
    std::uint64_t ticket = 0;
    {
      std::unique_lock lock(m_Mutex);
      m_Cv.wait_for(lock, std::chrono::milliseconds(S().periodMs.load()),
                    [&] { return m_Stop || m_Requested != m_Served; });
      if (m_Stop) break;
      ticket = m_Requested;
    }
    const bool ok = RunCycle();
    {
      std::lock_guard lock(m_Mutex);
      if (ticket > m_Served) {
        m_Served = ticket;
        m_LastOk = ok;
      }
    }
    m_Cv.notify_all();
    if (S().writeCmdExit.load()) break;
  }
  {
    std::lock_guard lock(m_Mutex);
    m_Stopped = true;
  }
  m_Cv.notify_all();
}

std::string DescribeBatch(const std::vector<PendingWrite>& batch) {
  std::string text;
  for (const PendingWrite& w : batch) {
    if (!text.empty()) text += "\n";
    text += "table=" + std::string(SqliteSaveSchema::TableName(w.table)) + ", name=" + w.key + ", val=" + w.value;
  }
  return text;
}

bool Writer::RunCycle() {
  Shared& s = S();
  std::unique_lock queue(s.writeCmdMutex, std::defer_lock);
  for (int tries = 1; !queue.try_lock(); ++tries) {
    if (tries >= kWriterLockTries) {
      engine::Debug::LogWarning("写值线程等待超过50次1");
      engine::Debug::LogWarning("写值线程等待超过50次2");
      return false;
    }
    std::this_thread::sleep_for(kWriterLockPause);
  }
  const std::uint64_t generation = s.clearGeneration.load();
  if (m_RetryGeneration != generation) m_Retry.clear();
  std::vector<PendingWrite> batch = std::move(m_Retry);
  m_Retry.clear();
  for (PendingWrite& w : s.writeCmd) batch.push_back(std::move(w));
  s.writeCmd.clear();
  queue.unlock();
  if (batch.empty()) return true;

  std::lock_guard conn(s.connMutex);
  if (s.clearGeneration.load() != generation) return true;
  if (!s.open) {
    m_Retry = std::move(batch);
    m_RetryGeneration = generation;
    return false;
  }
  try {
    s.open->RunBatch(batch);
  } catch (const std::exception& e) {
    if (!m_FailedBefore) engine::Debug::LogError(DescribeBatch(batch));
    engine::Debug::LogError(e.what());
    m_FailedBefore = true;
    m_Retry = std::move(batch);
    m_RetryGeneration = generation;
    return false;
  }
  m_FailedBefore = false;
  s.committedSeq.store(batch.back().seq, std::memory_order_release);
  return true;
}

std::string OverlayKey(ESaveTable table, const std::string& key) {
  std::string k(1, static_cast<char>('0' + static_cast<int>(table)));
  k += key;
  return k;
}

void PruneOverlay(Shared& s) {
  if (s.overlay.size() < s.overlayPruneAt) return;
  const std::uint64_t committed = s.committedSeq.load(std::memory_order_acquire);
  std::erase_if(s.overlay, [committed](const auto& entry) { return entry.second.seq <= committed; });
  s.overlayPruneAt = std::max<std::size_t>(1024, s.overlay.size() * 2);
}

void StopWriterAtExit() {
  Shared& s = S();
  if (s.writer) s.writer->Stop();
}

std::filesystem::path PersistentFile(const std::string& name) {
  return std::filesystem::path(engine::Application::persistentDataPath()) / name;
}

void OpenShared(const std::filesystem::path& path) {
  Shared& s = S();
  auto db = std::make_unique<OpenDatabase>(path, s.busyTimeoutMs.load());
  std::lock_guard conn(s.connMutex);
  s.open = std::move(db);
  s.isOpen = true;
}

void CloseShared() {
  Shared& s = S();
  std::unique_ptr<OpenDatabase> closing;
  {
    std::lock_guard conn(s.connMutex);
    closing = std::move(s.open);
    s.isOpen = false;
  }
}

void MoveLockFailIntoQueue(Shared& s) {
  std::lock_guard queue(s.writeCmdMutex);
  for (PendingWrite& w : s.lockFailCmd) s.writeCmd.push_back(std::move(w));
  s.lockFailCmd.clear();
}

void DropQueues(Shared& s) {
  ++s.clearGeneration;
  {
    std::lock_guard queue(s.writeCmdMutex);
    s.writeCmd.clear();
  }
  s.lockFailCmd.clear();
  s.overlay.clear();
  s.overlayPruneAt = 1024;
}

[[noreturn]] void ThrowClosed() { throw SaveError(ESaveErrorKind::Sqlite, "the save database is closed"); }

// Conversions that answer an overlay text exactly as the column it will land in would.
bool ParseIntegerText(const std::string& text, std::int64_t& out) { return NumberFormat::ParseInt64(text, out); }

// SQLite's own text-to-real conversion is not always the nearest double, so pending reals are converted
// by SQLite too, on a private in-memory connection of the main thread.
double ParseRealText(const std::string& text) {
  static SqliteConnection memory(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
  static SqliteStatement cast = memory.Prepare("select cast(?1 as real)");
  sqlite3_bind_text(cast.get(), 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  double value = 0;
  if (sqlite3_step(cast.get()) == SQLITE_ROW) value = sqlite3_column_double(cast.get(), 0);
  sqlite3_reset(cast.get());
  sqlite3_clear_bindings(cast.get());
  return value;
}

std::int32_t NarrowInt(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw SaveError(ESaveErrorKind::Overflow, "stored value " + std::to_string(value) + " is outside 32 bits");
  return static_cast<std::int32_t>(value);
}

}  // namespace

SaveCoreSqlite::SaveCoreSqlite() = default;

std::filesystem::path SaveCoreSqlite::savefilePath() const { return PersistentFile(savefileName); }

bool SaveCoreSqlite::IsOpen() { return S().isOpen.load(); }

void SaveCoreSqlite::Init(const std::string& name, const std::optional<std::string>&) {
  Shared& s = S();
  if (s.writer) {
    // Writes made for the old file land in it before it is left.
    if (s.isOpen) Flush();
    engine::Debug::LogWarning("强制结束旧的写入线程");
    s.writer->Stop();
    s.writer.reset();
  }
  DropQueues(s);
  s.writeCmdExit = false;

  SwitchTo(name);
  s.writer = std::make_unique<Writer>();
  if (!s.exitHookRegistered) {
    s.exitHookRegistered = true;
    std::atexit(StopWriterAtExit);
  }

  std::lock_guard conn(s.connMutex);
  s.open->db.Exec(SqliteSaveSchema::CreateTables());
  if (doClear) {
    engine::Debug::LogError("清除存档");
    engine::Debug::LogWarning(SqliteSaveSchema::DropTables());
    s.open->db.Exec(SqliteSaveSchema::DropTables());
    s.open->db.Exec(SqliteSaveSchema::CreateTables());
  }
}

void SaveCoreSqlite::SwitchTo(const std::string& name) {
  Shared& s = S();
  const std::filesystem::path target = PersistentFile(name);
  if (!s.isOpen) {
    savefileName = name;
    OpenShared(target);
    return;
  }
  std::filesystem::path old;
  {
    std::lock_guard conn(s.connMutex);
    old = s.open->path;
  }
  CloseShared();
  std::error_code ec;
  if (std::filesystem::exists(old, ec) && !std::filesystem::equivalent(old, target, ec))
    AtomicFile::Copy(old, target);
  savefileName = name;
  OpenShared(target);
}

bool SaveCoreSqlite::Flush() {
  Shared& s = S();
  if (!s.writer) return true;
  if (!s.isOpen) return s.lockFailCmd.empty();
  MoveLockFailIntoQueue(s);
  return s.writer->FlushAndWait();
}

void SaveCoreSqlite::FlushForQuit() {
  Shared& s = S();
  Flush();
  if (s.isOpen) return;
  std::size_t waiting = s.lockFailCmd.size();
  {
    std::lock_guard queue(s.writeCmdMutex);
    waiting += s.writeCmd.size();
    s.writeCmd.clear();
  }
  s.lockFailCmd.clear();
  if (waiting > 0) engine::Debug::LogWarning("数据库已关闭, 丢弃未写入的值, 数量: " + std::to_string(waiting));
}

void SaveCoreSqlite::Shutdown() {
  Shared& s = S();
  FlushForQuit();
  if (s.writer) {
    s.writer->Stop();
    const std::size_t lost = s.writer->RetryCount() + s.writeCmd.size() + s.lockFailCmd.size();
    if (lost > 0) engine::Debug::LogError("写入失败, 丢弃未写入的值, 数量: " + std::to_string(lost));
    s.writer.reset();
  }
  CloseShared();
  DropQueues(s);
}

SaveBytes SaveCoreSqlite::GetSaveDataRaw() {
  Shared& s = S();
  if (s.isOpen) Flush();
  std::lock_guard conn(s.connMutex);
  return AtomicFile::ReadAll(s.open ? s.open->path : savefilePath());
}

void SaveCoreSqlite::CloseAndDispose(SaveCloseCallback disposed) {
  if (S().isOpen) Flush();
  CloseShared();
  if (disposed) disposed();
}

void SaveCoreSqlite::ReOpenM2AndUnblockSave() {
  Shared& s = S();
  CloseShared();
  OpenShared(savefilePath());
  MoveLockFailIntoQueue(s);
}

void SaveCoreSqlite::ClearData() {
  Shared& s = S();
  DropQueues(s);
  if (!s.isOpen) ThrowClosed();
  std::lock_guard conn(s.connMutex);
  engine::Debug::LogError("清除存档");
  engine::Debug::LogWarning(SqliteSaveSchema::DropTables());
  s.open->db.Exec(SqliteSaveSchema::DropTables());
  s.open->db.Exec(SqliteSaveSchema::CreateTables());
}

std::shared_ptr<SaveCoreCache> SaveCoreSqlite::ConvertToCacheFormat() {
  if (!S().isOpen) ThrowClosed();
  auto cache = std::make_shared<SaveCoreCache>();
  cache->Init("", std::nullopt);
  return cache;
}

void SaveCoreSqlite::SaveValue(const std::string& key, std::string valueText, ESaveTable table) {
  Shared& s = S();
  const std::uint64_t seq = s.nextSeq++;
  s.overlay.insert_or_assign(OverlayKey(table, key), OverlayEntry{seq, valueText});
  PruneOverlay(s);
  PendingWrite write{table, key, std::move(valueText), seq};
  if (!s.isOpen) {
    engine::Debug::LogError("临时存储, 数据库还未开启, 临时加入失败表");
    s.lockFailCmd.push_back(std::move(write));
    return;
  }
  for (int tries = 0; tries < kMainLockTries; ++tries) {
    if (s.writeCmdMutex.try_lock()) {
      std::lock_guard queue(s.writeCmdMutex, std::adopt_lock);
      for (PendingWrite& w : s.lockFailCmd) s.writeCmd.push_back(std::move(w));
      s.lockFailCmd.clear();
      s.writeCmd.push_back(std::move(write));
      return;
    }
  }
  s.lockFailCmd.push_back(std::move(write));
  const auto length = static_cast<int>(s.lockFailCmd.size());
  if (length >= s.lockFailCmdWarnLenCur && s.lockFailCmdWarnLenCur < Shared::lockFailCmdWarnLenMax) {
    engine::Debug::LogWarning("写入锁失败, 累计队列长度: " + std::to_string(length));
    s.lockFailCmdWarnLenCur *= 2;
  }
}

template <class T, class Convert>
T SaveCoreSqlite::GetSavedValue(const std::string& key, T defaultValue, ESaveTable table, Convert convert) {
  Shared& s = S();
  if (!s.isOpen) {
    engine::Debug::LogError("数据库已经关闭, 将返回默认值");
    return defaultValue;
  }
  auto it = s.overlay.find(OverlayKey(table, key));
  if (it != s.overlay.end()) {
    if (it->second.seq > s.committedSeq.load(std::memory_order_acquire)) return convert(&it->second.text, nullptr);
    s.overlay.erase(it);
  }
  std::lock_guard conn(s.connMutex);
  SqliteStatement& stmt = s.open->select[static_cast<std::size_t>(table)];
  T result = defaultValue;
  try {
    stmt.BindText("$name", key);
    if (stmt.Step() == SQLITE_ROW && stmt.ColumnType(1) != SQLITE_NULL) result = convert(nullptr, &stmt);
  } catch (...) {
    stmt.Reset();
    throw;
  }
  stmt.Reset();
  return result;
}

void SaveCoreSqlite::SaveInt(const std::string& key, std::int32_t value) {
  SaveValue(key, SqliteSaveSchema::IntText(value), ESaveTable::Int);
}

void SaveCoreSqlite::SaveFloat(const std::string& key, float value) {
  const char* refused = value == -std::numeric_limits<float>::infinity()  ? "floatIsNegativeInfinity"
                        : value == std::numeric_limits<float>::infinity() ? "floatIsPositiveInfinity"
                        : std::isnan(value)                               ? "floatIsNAN"
                                                                          : nullptr;
  if (refused != nullptr) {
    AnalyticsHub::LogEvent("SqliteError", key, refused);
    return;
  }
  SaveValue(key, SqliteSaveSchema::FloatText(value), ESaveTable::Float);
}

void SaveCoreSqlite::SaveDouble(const std::string& key, double value) {
  const char* refused = value == -std::numeric_limits<double>::infinity()  ? "doubleIsNegativeInfinity"
                        : value == std::numeric_limits<double>::infinity() ? "doubleIsPositiveInfinity"
                        : std::isnan(value)                                ? "doubleIsNAN"
                                                                           : nullptr;
  if (refused != nullptr) {
    AnalyticsHub::LogEvent("SqliteError", key, refused);
    return;
  }
  SaveValue(key, SqliteSaveSchema::DoubleText(value), ESaveTable::Double);
}

void SaveCoreSqlite::SaveLong(const std::string& key, std::int64_t value) {
  SaveValue(key, SqliteSaveSchema::LongText(value), ESaveTable::Long);
}

void SaveCoreSqlite::SaveString(const std::string& key, const std::optional<std::string>& value) {
  SaveValue(key, value.value_or(""), ESaveTable::String);
}

std::int32_t SaveCoreSqlite::GetInt(const std::string& key, std::int32_t defaultValue) {
  return GetSavedValue(key, defaultValue, ESaveTable::Int, [](const std::string* text, SqliteStatement* row) {
    std::int64_t value = 0;
    if (text != nullptr) ParseIntegerText(*text, value);
    else value = row->ColumnInt64(1);
    return NarrowInt(value);
  });
}

float SaveCoreSqlite::GetFloat(const std::string& key, float defaultValue) {
  return GetSavedValue(key, defaultValue, ESaveTable::Float, [](const std::string* text, SqliteStatement* row) {
    return static_cast<float>(text != nullptr ? ParseRealText(*text) : row->ColumnDouble(1));
  });
}

double SaveCoreSqlite::GetDouble(const std::string& key, double defaultValue) {
  return GetSavedValue(key, defaultValue, ESaveTable::Double, [](const std::string* text, SqliteStatement* row) {
    return text != nullptr ? ParseRealText(*text) : row->ColumnDouble(1);
  });
}

std::int64_t SaveCoreSqlite::GetLong(const std::string& key, std::int64_t defaultValue) {
  return GetSavedValue(key, defaultValue, ESaveTable::Long, [](const std::string* text, SqliteStatement* row) {
    std::int64_t value = 0;
    if (text != nullptr) ParseIntegerText(*text, value);
    else value = row->ColumnInt64(1);
    return value;
  });
}

std::optional<std::string> SaveCoreSqlite::GetString(const std::string& key,
                                                     const std::optional<std::string>& defaultValue) {
  return GetSavedValue(key, defaultValue, ESaveTable::String,
                       [](const std::string* text, SqliteStatement* row) -> std::optional<std::string> {
                         return text != nullptr ? *text : row->ColumnText(1);
                       });
}

void SaveCoreSqlite::SetWriterPeriod(std::chrono::milliseconds period) { S().periodMs = period.count(); }

void SaveCoreSqlite::SetBusyTimeout(std::chrono::milliseconds timeout) {
  Shared& s = S();
  s.busyTimeoutMs = static_cast<int>(timeout.count());
  std::lock_guard conn(s.connMutex);
  if (s.open) sqlite3_busy_timeout(s.open->db.get(), s.busyTimeoutMs.load());
}

std::unique_lock<std::mutex> SaveCoreSqlite::HoldQueueLock() { return std::unique_lock(S().writeCmdMutex); }

void SaveCoreSqlite::ResetLockFailWarnings() { S().lockFailCmdWarnLenCur = 8; }

std::size_t SaveCoreSqlite::LockFailCount() { return S().lockFailCmd.size(); }

}  // namespace HuntGame
