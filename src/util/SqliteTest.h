#pragma once
// Makers' check of the save database: creates the typed tables, upserts a few rows with bound parameters
// and reads two back, reporting through the log.
#include <sqlite3.h>

#include "platform/engine/Component.h"

namespace HuntGame {

class SqliteTest : public engine::Behaviour {
  ENGINE_COMPONENT(SqliteTest, engine::Behaviour)

  SqliteTest() = default;
  // A copy opens its own connection when it starts.
  SqliteTest(const SqliteTest& other) : engine::Behaviour(other) {}
  ~SqliteTest() override;

  sqlite3* connection = nullptr;

  void Start() override;
  void OnApplicationQuit() override;
};

}  // namespace HuntGame
