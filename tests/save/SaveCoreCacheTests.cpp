/*
 * Checks the in-memory store: one key can hold a separate value per type, a second Init empties
 * the tables, and operations that need a save file either throw or leave their callback uncalled.
 */
#include <gtest/gtest.h>

#include "save/SaveCoreCache.h"
#include "support/LogCapture.h"

namespace {

using HuntGame::ESaveErrorKind;
using HuntGame::SaveCoreCache;
using HuntGame::SaveError;

TEST(SaveCoreCacheTest, TablesAreIndependentAndInitEmptiesThem) {
  SaveCoreCache store;
  store.Init("ignored", std::nullopt);
  store.SaveInt("k", 1);
  store.SaveString("k", "x");
  store.SaveFloat("k", 2.5f);
  store.SaveInt("k", 3);
  store.SaveString("none", std::nullopt);
  EXPECT_EQ(store.GetInt("k", 0), 3);
  EXPECT_EQ(store.GetString("k", "d"), "x");
  EXPECT_EQ(store.GetFloat("k", 0), 2.5f);
  // The key was saved as int, string and float but not as double, so the double table answers with
  // the default.
  EXPECT_EQ(store.GetDouble("k", 7.5), 7.5);
  // A saved null counts as present, so the default "d" is not used.
  EXPECT_EQ(store.GetString("none", "d"), std::nullopt);

  store.Init("", std::nullopt);
  EXPECT_EQ(store.GetInt("k", 9), 9);
  EXPECT_EQ(store.GetString("k", "d"), "d");
}

TEST(SaveCoreCacheTest, UnsupportedOperationsAndHead) {
  testsupport::LogCapture log;
  auto store = std::make_shared<SaveCoreCache>();
  EXPECT_THROW(store->GetInt("k", 0), SaveError);  // before Init
  store->Init("", std::nullopt);

  try {
    store->GetSaveDataRaw();
    FAIL() << "GetSaveDataRaw answered";
  } catch (const SaveError& e) {
    EXPECT_EQ(e.kind(), ESaveErrorKind::NotImplemented);
  }
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "缓存形式存档无法转换成二进制形式"));

  bool called = false;
  store->CloseAndDispose([&] { called = true; });
  EXPECT_FALSE(called);
  const auto head = store->GetMagicHead();
  EXPECT_EQ(std::string(head.begin(), head.end()), "R2Ivod.V005DATA:");
  EXPECT_TRUE(store->RawSavefileContainsHead());
  // Compares pointers: the store is already the cache form and hands back itself.
  EXPECT_EQ(store->ConvertToCacheFormat(), store);
}

}  // namespace
