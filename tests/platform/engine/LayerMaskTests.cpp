/*
 * Checks the table that gives layer numbers 0 to 31 their names, and the masks built from it. The
 * tests fill a table in code or from JSON files in a temporary directory, then look up names and
 * numbers both ways. LayerMask reads a shared current-table pointer, so its test sets that pointer
 * and clears it again before the table ends.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "support/TempDir.h"

namespace {

using engine::LayerMask;
using engine::LayerTable;

TEST(LayerTable, BuiltInNamesAndUnknowns) {
  LayerTable table;
  EXPECT_EQ(table.NameToLayer("Default"), 0);
  EXPECT_EQ(table.NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(table.NameToLayer("UI"), 5);
  EXPECT_EQ(table.NameToLayer("Nope"), -1);
  EXPECT_EQ(table.NameToLayer(""), -1);  // layer 3 is unnamed, not named ""
  EXPECT_EQ(table.LayerToName(4), "Water");
  EXPECT_EQ(table.LayerToName(3), "");
  EXPECT_EQ(table.LayerToName(32), "");
  EXPECT_EQ(table.LayerToName(-1), "");
  EXPECT_FALSE(table.SetName(32, "Too far"));
}

TEST(LayerTable, LoadAddsValidEntriesAndSkipsTheRest) {
  testsupport::TempDir dir;
  int errors = 0;
  // The listener captures the local counter by reference, so it has to be removed before the test
  // returns.
  const int id = engine::Log::AddListener([&](const engine::LogEntry& e) {
    if (e.level == engine::ELogLevel::Error) ++errors;
  });

  LayerTable table;
  EXPECT_TRUE(table.Load(dir.path() / "missing.json"));
  EXPECT_TRUE(table.Load(dir.Write("ok.json", R"({"WorldUI": 8, "Targetable Object": 9})")));
  EXPECT_EQ(table.NameToLayer("WorldUI"), 8);
  EXPECT_EQ(table.LayerToName(9), "Targetable Object");
  EXPECT_EQ(errors, 0);

  // Three entries are refused with one error each, two for their range and one for being a string,
  // yet the valid one is still added.
  EXPECT_FALSE(table.Load(dir.Write("mixed.json", R"({"Far": 32, "Neg": -1, "Text": "10", "Last": 31})")));
  EXPECT_EQ(errors, 3);
  EXPECT_EQ(table.NameToLayer("Far"), -1);
  EXPECT_EQ(table.NameToLayer("Text"), -1);
  EXPECT_EQ(table.NameToLayer("Last"), 31);

  EXPECT_FALSE(table.Load(dir.Write("bad.json", "{\"A\": 7")));
  EXPECT_EQ(errors, 4);
  EXPECT_EQ(table.LayerToName(7), "");
  engine::Log::RemoveListener(id);
}

TEST(LayerMask, MasksOverTheCurrentTable) {
  LayerMask::SetCurrent(nullptr);
  // An unknown name adds no bit, so the result is 1 | 16 = 17.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Nope"}), (1 << 0) | (1 << 4));
  EXPECT_EQ(LayerMask::NameToLayer("WorldUI"), -1);

  LayerTable table;
  table.SetName(8, "WorldUI");
  table.SetName(31, "Top");
  LayerMask::SetCurrent(&table);
  EXPECT_EQ(LayerMask::NameToLayer("WorldUI"), 8);
  EXPECT_EQ(LayerMask::LayerToName(8), "WorldUI");
  // Layer 31 is the sign bit, so the expected value is written unsigned and then cast.
  EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"WorldUI", "Top"}), static_cast<int>(0x80000100u));
  const int asInt = LayerMask{LayerMask::GetMask({"UI"})};
  EXPECT_EQ(asInt, 1 << 5);
  LayerMask::SetCurrent(nullptr);
  EXPECT_EQ(LayerMask::NameToLayer("WorldUI"), -1);

  static_assert(engine::IsValidLayer(0) && engine::IsValidLayer(31));
  static_assert(!engine::IsValidLayer(-1) && !engine::IsValidLayer(32));
}

}  // namespace
