#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "RawSqlite.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

constexpr int kKeys = 300;

// The writer program with its stdout on a pipe; killed and reaped when the object goes.
class CrashWriter {
 public:
  // `holdAfter` >= 0: the writer holds inside the transaction after that many commits and says "T".
  explicit CrashWriter(const std::filesystem::path& dir, int holdAfter = -1) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string program = HUNT_CRASH_WRITER;
    const std::string folder = dir.string();
    const std::string keys = std::to_string(kKeys);
    const std::string hold = std::to_string(holdAfter);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()),
                    const_cast<char*>(keys.c_str()), holdAfter >= 0 ? const_cast<char*>(hold.c_str()) : nullptr,
                    nullptr};
    const int rc = posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    m_Out = fds[0];
    if (rc != 0) throw std::runtime_error("cannot start " + program);
  }
  ~CrashWriter() {
    Kill();
    ::close(m_Out);
  }

  // The generations printed so far; waits until at least `count` have come or the deadline passes.
  int WaitForCommits(int count, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (m_Commits < count && std::chrono::steady_clock::now() < deadline) ReadSome(50);
    return m_Last;
  }
  // True once the writer said it is inside a transaction.
  bool WaitInsideTransaction(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!m_Inside && std::chrono::steady_clock::now() < deadline) ReadSome(50);
    return m_Inside;
  }
  void Kill() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGKILL);
    int status = 0;
    ::waitpid(m_Pid, &status, 0);
    m_Pid = -1;
    while (ReadSome(0)) {
    }
  }
  int last() const { return m_Last; }

 private:
  bool ReadSome(int timeoutMs) {
    pollfd p{m_Out, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[256];
    const ssize_t n = ::read(m_Out, buffer, sizeof buffer);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        if (m_Line == "T") {
          m_Inside = true;
        } else {
          m_Last = std::stoi(m_Line);
          ++m_Commits;
        }
        m_Line.clear();
      } else {
        m_Line += buffer[i];
      }
    }
    return true;
  }

  pid_t m_Pid = -1;
  int m_Out = -1;
  std::string m_Line;
  int m_Commits = 0;
  int m_Last = 0;
  bool m_Inside = false;
};

TEST(SaveCrashTest, KilledWriterLeavesOneWholeGenerationNoOlderThanTheLastCommit) {
  testsupport::TempDir dir;
  std::mt19937 rng(5);
  int lastSeen = 0;
  int midBatch = 0;  // rounds killed inside a transaction: the rollback journal was left behind
  for (int round = 0; round < 8; ++round) {
    // Odd rounds kill inside a transaction for certain; even rounds at a random moment after a commit.
    const bool inside = round % 2 == 1;
    int printed = 0;
    {
      const int commitsFirst = round % 3;
      CrashWriter writer(dir.path(), inside ? commitsFirst : -1);
      if (inside) {
        ASSERT_TRUE(writer.WaitInsideTransaction(std::chrono::seconds(60))) << "round " << round;
      } else {
        printed = writer.WaitForCommits(1 + commitsFirst, std::chrono::seconds(30));
        ASSERT_GT(printed, lastSeen) << "round " << round << ": the writer committed nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
      }
      writer.Kill();
      // A writer killed before its first commit leaves the generation of the round before.
      printed = writer.last() > 0 ? writer.last() : lastSeen;
    }
    const bool journalLeft = std::filesystem::exists(dir.path() / "savefile_sqlite.dat-journal");
    if (inside) {
      EXPECT_TRUE(journalLeft) << "round " << round << ": killed inside a transaction";
    }
    midBatch += journalLeft ? 1 : 0;
    savetest::RawSqlite raw(dir.path() / "savefile_sqlite.dat");
    EXPECT_EQ(raw.Value("pragma integrity_check"), "ok") << "round " << round;
    const auto rows = raw.Rows("select value from savesOfInt where name like 'k%'");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kKeys)) << "round " << round;
    std::set<std::string> generations;
    for (const auto& row : rows) generations.insert(row[0].value_or("NULL"));
    ASSERT_EQ(generations.size(), 1u) << "round " << round << ": keys from several generations";
    const int stored = std::stoi(*generations.begin());
    EXPECT_GE(stored, printed) << "round " << round;
    EXPECT_LE(stored, printed + 1) << "round " << round;
    if (inside) {
      EXPECT_EQ(stored, printed) << "round " << round << ": the held transaction was rolled back";
    }
    lastSeen = stored;
  }
  EXPECT_GT(midBatch, 0);
}

}  // namespace
