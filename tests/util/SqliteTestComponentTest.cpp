#include "util/SqliteTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace HuntGame {
namespace {

using engine::ELogLevel;
using Rows = std::vector<std::pair<std::string, std::string>>;

const std::string kHostile = "'); DROP TABLE \"savesOfInt\"; --";

Rows Query(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  Rows rows;
  while (sqlite3_step(s) == SQLITE_ROW) {
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                      reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

TEST(SqliteTestComponent, RunTwiceUpsertsTheSameRowsAndLogs) {
  testsupport::TempDir persistent;
  std::string path;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    testsupport::LogCapture log;
    {
      testsupport::FrameStepper stepper;
      engine::Application::SetPersistentDataPath(persistent.path().string());
      path = engine::Application::persistentDataPath() + "/savefile_game.db";
      engine::GameObject::Create("Db")->AddComponent<SqliteTest>();
      stepper.Step();
      EXPECT_TRUE(log.Contains(ELogLevel::Error, "数据库路径:" + path));
      EXPECT_TRUE(log.Contains(ELogLevel::Error, "找到:2个 TEXT " + kHostile));
      EXPECT_TRUE(log.Contains(ELogLevel::Error, "找到:0个 NULL -1"));
      EXPECT_FALSE(log.Contains(ELogLevel::Error, "关闭连接"));
    }
    EXPECT_EQ(log.Count(ELogLevel::Error, "关闭连接"), 1u);
    EXPECT_EQ(log.Entries(ELogLevel::Error).size(), 4u);
  }
  EXPECT_EQ(Query(path, "select name, value from \"savesOfInt\" order by name"),
            (Rows{{"test_int_0", "0"}, {"test_int_1", "2"}, {"test_int_2", "4"}}));
  EXPECT_EQ(Query(path, "select name, value from \"savesOfString\""), (Rows{{"test_str_0", kHostile}}));
  EXPECT_EQ(Query(path, "select name, typeof(value) from \"savesOfInt\" where name = 'test_int_2'"),
            (Rows{{"test_int_2", "integer"}}));
  // All five tables exist.
  EXPECT_EQ(Query(path, "select name, sql from sqlite_master where type = 'table' order by name").size(), 5u);
}

}  // namespace
}  // namespace HuntGame
