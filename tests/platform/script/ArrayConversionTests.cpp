/*
 * Checks how script arrays become C++ vectors and Buffers and how they come back. SetUp binds
 * small lambdas under `host.test.Lists`, each test evaluates snippets through `Run`, and the text
 * that comes back is compared with an expected string. Some lambdas also store what they received
 * in the statics of `Lists`, so a test can check the C++ side after the script has finished.
 * Vectors are copied in both directions, while a Buffer is written back into the caller's array
 * once the call succeeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"

namespace scripttest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using script::Buffer;

// The bound lambdas capture nothing, so statics are how they share data with the test bodies.
// `objects` holds plain pointers and owns none of them.
struct Lists {
  static inline std::vector<int> lastInts;
  static inline std::vector<std::string> lastTexts;
  static inline std::vector<GameObject*> objects;
  // -1 cannot be a length, so it tells "FillRef never ran" apart from an empty buffer.
  static inline int seen = -1;
};

class ArrayConversionTest : public ScriptFixture {
 protected:
  void SetUp() override {
    script::RegisterEngineBindings(table);
    script::Class<Lists>(table, "test.Lists", script::ByRef)
        .Function("Ints", [](std::vector<int> v) { return Lists::lastInts = v; })
        .Function("Texts", [](const std::vector<std::string>& v) { return Lists::lastTexts = v; })
        .Function("Vectors", [](std::vector<Vector3> v) {
          // `v` is the function's own copy. Given y = 2 the returned element has y = 3, while the
          // script's source array still reads 2.
          for (Vector3& p : v) p.y += 1;
          return v;
        })
        .Function("Nested", [](std::vector<std::vector<int>> v) {
          // Rows may be empty: [[1, 2], [], [3]] adds 3, 0 and 3 and gives 6.
          int sum = 0;
          for (const auto& row : v)
            for (int x : row) sum += x;
          return sum;
        })
        .Function("Handles", [](std::vector<Ref<Transform>> v) { return v; })
        .Function("Objects", [] { return Lists::objects; })
        .Function("Kind", [](std::vector<int>) { return std::string("ints"); })
        .Function("Kind", [](std::vector<std::string>) { return std::string("texts"); })
        // Writes 10, 20, ... into at most `count` slots and answers how many it wrote.
        .Function("Fill",
                  [](Buffer<int> out, int count) {
                    // Stops at the smaller of `count` and the buffer length. With one slot and a
                    // count of 5 it writes 10 and returns 1; with no slots it returns 0.
                    int n = 0;
                    for (; n < count && n < static_cast<int>(out.size()); ++n) out[n] = (n + 1) * 10;
                    return n;
                  })
        .Function("FillRef", [](Buffer<int>& out) { Lists::seen = static_cast<int>(out.span().size()); })
        .Function("FillObjects",
                  [](Buffer<GameObject*> out) {
                    // The buffer converts to a span over its slots, so writes through the span
                    // land in the buffer. The loop is bounded by both lengths, and surplus slots
                    // keep their starting value.
                    std::span<GameObject*> slots = out;
                    int n = 0;
                    for (; n < static_cast<int>(slots.size()) && n < static_cast<int>(Lists::objects.size()); ++n)
                      slots[n] = Lists::objects[n];
                    return n;
                  })
        .Function("Fail", [](Buffer<int> out) -> int {
          // Writes before throwing on purpose: the test can then see that 99 never reaches the
          // script's array when the call fails.
          if (out.size() > 0) out[0] = 99;
          throw std::runtime_error("refused");
        });
  }
  // The statics live as long as the process, so anything left here would be visible to the next
  // test.
  void TearDown() override {
    Lists::lastInts.clear();
    Lists::lastTexts.clear();
    Lists::objects.clear();
    Lists::seen = -1;
  }

  // Pastes `code` into `String(...)`, so it has to be a single expression; snippets with
  // statements wrap themselves in a function that is called at once. A thrown error becomes "name:
  // message", and an evaluation without a string result becomes "<no value>".
  std::string Run(const std::string& code) {
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }
};

// Errors carry the path to the bad element, so [[1], ['x']] is reported as element 1, then element
// 0. An empty array fits both `Kind` overloads, and the one registered first answers.
TEST_F(ArrayConversionTest, ListsAreCopiedBothWays) {
  struct Case {
    const char* code;
    const char* result;
  } cases[] = {
      {"JSON.stringify(host.test.Lists.Ints([3, 1, 2]))", "[3,1,2]"},
      {"JSON.stringify(host.test.Lists.Ints([]))", "[]"},
      {"Array.isArray(host.test.Lists.Ints([1]))", "true"},
      {"host.test.Lists.Texts(['a', 'b\\u00e9']).join('|')", "a|b\xC3\xA9"},
      {"(() => { const a = [{x: 1, y: 2, z: 3}]; const b = host.test.Lists.Vectors(a); return a[0].y + ',' + b[0].y; })()",
       "2,3"},
      {"host.test.Lists.Nested([[1, 2], [], [3]])", "6"},
      {"host.test.Lists.Kind([1, 2])", "ints"},
      {"host.test.Lists.Kind(['1'])", "texts"},
      {"host.test.Lists.Kind([])", "ints"},
      // Holes read as undefined, which is not a number.
      {"host.test.Lists.Ints([1, , 3])", "TypeError: test.Lists.Ints: element 1: expected a number, got undefined"},
      {"host.test.Lists.Ints([1, 'two'])", "TypeError: test.Lists.Ints: element 1: expected a number, got string"},
      {"host.test.Lists.Ints([0.5])",
       "TypeError: test.Lists.Ints: element 0: expected a whole number that fits an int, got 0.5"},
      {"host.test.Lists.Ints({length: 1, 0: 1})", "TypeError: test.Lists.Ints: expected an array, got object"},
      {"host.test.Lists.Ints(null)", "TypeError: test.Lists.Ints: expected an array, got null"},
      {"host.test.Lists.Nested([[1], ['x']])",
       "TypeError: test.Lists.Nested: element 1: element 0: expected a number, got string"},
      {"host.test.Lists.Kind([true])", "TypeError: test.Lists.Kind: no overload matches the argument types"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.result) << c.code;
  // Depends on the order of the cases. Ints([1]) is the last call that converts; the later ones
  // fail on their argument before the lambda runs and leave the stored list alone.
  EXPECT_EQ(Lists::lastInts, (std::vector<int>{1}));
  EXPECT_EQ(Lists::lastTexts, (std::vector<std::string>{"a", "b\xC3\xA9"}));
}

TEST_F(ArrayConversionTest, ListsOfEngineObjectsKeepIdentityAndReadDestroyedOnesAsNull) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Lists::objects = {a, nullptr, b};
  // `o && o.name` keeps the null entry as null, and join prints null as empty text, hence the two
  // commas in a row.
  EXPECT_EQ(Run("host.test.Lists.Objects().map(o => o && o.name).join(',')"), "a,,b");
  // The same wrapper must come back for `t`, not just an equal one, and null must survive the trip
  // through an empty Ref.
  EXPECT_EQ(Run(R"((() => {
    const t = host.engine.GameObject.Find('a').transform;
    const back = host.test.Lists.Handles([t, null]);
    return (back[0] === t) + ',' + back[1];
  })())"),
            "true,null");
  // Slot 2 still holds the pointer that read as "b" above; once the object is destroyed the same
  // slot has to read as null.
  engine::DestroyImmediate(b);
  EXPECT_EQ(Run("host.test.Lists.Objects()[2]"), "null");
}

// The whole buffer is copied back, not just the slots the callee wrote. That is why ['x', 3, 2.5]
// turns into 0,3,0 even with a count of 0: 'x' and 2.5 do not read as int and start as 0.
TEST_F(ArrayConversionTest, ABufferIsFilledInPlaceUpToItsLength) {
  struct Case {
    const char* code;
    const char* result;
  } cases[] = {
      // The callee writes two slots; the third keeps what the caller had.
      {"(() => { const b = [0, 0, 7]; const n = host.test.Lists.Fill(b, 2); return n + ':' + b.join(','); })()",
       "2:10,20,7"},
      // The length caps the count.
      {"(() => { const b = [0]; const n = host.test.Lists.Fill(b, 5); return n + ':' + b.join(','); })()", "1:10"},
      {"(() => { const b = []; return host.test.Lists.Fill(b, 5) + ':' + b.length; })()", "0:0"},
      // Slots that do not read as the element type start empty.
      {"(() => { const b = new Array(2); host.test.Lists.Fill(b, 0); return b.join(','); })()", "0,0"},
      {"(() => { const b = ['x', 3, 2.5]; host.test.Lists.Fill(b, 0); return b.join(','); })()", "0,3,0"},
      {"host.test.Lists.Fill({length: 1}, 1)", "TypeError: test.Lists.Fill: expected an array, got object"},
      // A call that fails writes nothing back.
      {"(() => { const b = [1]; try { host.test.Lists.Fail(b); } catch (e) { return e.message + '|' + b[0]; } })()",
       "c# exception:refused,stack:test.Lists.Fail|1"},
      // A frozen array cannot take the slots.
      {"host.test.Lists.Fill(Object.freeze([0]), 1)", "TypeError: can't redefine non-configurable property 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.result) << c.code;
  // FillRef takes its Buffer by reference and returns nothing, so the check is on the length it
  // stored.
  Run("host.test.Lists.FillRef([1, 2, 3])");
  EXPECT_EQ(Lists::seen, 3);
}

TEST_F(ArrayConversionTest, ABufferOfEngineObjectsTakesHandles) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Lists::objects = {a, b};
  // One slot for two objects: the loop ends after `a` and returns 1. The `===` shows that the slot
  // received the wrapper that Find also returns.
  EXPECT_EQ(Run(R"((() => {
    const buf = [null];
    const n = host.test.Lists.FillObjects(buf);
    return n + ':' + buf[0].name + ':' + (buf[0] === host.engine.GameObject.Find('a'));
  })())"),
            "1:a:true");
  // Three slots for two objects. The third has no name to print, which leaves the trailing comma.
  EXPECT_EQ(Run("(() => { const buf = new Array(3); host.test.Lists.FillObjects(buf);"
                " return buf.map(o => o && o.name).join(','); })()"),
            "a,b,");
}

}  // namespace
}  // namespace scripttest
