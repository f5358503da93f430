/*
 * Runs short scripts against the bound observable classes and compares what they return, as text,
 * with expected strings. Values pass both ways: C++ creates or changes a property and script
 * observers hear it, or a script changes one and C++ reads it back. The registry of named
 * properties and the preference store are shared static state, so the fixture empties the registry
 * before and after each test and gives each test its own store. The bindings must be in the table
 * before the first script runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ObservableSupport.h"
#include "observable/Bindings.h"
#include "observable/PrefsProperties.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptFixture.h"
#include "save/SaveCoreCache.h"
#include "util/Bindings.h"

namespace {

using namespace HuntGame;

class ObservableScriptTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    observabletest::UnregisterEverything();
    script::RegisterEngineBindings(table);
    RegisterUtilBindings(table);
    RegisterObservableBindings(table);
    // The preference properties read and write through this static pointer, so it is set before a
    // script creates one and dropped again in TearDown.
    auto store = std::make_shared<SaveCoreCache>();
    store->Init("SavefileName", std::nullopt);
    LumPrefs::saveCore = store;
  }
  void TearDown() override {
    LumPrefs::saveCore.reset();
    observabletest::UnregisterEverything();
  }
  std::string Eval(const std::string& code) {
    // A script that fails is reported with its error, and the text returned matches no expected
    // value, so the test goes on to its next check.
    auto out = env().EvalAs<std::string>(code);
    EXPECT_TRUE(out.has_value()) << env().LastError();
    return out.value_or("<failed>");
  }
};

TEST_F(ObservableScriptTest, EachTypedClassWithZeroToThreeArguments) {
  struct Row {
    const char* cls;
    const char* value;
    const char* expected;  // Value after the 1-argument form, as JSON
  };
  const std::vector<Row> rows{
      {"ObservableBool", "true", "true"},       {"ObservableInt", "7", "7"},
      {"ObservableLong", "8", "8"},             {"ObservableFloat", "0.5", "0.5"},
      {"ObservableDouble", "0.25", "0.25"},     {"ObservableString", "'s'", "\"s\""},
      {"ObservableVector2", "new host.engine.Vector2(1, 2)", "1,2"},
      {"ObservableVector3", "new host.engine.Vector3(1, 2, 3)", "1,2,3"},
      {"ObservableVector4", "new host.engine.Vector4(1, 2, 3, 4)", "1,2,3,4"},
      {"ObservableQuaternion", "new host.engine.Quaternion(1, 2, 3, 4)", "1,2,3,4"},
      {"ObservableColor", "new host.engine.Color(1, 0, 0, 1)", "1,0,0,1"},
      {"ObservableVector2Int", "new host.engine.Vector2Int(1, 2)", "1,2"},
      {"ObservableVector3Int", "new host.engine.Vector3Int(1, 2, 3)", "1,2,3"},
      {"ObservableColor32", "host.engine.Color32.Make(1, 2, 3, 4)", "1,2,3,4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    const std::string c = std::string("host.HuntGame.") + row.cls;
    // Turns a value into comparable text: an object becomes those of its x, y, z, w, r, g, b, a
    // that exist, joined by commas, and anything else becomes JSON. Vector2(1, 2) gives 1,2 and
    // the string s keeps its quotes.
    const std::string show =
        "(v => (v !== null && typeof v === 'object') ? ['x','y','z','w','r','g','b','a'].filter(k => k in v)"
        ".map(k => v[k]).join(',') : JSON.stringify(v))";
    // Without arguments the name is empty and the value is the type's default, which isn't null
    // even for the string class.
    EXPECT_EQ(Eval("const p0 = new " + c + "(); [p0.Name, p0.Value === null].join('|')"), "|false");
    EXPECT_EQ(Eval(show + "(new " + c + "(" + row.value + ").Value)"), row.expected);
    EXPECT_EQ(Eval("new " + c + "(" + row.value + ", 'n').Name"), "n");
    // The third argument registers the property under its name, and the lookup must return the
    // very same script object, not a second wrapper.
    EXPECT_EQ(Eval("const g = new " + c + "(" + row.value + ", 'g', true); String(" + c +
                   ".GetGlobal('g') === g) + ',' + " + c + ".IsRegistered('g')"),
              "true,true");
    // p0 and g are top-level constants, and declaring one twice in the same global scope is an
    // error, so each row gets a fresh environment.
    ResetEnv();
  }
}

TEST_F(ObservableScriptTest, ScriptObserversByNameAndGlobalWrapper) {
  auto p = ObservableInt::Create(1, "shared", true);
  // heard and fn go on globalThis so that the later scripts in this test can use them. Observing a
  // name that isn't registered returns false and adds nothing.
  EXPECT_EQ(Eval(R"(
    globalThis.heard = [];
    globalThis.fn = v => heard.push(v);
    const I = host.HuntGame.ObservableInt;
    String(I.AddObserver('shared', fn)) + ',' + String(I.AddObserver('missing', fn)))"),
            "true,false");
  // Set from C++, heard in the script.
  p->Value(5);
  EXPECT_EQ(Eval("heard.join(',')"), "5");
  EXPECT_EQ(Eval("String(host.HuntGame.ObservableInt.SetValue('shared', 6))"), "true");
  EXPECT_EQ(p->Value(), 6);
  // fn is registered twice by now, by name and through the object, so 7 is heard twice. One
  // removal leaves one registration for 8, and after RemoveAllObservers 9 isn't heard.
  EXPECT_EQ(Eval(R"(
    const q = host.HuntGame.ObservableInt.GetGlobal('shared');
    q.AddObserver(fn);
    q.Value = 7;            // heard twice: once per registration
    q.RemoveObserver(fn);   // the latest one
    q.Value = 8;
    q.RemoveAllObservers();
    q.Value = 9;
    heard.join(','))"),
            "5,6,7,7,8");
  EXPECT_EQ(Eval("String(host.HuntGame.ObservableInt.GetGlobal('shared') === "
                 "host.HuntGame.ObservableInt.GetGlobal('shared'))"),
            "true");
  // The wrong kind of value is a TypeError and changes nothing.
  EXPECT_FALSE(env().Eval("host.HuntGame.ObservableInt.GetGlobal('shared').Value = 'text'"));
  // The script above goes through env().Eval because it is meant to fail; the fixture's own Eval
  // would report that as a test failure.
  EXPECT_EQ(p->Value(), 9);
  // A null name is the empty name.
  EXPECT_EQ(Eval("new host.HuntGame.ObservableInt(1, null).Name"), "");
  EXPECT_EQ(Eval("String(host.HuntGame.ObservableInt.IsRegistered(null))"), "false");
}

// The classes over dates, spans, integer shapes and sprites, which cross once util and the engine bind them.
TEST_F(ObservableScriptTest, DatesSpansIntegerShapesAndSprites) {
  struct Row {
    const char* code;
    const char* expected;
  };
  // In the date row the same day is assigned first and isn't heard. Adding 86400 s to 29 February
  // 2024 then gives 1 March, so the month is 3 and the observer saw the single day 1.
  const std::vector<Row> rows{
      {"new H.ObservableTimeSpan(H.TimeSpan.FromSeconds(90)).Value.Minutes", "1"},
      {"(() => { const p = new H.ObservableDateTime(new H.DateTime(2024, 2, 29)); const seen = [];"
       " p.AddObserver(v => seen.push(v.Day)); p.Value = new H.DateTime(2024, 2, 29); p.Value = p.Value.Add(H.TimeSpan.FromSeconds(86400));"
       " return [p.Value.Month, seen.join()].join('|'); })()",
       "3|1"},
      {"new H.ObservableRangeInt(new E.RangeInt(2, 3)).Value.end", "5"},
      {"new H.ObservableRectInt(new E.RectInt(1, 1, 2, 2)).Equals(new E.RectInt(1, 1, 2, 2))", "true"},
      {"new H.ObservableBoundsInt().equalityComparer.Equals(new E.BoundsInt(), new E.BoundsInt())", "true"},
      {"new H.ObservableSprite().Value", "null"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    // String() turns booleans, numbers and null into text, so one comparison serves all rows.
    EXPECT_EQ(Eval(std::string("const H = host.HuntGame, E = host.engine; String(") + row.code + ")"), row.expected);
    ResetEnv();
  }
}

TEST_F(ObservableScriptTest, EventsComparersAndTheRectangleClasses) {
  // f is added through onValueChanged and taken off through RemoveObserver, so both work on one
  // event: 2 is seen and 4 isn't. The comparer is one object per class, which === shows for two
  // properties, and it treats 0 and -0 as equal.
  EXPECT_EQ(Eval(R"(
    const H = host.HuntGame;
    const free = new H.ObservableInt.IntValueChangeEvent();
    let sum = 0;
    free.AddListener(v => sum += v);
    free.Invoke(3);
    const p = new H.ObservableInt(0);
    let seen = [];
    const f = v => seen.push(v);
    p.onValueChanged.AddListener(f);
    p.Value = 2;                      // the property's event, not the free one
    p.RemoveObserver(f);
    p.Value = 4;
    const c = new H.ObservableVector2().equalityComparer;
    const r = new H.ObservableRect(new host.engine.Rect(1, 2, 3, 4));
    r.Value = new host.engine.Rect(1, 2, 3, 4);
    const b = new H.ObservableBounds(new host.engine.Bounds(new host.engine.Vector3(1, 2, 3), new host.engine.Vector3(2, 2, 2)));
    [sum, seen.join(' '), c === new H.ObservableVector2(new host.engine.Vector2(1, 1)).equalityComparer,
     c.Equals(new host.engine.Vector2(0, 0), new host.engine.Vector2(-0, 0)),
     r.Value.width, r.Equals(new host.engine.Rect(1, 2, 3, 4)), b.Value.center.z,
     new H.ObservableBounds().equalityComparer.GetHashCode(new host.engine.Bounds()) === 0].join(','))"),
            "3,2,true,true,3,true,3,true");
}

TEST_F(ObservableScriptTest, PreferencePropertiesAndEquality) {
  // a starts from 0 and stores 1, so b reads that 1 and ignores its own default of 5. The third
  // argument registers s, which makes it reachable by name through ObservableString. Equality and
  // hash codes go by value, against another property or a bare number.
  EXPECT_EQ(Eval(R"(
    const a = new host.HuntGame.PrefsIntProperty('runs');
    a.Value = a.Value + 1;
    const b = new host.HuntGame.PrefsIntProperty('runs', 5);
    const s = new host.HuntGame.PrefsStringProperty('who', 'me', true);
    [b.Value, s.Value, host.HuntGame.ObservableString.GetValue('who'),
     a.Equals(b), a.Equals(1), host.HuntGame.ObservableInt.op_Equality(a, 1),
     host.HuntGame.ObservableInt.op_Inequality(a, 1), a.GetHashCode() === b.GetHashCode()].join(','))"),
            "1,me,me,true,true,true,false,true");
  // Read from C++, the store holds what the script wrote; -1 would mean that nothing had arrived.
  EXPECT_EQ(LumPrefs::GetInt("runs", -1), 1);
}

}  // namespace
