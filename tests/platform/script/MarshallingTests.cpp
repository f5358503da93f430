/*
 * Checks how values cross between script and C++: numbers, text, enums, copied and shared records,
 * engine handles and callbacks, along with overload choice and error texts. SetUp binds the small
 * types below and a `Probe` class whose functions store their argument in a static and return it,
 * so one call exercises both directions. Tests evaluate snippets through `Run`, compare the
 * resulting text, and then read the statics to see what arrived in C++. Because those statics
 * outlive a test, TearDown drops the ones that hold on to objects or callbacks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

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
using ::testing::HasSubstr;

// The values are neither zero-based nor consecutive, so a test can tell the number 4 from the
// position 1.
enum class Mood { Calm = 1, Angry = 4 };

// Copied at each crossing.
struct Point {
  int x = 0;
  int y = 0;
  // `Probe::lastPoint` is declared without arguments and needs this constructor.
  Point() = default;
  Point(int x_, int y_) : x(x_), y(y_) {}
  int Sum() const { return x + y; }
};

// Shared between the sides.
struct Crate {
  std::string label;
  int count = 0;
  // Optional hook: when set, its answer replaces the count that Bump would return.
  script::Delegate<int(int)> onCount;
  explicit Crate(std::string l = "") : label(std::move(l)) {}
  // The count changes before the hook is called, so the hook sees the new total. With a count of 1
  // and no hook, Bump(5) returns 6.
  int Bump(int by) {
    count += by;
    return onCount.IsSet() ? onCount(count) : count;
  }
};
// Adds one field of its own, so a test can read inherited and own members through the same script
// object.
struct BigCrate : Crate {
  using Crate::Crate;
  int volume = 9;
};

// Registered under a name without a dot, so script finds it directly as `host.Loose`.
struct Loose {
  int v = 1;
};

// Holds what last arrived from script. A conversion that fails never reaches the function body, so
// the matching field keeps its earlier value.
struct Probe {
  static inline int lastInt = 0;
  static inline double lastDouble = 0;
  static inline float lastFloat = 0;
  static inline std::int64_t lastLong = 0;
  static inline std::string lastText;
  static inline std::optional<std::string> lastMaybe;
  static inline Point lastPoint;
  static inline std::shared_ptr<Crate> lastCrate;
  static inline Ref<GameObject> lastObject;
  static inline Vector3 lastVector;
  static inline Mood lastMood = Mood::Calm;
  // The optional return type lets a script callback answer null, which arrives as nullopt.
  static inline script::Delegate<std::optional<std::string>(int)> namer;
  static inline int readOnly = 3;

  // Clears the shared crate, the callback and the object handle. The plain values are left as they
  // are, so a test must write them before it reads them.
  static void Reset() {
    lastCrate.reset();
    namer.Reset();
    lastObject = {};
  }
  // Add and Concat are bound under the one script name "Add", and the argument types decide which
  // of them runs.
  static int Add(int a, int b) { return a + b; }
  static std::string Concat(std::string a, std::string b) { return a + "+" + b; }
  // Three overloads with one parameter each, so the argument count cannot decide and the type has
  // to.
  static std::string Pick(int) { return "int"; }
  static std::string Pick(std::string) { return "string"; }
  static std::string Pick(Vector3) { return "vector"; }
  // `factor` is bound with a default of 10, so Scale(5) gives 50.
  static int Scale(int v, int factor) { return v * factor; }
  // Never returns a value; its message has to reappear in the script error.
  static float Throws() { throw std::runtime_error("boom"); }
};

class MarshallingTest : public ScriptFixture {
 protected:
  void SetUp() override {
    script::RegisterEngineBindings(table);
    script::Enum<Mood>(table, "test.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
    // ByValue: script and C++ each work on their own copy, in contrast to the ByRef crate below.
    script::Class<Point>(table, "test.Point", script::ByValue)
        .Ctor<int, int>(script::Defaults(0, 0))
        .Field("x", &Point::x)
        .Field("y", &Point::y)
        .Method("Sum", &Point::Sum);
    // ByRef: both sides share one object. `count` is bound with a getter alone, so script can
    // change it through Bump but not by assignment.
    script::Class<Crate>(table, "test.Crate", script::ByRef)
        .Ctor<std::string>(script::Defaults(std::string("unnamed")))
        .Field("label", &Crate::label)
        .Field("onCount", &Crate::onCount)
        .Property("count", [](const Crate& c) { return c.count; })
        .Method("Bump", &Crate::Bump, script::Defaults(1));
    // Base<Crate> is what lets a BigCrate use Crate's members and pass where a Crate is expected.
    script::Class<BigCrate>(table, "test.BigCrate", script::ByRef)
        .Base<Crate>()
        .Ctor<std::string>()
        .Field("volume", &BigCrate::volume);
    script::Class<Loose>(table, "Loose", script::ByValue).Ctor<>().Field("v", &Loose::v);
    // The setters return the value of their assignment, so the text from Run shows the trip back
    // while the static shows what came in. `Pick` needs casts because its name alone is ambiguous
    // between the three overloads.
    script::Class<Probe>(table, "test.Probe", script::ByRef)
        .Function("Int", [](int v) { return Probe::lastInt = v; })
        .Function("Double", [](double v) { return Probe::lastDouble = v; })
        .Function("Float", [](float v) { return Probe::lastFloat = v; })
        .Function("Long", [](std::int64_t v) { return Probe::lastLong = v; })
        .Function("Bool", [](bool v) { return !v; })
        .Function("Text", [](std::string v) { return Probe::lastText = v; })
        .Function("Maybe", [](std::optional<std::string> v) { return Probe::lastMaybe = v; })
        .Function("Point", [](Point p) { return Probe::lastPoint = p; })
        .Function("KeepCrate", [](std::shared_ptr<Crate> c) { Probe::lastCrate = c; })
        .Function("GiveCrate", [] { return Probe::lastCrate; })
        .Function("Object", [](Ref<GameObject> o) { return Probe::lastObject = o; })
        .Function("GiveObject", [] { return Probe::lastObject; })
        .Function("Transform", [](Ref<Transform> t) { return t; })
        .Function("Vector", [](Vector3 v) { return Probe::lastVector = v; })
        .Function("Mood", [](Mood m) { return Probe::lastMood = m; })
        .Function("Add", &Probe::Add)
        .Function("Add", &Probe::Concat)
        .Function("Pick", static_cast<std::string (*)(int)>(&Probe::Pick))
        .Function("Pick", static_cast<std::string (*)(std::string)>(&Probe::Pick))
        .Function("Pick", static_cast<std::string (*)(Vector3)>(&Probe::Pick))
        .Function("Scale", &Probe::Scale, script::Defaults(10))
        .Function("Throws", &Probe::Throws)
        .StaticField("namer", &Probe::namer)
        .StaticProperty("readOnly", [] { return Probe::readOnly; });
  }
  // The statics outlive the fixture, so the callback and shared objects are released here and not
  // carried into the next test.
  void TearDown() override { Probe::Reset(); }

  // Runs code and answers String(result), or the thrown error as "name: message".
  std::string Run(const std::string& code) {
    // `code` is pasted inside `String(...)` and must therefore be one expression. Null and
    // undefined results come back as the words "null" and "undefined".
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }
};

TEST_F(MarshallingTest, PrimitivesCrossAsTheirScriptTypes) {
  // Out-of-range numbers are refused, not wrapped: 4294967301 is 2^32 + 5 and would become 5 if
  // cut to 32 bits. 1e309 is too large for a double and is already Infinity when the call is made.
  // -(2^63) is the lowest int64 and passes, though script prints it rounded as
  // -9223372036854776000; 2^63 is one past the highest and is refused.
  struct Case {
    const char* code;
    const char* result;
  } cases[] = {
      {"host.test.Probe.Int(41)", "41"},
      {"host.test.Probe.Int(-2147483648)", "-2147483648"},
      {"host.test.Probe.Int(2147483647)", "2147483647"},
      {"host.test.Probe.Int(-0)", "0"},
      {"host.test.Probe.Int(41.9)", "TypeError: test.Probe.Int: expected a whole number that fits an int, got 41.9"},
      {"host.test.Probe.Int(-1.5)", "TypeError: test.Probe.Int: expected a whole number that fits an int, got -1.5"},
      {"host.test.Probe.Int(4294967301)",
       "TypeError: test.Probe.Int: expected a whole number that fits an int, got 4294967301"},
      {"host.test.Probe.Int(2 ** 31)", "TypeError: test.Probe.Int: expected a whole number that fits an int, got 2147483648"},
      {"host.test.Probe.Int(1e309)", "TypeError: test.Probe.Int: expected a whole number that fits an int, got Infinity"},
      {"host.test.Probe.Int(NaN)", "TypeError: test.Probe.Int: expected a whole number that fits an int, got NaN"},
      {"host.test.Probe.Double(0.1)", "0.1"},
      {"host.test.Probe.Float(0.5)", "0.5"},
      {"host.test.Probe.Long(2 ** 40)", "1099511627776"},
      {"host.test.Probe.Long(-(2 ** 63))", "-9223372036854776000"},
      {"host.test.Probe.Long(2 ** 63)",
       "TypeError: test.Probe.Long: expected a whole number that fits an int64, got 9223372036854776000"},
      {"host.test.Probe.Long(-Infinity)",
       "TypeError: test.Probe.Long: expected a whole number that fits an int64, got -Infinity"},
      {"host.test.Probe.Long(NaN)", "TypeError: test.Probe.Long: expected a whole number that fits an int64, got NaN"},
      {"host.test.Probe.Long(0.5)", "TypeError: test.Probe.Long: expected a whole number that fits an int64, got 0.5"},
      // A bound int field refuses the same values and keeps what it held.
      {"(() => { const p = new host.test.Point(3, 4); try { p.x = 2 ** 40; } catch (e) { return e.message + '|' + p.x; } })()",
       "test.Point.x: expected a whole number that fits an int, got 1099511627776|3"},
      {"(() => { const p = new host.test.Point(3, 4); p.y = 1e309; })()",
       "TypeError: test.Point.y: expected a whole number that fits an int, got Infinity"},
      {"new host.test.Point(NaN, 1)", "TypeError: test.Point: expected a whole number that fits an int, got NaN"},
      {"host.test.Probe.Bool(false)", "true"},
      {"host.test.Probe.Bool(0)", "TypeError: test.Probe.Bool: expected a boolean, got number"},
      {"host.test.Probe.Int('3')", "TypeError: test.Probe.Int: expected a number, got string"},
      {"host.test.Probe.Text(5)", "TypeError: test.Probe.Text: expected a string, got number"},
      {"host.test.Probe.Text(null)", "TypeError: test.Probe.Text: expected a string, got null"},
      {"host.test.Probe.Maybe(null)", "null"},
      {"host.test.Probe.Maybe(undefined)", "null"},
      {"host.test.Probe.Maybe('here')", "here"},
      {"host.test.Probe.Maybe(1)", "TypeError: test.Probe.Maybe: expected a string or null, got number"},
      {"host.test.Mood.Angry", "4"},
      {"new host.Loose().v", "1"},
      {"host.test.Probe.Mood(host.test.Mood.Angry)", "4"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.result) << c.code;
  // Set by the last case, and it confirms that the number 4 came back as the enumerator.
  EXPECT_EQ(Probe::lastMood, Mood::Angry);
  // The later Maybe(1) failed in conversion, so "here" is still the last value stored.
  EXPECT_EQ(Probe::lastMaybe, "here");
}

TEST_F(MarshallingTest, TextRoundTripsAsUtf8) {
  const std::string emoji = "a\xF0\x9F\x98\x80\xE7\x8C\x8E";  // a, U+1F600, U+730E
  // Script counts UTF-16 units: 1 for the letter, 2 for the surrogate pair of U+1F600 and 1 for
  // U+730E, which makes 4.
  EXPECT_EQ(Run("host.test.Probe.Text('a\\u{1F600}\\u730E').length"), "4");
  // In UTF-8 the same text takes 1 + 4 + 3 = 8 bytes.
  EXPECT_EQ(Probe::lastText, emoji);
  EXPECT_EQ(Run("host.test.Probe.Text('a\\u{1F600}\\u730E') === 'a\\u{1F600}\\u730E'"), "true");
  // A lone surrogate has no UTF-8 form and arrives as U+FFFD.
  Run("host.test.Probe.Text('\\uD800')");
  EXPECT_EQ(Probe::lastText, "\xEF\xBF\xBD");
}

TEST_F(MarshallingTest, MathTypesAcceptAnyObjectWithTheNumericFields) {
  // A plain object goes in, but what comes back is a real engine Vector3.
  EXPECT_EQ(Run("host.test.Probe.Vector({x: 1, y: 2, z: 3.5}) instanceof host.engine.Vector3"), "true");
  // 3.5 is exact in a float, so an exact comparison works.
  EXPECT_TRUE(Probe::lastVector == Vector3(1, 2, 3.5f));
  // The constructor fills in a missing z with 0. The plain object in the next check gets no such
  // help and is refused for lacking z.
  EXPECT_EQ(Run("host.test.Probe.Vector(new host.engine.Vector3(4, 5)).z"), "0");
  EXPECT_EQ(Run("host.test.Probe.Vector({x: 1, y: 2})"),
            "TypeError: test.Probe.Vector: expected an object with numeric fields, got object");
  // A 3-4-5 triangle: the length is 5 and the normalized x is 3 / 5. That 0.6 is held as a float,
  // and widening it to a script number shows the extra digits.
  EXPECT_EQ(Run("(() => { const v = new host.engine.Vector3(3, 4, 0); return v.magnitude + ':' + v.normalized.x; })()"),
            "5:0.6000000238418579");
  EXPECT_EQ(Run("host.engine.Color.prototype === Object.getPrototypeOf(new host.engine.Color(1, 0, 0))"), "true");
  // Alpha was not passed and defaults to 1.
  EXPECT_EQ(Run("new host.engine.Color(1, 0.5, 0).a"), "1");
}

TEST_F(MarshallingTest, ValueRecordsAreCopiedAndSharedRecordsKeepTheirIdentity) {
  // `back` is a separate copy, so setting its x to 100 leaves p.x at 1, and p.Sum() is still 1 + 2
  // = 3.
  EXPECT_EQ(Run(R"((() => {
    const p = new host.test.Point(1, 2);
    const back = host.test.Probe.Point(p);
    back.x = 100;
    return p.x + ',' + back.x + ',' + (back === p) + ',' + p.Sum();
  })())"),
            "1,100,false,3");
  // The copy kept in C++ is untouched by the script's later write as well.
  EXPECT_EQ(Probe::lastPoint.x, 1);

  // Bump() uses the bound default of 1 and returns 1, then Bump(5) returns 6. The label is changed
  // after C++ has taken the crate, so the checks below show that both sides see one object.
  EXPECT_EQ(Run(R"((() => {
    const c = new host.test.Crate('box');
    host.test.Probe.KeepCrate(c);
    c.label = 'renamed';
    return (host.test.Probe.GiveCrate() === c) + ',' + c.Bump() + ',' + c.Bump(5);
  })())"),
            "true,1,6");
  ASSERT_NE(Probe::lastCrate, nullptr);
  EXPECT_EQ(Probe::lastCrate->label, "renamed");
  EXPECT_EQ(Probe::lastCrate->count, 6);
  // A record made in C++ gets one wrapper, found again while it lives.
  Probe::lastCrate = std::make_shared<Crate>("native");
  // The two calls must yield the same wrapper, since script compares objects by identity.
  EXPECT_EQ(Run("host.test.Probe.GiveCrate() === host.test.Probe.GiveCrate()"), "true");
  EXPECT_EQ(Run("host.test.Probe.GiveCrate().label"), "native");
}

TEST_F(MarshallingTest, DerivedClassesReachBaseMembersAndBaseParameters) {
  // KeepCrate is declared for the base class, yet it accepts the derived object. Bump and label
  // come from Crate, while volume is BigCrate's own.
  EXPECT_EQ(Run(R"((() => {
    const b = new host.test.BigCrate('big');
    host.test.Probe.KeepCrate(b);
    return (b instanceof host.test.Crate) + ',' + b.Bump(2) + ',' + b.volume + ',' + b.label;
  })())"),
            "true,2,9,big");
  // The pointer stored in C++ refers to the object that script bumped by 2, not to a copy of its
  // base part.
  EXPECT_EQ(Probe::lastCrate->count, 2);
  // An unrelated class is refused, and the message names both the expected and the actual type.
  EXPECT_EQ(Run("host.test.Probe.KeepCrate(new host.test.Point())"),
            "TypeError: test.Probe.KeepCrate: expected test.Crate, got test.Point");
}

TEST_F(MarshallingTest, OverloadsAreChosenByCountThenType) {
  // The count is checked first, so Add(1) and Add('a', 2) fail with different messages: no
  // overload takes one argument, while two arguments fit both overloads by count but neither by
  // type. An explicit undefined counts as left out, so Scale(5, undefined) uses the default factor
  // and gives 50.
  struct Case {
    const char* code;
    const char* result;
  } cases[] = {
      {"host.test.Probe.Add(2, 3)", "5"},
      {"host.test.Probe.Add('a', 'b')", "a+b"},
      {"host.test.Probe.Add('a', 2)", "TypeError: test.Probe.Add: no overload matches the argument types"},
      {"host.test.Probe.Add(1)", "TypeError: test.Probe.Add: no overload takes 1 argument"},
      {"host.test.Probe.Pick(1)", "int"},
      {"host.test.Probe.Pick('1')", "string"},
      {"host.test.Probe.Pick({x: 0, y: 0, z: 0})", "vector"},
      {"host.test.Probe.Scale(5)", "50"},
      {"host.test.Probe.Scale(5, 2)", "10"},
      {"host.test.Probe.Scale(5, undefined)", "50"},
      {"new host.test.Crate().label", "unnamed"},
      {"host.test.Crate('x')", "TypeError: test.Crate: a constructor needs 'new'"},
      {"new host.test.Probe()", "TypeError: test.Probe has no constructor"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.result) << c.code;
}

TEST_F(MarshallingTest, PropertiesAndStaticCallbackFields) {
  // Outside strict mode, assigning to a property without a setter is silently ignored, so the
  // count stays 0. In strict mode, as in the next check, it throws a TypeError.
  EXPECT_EQ(Run("(() => { const c = new host.test.Crate('p'); c.count = 9; return c.count; })()"), "0");
  EXPECT_EQ(Run("(() => { 'use strict'; try { host.test.Probe.readOnly = 1; } catch (e) { return e.name; } })()"),
            "TypeError");

  // The function is also kept as a global, so the identity check below has something to compare
  // with.
  env().Eval("globalThis.namer = (id) => id > 0 ? 'animal' + id : null; host.test.Probe.namer = namer;");
  EXPECT_EQ(Probe::namer(7), "animal7");
  // The callback answers null for ids that are not positive, which reaches C++ as nullopt.
  EXPECT_EQ(Probe::namer(0), std::nullopt);
  EXPECT_EQ(Probe::namer.Label(), "Probe.namer");
  // Reading the field hands back the very function that was assigned, not a new wrapper around it.
  EXPECT_EQ(Run("host.test.Probe.namer === namer"), "true");
  // Assigning null is how script unsets a callback.
  env().Eval("host.test.Probe.namer = null;");
  EXPECT_FALSE(Probe::namer.IsSet());

  // A C++ callback handed to script is callable there and comes back as itself.
  Probe::namer = script::Delegate<std::optional<std::string>(int)>(
      [](int id) { return std::optional<std::string>("c" + std::to_string(id)); });
  // Remembers the address of the callback's target. After script reads the field and assigns it
  // back, the same target must be there, not a wrapper that goes through script.
  const auto* original = Probe::namer.Target().get();
  EXPECT_EQ(Run("host.test.Probe.namer(3)"), "c3");
  env().Eval("host.test.Probe.namer = host.test.Probe.namer;");
  EXPECT_EQ(Probe::namer.Target().get(), original);
}

TEST_F(MarshallingTest, CallbackFailuresAreLoggedUnderTheLabelAndAnswerTheDefault) {
  env().Eval("host.test.Probe.namer = () => { throw new Error('no name'); };");
  // The exception stops at the C++ call: it is logged and the caller receives the default.
  EXPECT_EQ(Probe::namer(1), std::nullopt);
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::StartsWith("Script error in Probe.namer: Error: no name\n"));
  env().Eval("host.test.Probe.namer = () => 42;");
  std::optional<std::string> out;
  // nullopt is also a valid answer, so the plain call cannot show that it failed. TryCall reports
  // that separately: 42 is neither a string nor null, and the result is false.
  EXPECT_FALSE(Probe::namer.TryCall(out, 1));
  EXPECT_EQ(Errors().back(), "Script error in Probe.namer: TypeError: expected a string or null, got number");
  // A callback that unsets itself while it runs is still reported under its label.
  env().Eval("host.test.Probe.namer = () => { host.test.Probe.namer = null; throw new Error('gone'); };");
  // The callback clears its own field before it throws, so the label must still be available after
  // the delegate has been emptied.
  EXPECT_EQ(Probe::namer(1), std::nullopt);
  EXPECT_THAT(Errors().back(), testing::StartsWith("Script error in Probe.namer: Error: gone\n"));
  EXPECT_FALSE(Probe::namer.IsSet());
}

TEST_F(MarshallingTest, ACppExceptionArrivesWithTheGameText) {
  // The text is built from the exception's message and the full bound name of the function that
  // threw.
  EXPECT_EQ(Run("host.test.Probe.Throws()"), "Error: c# exception:boom,stack:test.Probe.Throws");
}

TEST_F(MarshallingTest, HandlesKeepIdentityAndDestroyedObjectsReadNullBothWays) {
  GameObject* go = GameObject::Create("hunter");
  GameObject* child = GameObject::Create("gun");
  child->transform()->SetParent(go->transform());
  // Each comparison reaches the same object by a different route: a second Find, the transform's
  // gameObject, and the child's parent. All must give the wrapper script already has.
  EXPECT_EQ(Run(R"((() => {
    const a = host.engine.GameObject.Find('hunter');
    const t = a.transform;
    return (a === host.engine.GameObject.Find('hunter')) + ',' + (t.gameObject === a) + ',' + t.name + ',' +
           (t.GetChild(0).parent === t) + ',' + t.GetChild(0).name + ',' + (t instanceof host.engine.Component);
  })())"),
            "true,true,hunter,true,gun,true");
  // The global keeps the wrapper for the child alive past the object's destruction, which the
  // stale-handle checks below need.
  env().Eval("globalThis.held = host.engine.GameObject.Find('gun');");
  EXPECT_EQ(Run("host.test.Probe.Object(held).name"), "gun");

  // Taken while the child is still alive, so it becomes a dead handle afterwards.
  const Ref<GameObject> childRef(child);
  engine::DestroyImmediate(child);
  // C++ to script: a dead handle is null.
  Probe::lastObject = childRef;
  EXPECT_EQ(Run("host.test.Probe.GiveObject()"), "null");
  // Script to C++: the stale wrapper is an empty handle, and its members throw.
  EXPECT_EQ(Run("host.test.Probe.Object(held)"), "null");
  EXPECT_FALSE(Probe::lastObject);
  // `name` is bound on the base class, so the error names engine.Object and not GameObject.
  EXPECT_EQ(Run("held.name"),
            "Error: c# exception:The object of type 'GameObject' has been destroyed,stack:engine.Object.name");
  // The type is checked before liveness: a dead GameObject passed as a Transform is a type error,
  // not a null.
  EXPECT_EQ(Run("host.test.Probe.Transform(held)"),
            "TypeError: test.Probe.Transform: expected Transform, got engine.GameObject");
  // After a tick with the stale wrapper still held, the parent must work as before and no longer
  // count the destroyed child.
  env().Tick(0.125);
  EXPECT_EQ(Run("host.engine.GameObject.Find('hunter').transform.childCount"), "0");
}

}  // namespace
}  // namespace scripttest
