/*
 * Checks the integer vectors, rectangles, bounds, ranges and byte colours as scripts see them.
 * SetUp registers the bindings, then a table of script expressions goes through Run and the
 * resulting texts are compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/script/EngineBindings.h"
#include "ScriptFixture.h"

namespace {

class ValueBindingsTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override { script::RegisterEngineBindings(table); }

  // A thrown script error becomes "Name: message" text, which lets the table hold failing rows
  // beside the others.
  std::string Run(const std::string& code) {
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }
};

// Each row: a script expression and what it reads as; a value read from another is a copy.
TEST_F(ValueBindingsTest, IntegerShapesRangesAndByteColoursCrossByValue) {
  struct Row {
    const char* code;
    const char* expected;
  };
  // RectInt(1, 2, 3, 4) ends at x 1 + 3 = 4 and y 2 + 4 = 6, and its centre x is 1 + 1.5 = 2.5.
  // The far edge is outside, so (3, 5) is contained and (4, 2) is not. Setting p.x to 9 leaves r.x
  // at 1. A colour channel of 300 is an error and does not wrap.
  const Row rows[] = {
      {"(() => { const v = new host.engine.Vector2Int(3, 4); return [v.x, v.magnitude, "
       "host.engine.Vector2Int.Distance(v, host.engine.Vector2Int.zero)].join(); })()",
       "3,5,5"},
      {"new host.engine.Vector3Int(1, 2).z", "0"},
      {"(() => { const r = new host.engine.RectInt(1, 2, 3, 4); const p = r.position; p.x = 9; return [r.x, r.xMax, r.yMax, r.center.x, "
       "r.Contains(new host.engine.Vector2Int(3, 5)), r.Contains(new host.engine.Vector2Int(4, 2))].join(); })()",
       "1,4,6,2.5,true,false"},
      {"(() => { const b = new host.engine.BoundsInt(new host.engine.Vector3Int(1, 1, 1), "
       "new host.engine.Vector3Int(2, 2, 2)); return [b.max.x, b.center.y, "
       "b.Contains(new host.engine.Vector3Int(2, 2, 2))].join(); })()",
       "3,2,true"},
      {"new host.engine.RangeInt(5, 3).end", "8"},
      {"(() => { const c = host.engine.Color32.Make(255, 128, 0, 255); return [c.r, c.g, c.ToColor().r].join(); })()",
       "255,128,1"},
      {"(() => { const c = new host.engine.Color32(); c.a = 300; return c.a; })()",
       "TypeError: engine.Color32.a: expected a channel of 0 to 255, got 300"},
  };
  for (const Row& row : rows) {
    // Adds the expression to a failure message, since the rows share one assertion line.
    SCOPED_TRACE(row.code);
    EXPECT_EQ(Run(row.code), row.expected);
  }
}

}  // namespace
