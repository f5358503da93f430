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
#include "platform/engine/SetAside.h"
#include "save/AtomicFile.h"
#include "save/SaveCoreCache.h"
#include "save/SaveImageCheck.h"
#include "save/SaveSettings.h"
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

// Failures that may pass by themselves (a lock, the disk), or that concern the whole file rather than
// one write (it went read-only, was moved or is damaged): the whole batch is tried again later.
bool RetriedWhole(int code) {
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_NOMEM:  // a phone short of memory must not cost the writes
      return true;
    default:
      return false;
  }
}

// Anything that is not SQLite's own error (an allocation) counts as transient.
int CodeOf(const std::exception& e) {
  const auto* save = dynamic_cast<const SaveError*>(&e);
  return save != nullptr ? save->sqliteCode() : SQLITE_NOMEM;
}

// A file that is not ours to use as it is: set aside at Init.
class DamagedFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool IsDamageCode(int code) { return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT; }

std::atomic<bool>& AbortBusyWait() {
  static std::atomic<bool> abort{false};
  return abort;
}

// The connection's busy wait: like sqlite3_busy_timeout, but a stopping writer can cut it short and a
// read can give it what is left of its own budget.
struct BusyWait {
  int timeoutMs = 5000;
  std::chrono::steady_clock::time_point start;

  static int Handler(void* self, int count) {
    auto* wait = static_cast<BusyWait*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) wait->start = now;
    if (AbortBusyWait().load()) return 0;
    const auto left = std::chrono::milliseconds(wait->timeoutMs) - (now - wait->start);
    if (left <= std::chrono::milliseconds(0)) return 0;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(2)));
    return 1;
  }
};

std::atomic<void (*)()>& TransactionHook() {
  static std::atomic<void (*)()> hook{nullptr};
  return hook;
}

// One open database with the statements prepared once for it.
struct OpenDatabase {
  std::filesystem::path path;
  SqliteConnection db;
  BusyWait busy;
  std::array<SqliteStatement, SqliteSaveSchema::kTableCount> select;
  std::array<SqliteStatement, SqliteSaveSchema::kTableCount> insert;
  std::array<SqliteStatement, SqliteSaveSchema::kTableCount> update;
  SqliteStatement begin;
  SqliteStatement commit;

  // `check`: the file is checked as at start, and DamagedFile thrown when it is not whole or not ours.
  OpenDatabase(std::filesystem::path file, int busyTimeoutMs, bool check)
      : path(std::move(file)), db(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX) {
    busy.timeoutMs = busyTimeoutMs;
    db.ApplySavePragmas(busyTimeoutMs);
    sqlite3_busy_handler(db.get(), &BusyWait::Handler, &busy);
    if (check) {
      // integrity_check, not quick_check: only it compares the key indexes with the rows, and a wrong
      // index sends a write to another key's row.
      const std::string result = SaveImageCheck::RunCheck(db);
      if (result != "ok") throw DamagedFile("integrity check failed: " + result.substr(0, 200));
      // Checked before the create script runs, so a file set aside is kept as it was found.
      if (db.QueryText("select count(*) from sqlite_schema") != "0") {
        const std::string problem = SaveImageCheck::SchemaProblem(db);
        if (!problem.empty()) throw DamagedFile(problem);
      }
    }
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

  void SetBusyTimeout(int ms) { busy.timeoutMs = ms; }

  void RunWrite(const PendingWrite& w) {
    const auto t = static_cast<std::size_t>(w.table);
    for (SqliteStatement* stmt : {&insert[t], &update[t]}) {
      stmt->BindText("$name", w.key);
      stmt->BindText("@value", w.value);
      stmt->Run();
      stmt->Reset();
    }
  }

  // Every failed step or COMMIT ends here, so the next try starts outside any transaction.
  void ResetAndRollBack() {
    for (auto* list : {&insert, &update})
      for (auto& stmt : *list) stmt.Reset();
    begin.Reset();
    commit.Reset();
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }

  static void InTransaction() {
    if (void (*hook)() = TransactionHook().load()) hook();
  }

  // One transaction for the batch. A transient failure rolls back and throws (the batch is tried again
  // whole); any other failure rolls back and replays the writes one at a time in one transaction,
  // leaving out only those that fail. Answers the left-out writes with their errors.
  std::vector<std::pair<std::size_t, std::string>> RunBatch(const std::vector<PendingWrite>& batch) {
    try {
      begin.Run();
      begin.Reset();
      for (const PendingWrite& w : batch) RunWrite(w);
      InTransaction();
      commit.Run();
      commit.Reset();
      return {};
    } catch (const std::exception& e) {
      ResetAndRollBack();
      if (RetriedWhole(CodeOf(e))) throw;
    }
    std::vector<std::pair<std::size_t, std::string>> dropped;
    try {
      begin.Run();
      begin.Reset();
      for (std::size_t i = 0; i < batch.size(); ++i) {
        db.Exec("SAVEPOINT one_write");
        try {
          RunWrite(batch[i]);
        } catch (const std::exception& e) {
          if (RetriedWhole(CodeOf(e))) throw;
          for (auto* list : {&insert, &update})
            for (auto& stmt : *list) stmt.Reset();
          db.Exec("ROLLBACK TO one_write");
          dropped.emplace_back(i, e.what());
        }
        db.Exec("RELEASE one_write");
      }
      InTransaction();
      commit.Run();
      commit.Reset();
    } catch (...) {
      ResetAndRollBack();
      throw;
    }
    return dropped;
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

  // A batch waiting for a lock gives up at once and is kept (RetryCount, TakeRetry).
  void Stop() {
    {
      std::lock_guard lock(m_Mutex);
      m_Stop = true;
    }
    m_Cv.notify_all();
    if (m_Thread.joinable()) {
      AbortBusyWait() = true;
      m_Thread.join();
      AbortBusyWait() = false;
    }
  }

  // True when the cycle that ran after this call committed everything it took. With a limit, gives up
  // waiting after it (false); the cycle still runs and the writer keeps what it could not commit.
  bool FlushAndWait(std::optional<std::chrono::milliseconds> limit = std::nullopt) {
    std::unique_lock lock(m_Mutex);
    const std::uint64_t ticket = ++m_Requested;
    m_Cv.notify_all();
    auto served = [&] { return m_Served >= ticket || m_Stopped; };
    if (limit) m_Cv.wait_for(lock, *limit, served);
    else m_Cv.wait(lock, served);
    return m_Served >= ticket && m_LastOk;
  }

  // Only once the thread has ended.
  std::size_t RetryCount() const { return m_Retry.size(); }
  std::vector<PendingWrite> TakeRetry(std::uint64_t generation) {
    std::vector<PendingWrite> retry = std::move(m_Retry);
    m_Retry.clear();
    if (m_RetryGeneration != generation) retry.clear();
    return retry;
  }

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
  // A main-thread read waits for a running batch only as long as its own busy time-out (TryLockUntil).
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
  // Main thread: a downloaded file was moved into place; it is opened only by the next start.
  bool replacedUntilRestart = false;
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
    for (const auto& [index, error] : s.open->RunBatch(batch)) {
      // Names the write, never its value: a string may be what made it fail.
      const PendingWrite& w = batch[index];
      engine::Debug::LogError("写入失败, 丢弃该值: table=" + std::string(SqliteSaveSchema::TableName(w.table)) +
                              ", name=" + w.key + ": " + error);
    }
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

// What could still be read of a damaged file: per table the rows whose value has the table's type,
// the count of rows read but refused, and the error that ended a scan early.
struct Salvage {
  struct Row {
    std::string name;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
  };
  bool opened = false;
  std::array<std::vector<Row>, SqliteSaveSchema::kTableCount> rows;
  std::array<std::size_t, SqliteSaveSchema::kTableCount> refused{};
  std::array<std::string, SqliteSaveSchema::kTableCount> stopped;
};

bool TakeRow(ESaveTable table, SqliteStatement& rows, Salvage::Row& row) {
  if (rows.ColumnType(0) != SQLITE_TEXT) return false;
  row.name = rows.ColumnText(0);
  const int type = rows.ColumnType(1);
  switch (table) {
    case ESaveTable::Int:
    case ESaveTable::Long:
      if (type != SQLITE_INTEGER) return false;
      row.integer = rows.ColumnInt64(1);
      return table == ESaveTable::Long || (row.integer >= std::numeric_limits<std::int32_t>::min() &&
                                           row.integer <= std::numeric_limits<std::int32_t>::max());
    case ESaveTable::Float:
    case ESaveTable::Double:
      if (type != SQLITE_FLOAT) return false;
      row.real = rows.ColumnDouble(1);
      return true;
    case ESaveTable::String:
      if (type != SQLITE_TEXT) return false;
      row.text = rows.ColumnText(1);
      return true;
  }
  return false;
}

Salvage SalvageRows(const std::filesystem::path& path) {
  Salvage out;
  try {
    SqliteConnection db(path.string(), SQLITE_OPEN_READONLY);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    for (std::size_t i = 0; i < SqliteSaveSchema::kTableCount; ++i) {
      const std::string table = SqliteSaveSchema::kTableNames[i];
      SqliteStatement kind = db.Prepare("select type from sqlite_schema where name = ?1");
      kind.BindText("?1", table);
      const bool isTable = kind.Step() == SQLITE_ROW && kind.ColumnText(0) == "table";
      out.opened = true;
      // Only real tables: a view of that name could run anything.
      if (!isTable) continue;
      try {
        SqliteStatement rows = db.Prepare("select name, value from \"" + table + "\"");
        while (rows.Step() == SQLITE_ROW) {
          Salvage::Row row;
          if (TakeRow(static_cast<ESaveTable>(i), rows, row)) out.rows[i].push_back(std::move(row));
          else ++out.refused[i];
        }
      } catch (const SaveError& e) {
        out.stopped[i] = e.what();
      }
    }
  } catch (const SaveError&) {
    // Not even the schema could be read: nothing to carry over.
  }
  return out;
}

std::string CopySalvage(OpenDatabase& fresh, const Salvage& salvage) {
  std::string counts;
  fresh.db.Exec("BEGIN IMMEDIATE");
  try {
    for (std::size_t i = 0; i < SqliteSaveSchema::kTableCount; ++i) {
      const auto table = static_cast<ESaveTable>(i);
      SqliteStatement insert = fresh.db.Prepare("insert or ignore into \"" + std::string(SqliteSaveSchema::kTableNames[i]) +
                                                "\"(name, value) values ($name, @value)");
      std::size_t kept = 0;
      for (const Salvage::Row& row : salvage.rows[i]) {
        insert.BindText("$name", row.name);
        if (table == ESaveTable::Int || table == ESaveTable::Long) insert.BindInt64("@value", row.integer);
        else if (table == ESaveTable::String) insert.BindText("@value", row.text);
        else insert.BindDouble("@value", row.real);
        insert.Run();
        kept += static_cast<std::size_t>(sqlite3_changes(fresh.db.get()));
        insert.Reset();
      }
      const std::size_t lost = salvage.refused[i] + (salvage.rows[i].size() - kept);
      if (!counts.empty()) counts += "; ";
      counts += std::string(SqliteSaveSchema::kTableNames[i]) + " kept " + std::to_string(kept) + " lost " +
                std::to_string(lost);
      if (!salvage.stopped[i].empty()) counts += " (reading stopped: " + salvage.stopped[i] + ")";
    }
    fresh.db.Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(fresh.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return counts;
}

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
  path += suffix;
  return path;
}

// The damaged file is kept as ".bad" (three newest copies), what can be read of it is carried into a
// fresh file at its place, and the game saves again.
std::unique_ptr<OpenDatabase> ReplaceDamaged(const std::filesystem::path& path, const std::string& reason, int busyMs) {
  const Salvage salvage = SalvageRows(path);
  if (const std::string failure = engine::SetAsideDamaged(path); !failure.empty())
    throw SaveError(ESaveErrorKind::Io, "save database damaged (" + reason + ") and not set aside: " + failure);
  // A journal left beside it belongs to the damaged file and must never be played into the fresh one.
  std::error_code ec;
  const std::filesystem::path journal = WithSuffix(path, "-journal");
  if (std::filesystem::exists(journal, ec)) {
    std::filesystem::rename(journal, WithSuffix(path, ".bad-journal"), ec);
    if (ec) std::filesystem::remove(journal, ec);
  }
  engine::Debug::LogError("save database damaged, set aside as " + WithSuffix(path, ".bad").filename().string() + ": " +
                          reason);
  auto fresh = std::make_unique<OpenDatabase>(path, busyMs, false);
  if (salvage.opened) engine::Debug::LogWarning("save database carried over: " + CopySalvage(*fresh, salvage));
  return fresh;
}

// `atStart`: the file is checked, and a damaged one is set aside for a fresh one (Init).
void OpenShared(const std::filesystem::path& path, bool atStart = false) {
  Shared& s = S();
  const int busyMs = s.busyTimeoutMs.load();
  std::unique_ptr<OpenDatabase> db;
  try {
    db = std::make_unique<OpenDatabase>(path, busyMs, atStart);
  } catch (const DamagedFile& e) {
    db = ReplaceDamaged(path, e.what(), busyMs);
  } catch (const SaveError& e) {
    if (!atStart || !IsDamageCode(e.sqliteCode())) throw;
    db = ReplaceDamaged(path, e.what(), busyMs);
  }
  std::lock_guard conn(s.connMutex);
  s.open = std::move(db);
  s.isOpen = true;
}

// Writes still waiting anywhere (the old writer's kept batch, both queues), oldest first. The writer
// must have ended.
std::vector<PendingWrite> TakeAllPending(Shared& s, Writer& writer) {
  std::vector<PendingWrite> all = writer.TakeRetry(s.clearGeneration.load());
  {
    std::lock_guard queue(s.writeCmdMutex);
    for (PendingWrite& w : s.writeCmd) all.push_back(std::move(w));
    s.writeCmd.clear();
  }
  for (PendingWrite& w : s.lockFailCmd) all.push_back(std::move(w));
  s.lockFailCmd.clear();
  std::stable_sort(all.begin(), all.end(), [](const PendingWrite& a, const PendingWrite& b) { return a.seq < b.seq; });
  return all;
}

void LogClosedDrop(std::size_t count) {
  if (count > 0) engine::Debug::LogWarning("数据库已关闭, 丢弃未写入的值, 数量: " + std::to_string(count));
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

// Polls rather than std::timed_mutex: its timed lock is a call ThreadSanitizer cannot follow, and the
// wait is rare and short-lived.
bool TryLockUntil(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline) {
  while (!lock.try_lock()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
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
  std::vector<PendingWrite> carried;
  if (s.writer) {
    const bool wasOpen = s.isOpen;
    // Writes made for the old file land in it before it is left, as far as a pause flush would wait.
    if (wasOpen) Flush(std::chrono::milliseconds(SaveSettings::Current().PauseFlushWaitMs));
    engine::Debug::LogWarning("强制结束旧的写入线程");
    s.writer->Stop();
    carried = TakeAllPending(s, *s.writer);
    s.writer.reset();
    // While closed the file may have been replaced (a download): what was queued for it is dropped.
    if (!wasOpen) {
      LogClosedDrop(carried.size());
      carried.clear();
    }
  }
  DropQueues(s);
  s.writeCmdExit = false;
  s.replacedUntilRestart = false;
  // What the old writer could not write waits for the new one, and reads still answer it.
  if (!doClear) {
    for (PendingWrite& w : carried) {
      s.overlay.insert_or_assign(OverlayKey(w.table, w.key), OverlayEntry{w.seq, w.value});
      s.lockFailCmd.push_back(std::move(w));
    }
  }

  SwitchTo(name);
  s.writer = std::make_unique<Writer>();
  MoveLockFailIntoQueue(s);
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
    OpenShared(target, true);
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
  OpenShared(target, true);
}

bool SaveCoreSqlite::Flush() { return Flush(std::nullopt); }

bool SaveCoreSqlite::Flush(std::optional<std::chrono::milliseconds> maxWait) {
  Shared& s = S();
  if (!s.writer) return true;
  if (!s.isOpen) return s.lockFailCmd.empty();
  MoveLockFailIntoQueue(s);
  return s.writer->FlushAndWait(maxWait);
}

bool SaveCoreSqlite::FlushForPause() {
  return Flush(std::chrono::milliseconds(SaveSettings::Current().PauseFlushWaitMs));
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
  LogClosedDrop(waiting);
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
  s.replacedUntilRestart = false;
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
  if (s.replacedUntilRestart) {
    // The file in place is the downloaded one: nothing of this session may land in it.
    engine::Debug::LogError("存档已被下载的文件替换, 重启前不再打开");
    return;
  }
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
  // One busy time-out in all, whether the writer spends it holding the connection or the read its own.
  const int budgetMs = s.busyTimeoutMs.load();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
  std::unique_lock conn(s.connMutex, std::defer_lock);
  if (!TryLockUntil(conn, deadline))
    throw SaveError(ESaveErrorKind::Sqlite, "read: database is locked (the writer held it past the busy time-out)",
                    SQLITE_BUSY);
  if (!s.open) ThrowClosed();
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  s.open->SetBusyTimeout(static_cast<int>(std::max<std::int64_t>(0, left.count())));
  SqliteStatement& stmt = s.open->select[static_cast<std::size_t>(table)];
  T result = defaultValue;
  try {
    stmt.BindText("$name", key);
    if (stmt.Step() == SQLITE_ROW && stmt.ColumnType(1) != SQLITE_NULL) result = convert(nullptr, &stmt);
  } catch (...) {
    stmt.Reset();
    s.open->SetBusyTimeout(budgetMs);
    throw;
  }
  stmt.Reset();
  s.open->SetBusyTimeout(budgetMs);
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

void SaveCoreSqlite::KeepClosedUntilRestart() { S().replacedUntilRestart = true; }

void SaveCoreSqlite::SetTransactionHook(void (*hook)()) { TransactionHook() = hook; }

void SaveCoreSqlite::SetWriterPeriod(std::chrono::milliseconds period) { S().periodMs = period.count(); }

void SaveCoreSqlite::SetBusyTimeout(std::chrono::milliseconds timeout) {
  Shared& s = S();
  s.busyTimeoutMs = static_cast<int>(timeout.count());
  std::lock_guard conn(s.connMutex);
  if (s.open) s.open->SetBusyTimeout(s.busyTimeoutMs.load());
}

std::unique_lock<std::mutex> SaveCoreSqlite::HoldQueueLock() { return std::unique_lock(S().writeCmdMutex); }

void SaveCoreSqlite::ResetLockFailWarnings() { S().lockFailCmdWarnLenCur = 8; }

std::size_t SaveCoreSqlite::LockFailCount() { return S().lockFailCmd.size(); }

}  // namespace HuntGame
