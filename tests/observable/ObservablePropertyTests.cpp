/*
 * Checks the change rule of the observable value classes and the lookup of properties by name.
 * Tests create properties, write through Value(x) and compare what the listeners recorded, usually
 * as one string trace in which the order is part of the assertion. RecordingInt makes the
 * protected steps of a write visible in that trace, while the equality table runs one write per
 * row over the different value types. The last two tests work through the static functions, whose
 * registries outlive a single property, so both suites run on RegistryFixture to start with no
 * names taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ObservableSupport.h"
#include "observable/ObservableTypes.h"

namespace {

using namespace HuntGame;
using engine::ELogLevel;
using observabletest::RegistryFixture;

// Records both steps of the change rule and answers its own first value.
class RecordingInt : public ObservableInt {
 public:
  // The trace is held by reference, so the vector must outlive the property.
  static std::shared_ptr<RecordingInt> Create(std::vector<std::string>& trace, std::int32_t value,
                                              const std::string& name = {}, bool global = false) {
    // The constructor is protected, which rules out make_shared. Init runs as a second step
    // because a virtual call from the base constructor would not reach the GetInitValue override
    // below.
    std::shared_ptr<RecordingInt> p(new RecordingInt(trace));
    p->Init(value, name, global);
    return p;
  }

 protected:
  explicit RecordingInt(std::vector<std::string>& trace) : m_Trace(trace) {}
  // Multiplying by ten separates the stored value from the one passed in: Create(trace, 4) holds
  // 40. Logging Name() here also proves that the name is set before the initial value is worked
  // out.
  std::int32_t GetInitValue(const std::int32_t& initialValue) override {
    m_Trace.push_back("init " + std::to_string(initialValue) + " name '" + Name() + "'");
    return initialValue * 10;
  }
  void SetValue(const std::int32_t& value) override {
    m_Trace.push_back("set " + std::to_string(value));
    ObservableInt::SetValue(value);
  }
  // The entry is written before the base call that runs the listeners, so "announce 7" stands
  // ahead of "listener 7" in the trace.
  void OnValueChanged(const std::int32_t& value) override {
    m_Trace.push_back("announce " + std::to_string(value));
    ObservableInt::OnValueChanged(value);
  }

 private:
  std::vector<std::string>& m_Trace;
};

using ObservableChangeRule = RegistryFixture;

TEST_F(ObservableChangeRule, ConstructionIsSilentAndEqualWritesRunNeitherStep) {
  std::vector<std::string> trace;
  auto p = RecordingInt::Create(trace, 4, "answer");
  EXPECT_EQ(p->Value(), 40);
  p->AddObserver([&](int v) { trace.push_back("listener " + std::to_string(v)); });
  // Neither "set" nor "announce" appears, so the initial value does not take the path of an
  // ordinary write.
  EXPECT_EQ(trace, (std::vector<std::string>{"init 4 name 'answer'"}));

  trace.clear();
  // 40 is the stored value, not the 4 given to Create, so this is the equal write. The comparison
  // comes before SetValue, which is why not even a "set 40" is recorded.
  p->Value(40);
  EXPECT_TRUE(trace.empty());

  // This listener reads the property itself as well as its argument. Reading 7 proves that the
  // value is stored before anyone is told.
  p->AddObserver([&](int v) { trace.push_back("second " + std::to_string(v) + " reads " + std::to_string(*p)); });
  p->Value(7);
  EXPECT_EQ(trace, (std::vector<std::string>{"set 7", "announce 7", "listener 7", "second 7 reads 7"}));
}

TEST_F(ObservableChangeRule, NestedWriteAnnouncesAtOnceAndLaterListenersKeepTheFirstValue) {
  std::vector<std::string> trace;
  auto p = ObservableInt::Create(0);
  // Builds a listener that records the announced value and the current one as "who
  // announced/current", so the two can be seen to differ during a nested write.
  auto note = [&](const char* who) {
    return [&trace, &p, who](int v) { trace.push_back(std::string(who) + " " + std::to_string(v) + "/" +
                                                      std::to_string(p->Value())); };
  };
  p->AddObserver(note("a"));
  p->AddObserver([&](int v) {
    trace.push_back("b " + std::to_string(v));
    // The guard on 1 makes the nested write happen once, while the outer announcement is still on
    // its way to c.
    if (v == 1) p->Value(2);
    // Writes 2 over 2 in both rounds. If equal writes announced, b would call itself without end.
    p->Value(v == 1 ? 2 : v);  // the value being announced: nothing
  });
  p->AddObserver(note("c"));
  p->Value(1);
  // The write of 2 runs its whole announcement inside b's call, so c hears 2 before it hears 1.
  // The outer round then goes on with its own value, which gives "c 1/2": announced 1, property
  // already at 2.
  EXPECT_EQ(trace, (std::vector<std::string>{"a 1/1", "b 1", "a 2/2", "b 2", "c 2/2", "c 1/2"}));
}

TEST_F(ObservableChangeRule, ListenersAddedOrRemovedDuringAnAnnouncement) {
  auto p = ObservableInt::Create();
  std::vector<std::string> trace;
  // Captured by reference because the first listener needs the id before the second one has been
  // added; it is filled in below, ahead of the first write.
  int victim = 0;
  p->AddObserver([&](int v) {
    trace.push_back("first " + std::to_string(v));
    if (v == 1) {
      // Done only for the value 1, so the second write does not add another late listener.
      p->AddObserver([&](int w) { trace.push_back("late " + std::to_string(w)); });
      p->RemoveObserver(victim);
    }
  });
  victim = p->AddObserver([&](int v) { trace.push_back("victim " + std::to_string(v)); });
  p->Value(1);
  p->Value(2);
  // A removal counts at once: victim stands later in the same round and is still skipped. An
  // addition counts from the next round: late misses 1 and hears 2.
  EXPECT_EQ(trace, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST_F(ObservableChangeRule, ThrowingListenerIsLoggedWithTheNameAndTheOthersRun) {
  auto p = ObservableInt::Create(0, "health");
  std::vector<int> heard;
  // Added first on purpose, so the listener after it shows that the round goes on past the
  // exception.
  p->AddObserver([](int) { throw std::runtime_error("boom"); });
  p->AddObserver([&](int v) { heard.push_back(v); });
  EXPECT_NO_THROW(p->Value(3));
  EXPECT_EQ(p->Value(), 3);
  EXPECT_EQ(heard, std::vector<int>{3});
  // The exception text and the property name arrive in separate fields of the log entry, so both
  // must match on the same entry.
  bool logged = false;
  for (const auto& e : log.Entries(ELogLevel::Error))
    logged = logged || (e.text == "boom" && e.context == "Observable property health");
  EXPECT_TRUE(logged);
}

TEST_F(ObservableChangeRule, ObserversLandOnTheTypedEventAndRemoveAllClearsThem) {
  auto p = ObservableString::Create();
  // A string property made without a value holds a present, empty string, not an absent one.
  EXPECT_EQ(p->Value(), std::optional<std::string>(""));
  int heard = 0;
  p->AddObserver([&](const std::optional<std::string>&) { ++heard; });
  EXPECT_EQ(p->ChangeEvent().ListenerCount(), 1u);
  // Empty to absent counts as a change and gives the single call that heard counts. The write of
  // "x" comes after the removal and adds nothing.
  p->Value(std::nullopt);
  p->RemoveAllObservers();
  p->Value("x");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(ObservableSprite::Create()->Value(), nullptr);
  auto d = ObservableDouble::Create();
  EXPECT_EQ(d->Value(), 0.0);
  EXPECT_EQ(d->Name(), "");
  EXPECT_FALSE(ObservableDouble::IsRegistered(""));
}

// One row: a class, a stored value, a written value, whether the write announces.
struct EqualityRow {
  std::string what;
  // Run when the row is checked, not while the table is being built.
  std::function<bool()> announces;
  bool expected;
};

// Returns a closure that owns copies of both values and makes a fresh, unnamed property when it is
// called. ValueType is a nested type, so P cannot be deduced from the arguments and has to be
// spelled out: Write<ObservableInt>(1, 2) creates a property at 1, writes 2 and returns true.
template <class P>
std::function<bool()> Write(typename P::ValueType from, typename P::ValueType to) {
  return [from, to] {
    auto p = P::Create(from);
    bool heard = false;
    p->AddObserver([&](const typename P::ValueType&) { heard = true; });
    p->Value(to);
    return heard;
  };
}

TEST_F(ObservableChangeRule, EqualityTableOverTheTwentyTwoClasses) {
  using namespace engine;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const double dnan = std::numeric_limits<double>::quiet_NaN();
  // Two objects built from the same arguments. The twin row expects an announcement, so sprites
  // are compared by identity and not by content.
  auto sprite = std::make_shared<const Sprite>(1, 1);
  auto twin = std::make_shared<const Sprite>(1, 1);
  // The date-time row changes only the kind of this value. The ticks stay equal, and that alone
  // decides, so the write is dropped.
  const DateTime utc(2024, 5, 6, 7, 8, 9, EDateTimeKind::Utc);
  // Comparison is exact, with no tolerance: 0 to 1e-300 and a vector step of 0.0000001 both
  // announce, and so does a negated quaternion, although it stands for the same rotation. For
  // floats and vectors NaN equals NaN and 0 equals -0. Bounds differ on the first point: a NaN in
  // the centre makes identical bounds count as changed, so writing them again announces again.
  const std::vector<EqualityRow> rows{
      {"bool same", Write<ObservableBool>(true, true), false},
      {"bool other", Write<ObservableBool>(true, false), true},
      {"int", Write<ObservableInt>(1, 2), true},
      {"long", Write<ObservableLong>(std::int64_t{1} << 40, std::int64_t{1} << 40), false},
      {"float NaN to NaN", Write<ObservableFloat>(nan, nan), false},
      {"float 0 to -0", Write<ObservableFloat>(0.0f, -0.0f), false},
      {"double NaN to NaN", Write<ObservableDouble>(dnan, dnan), false},
      {"double 0 to 1e-300", Write<ObservableDouble>(0.0, 1e-300), true},
      {"text empty to absent", Write<ObservableString>(std::optional<std::string>(""), std::nullopt), true},
      {"text absent to empty", Write<ObservableString>(std::nullopt, std::optional<std::string>("")), true},
      {"text case", Write<ObservableString>(std::optional<std::string>("a"), std::optional<std::string>("A")), true},
      {"date-time kind only", Write<ObservableDateTime>(utc, DateTime::SpecifyKind(utc, EDateTimeKind::Local)), false},
      {"time span", Write<ObservableTimeSpan>(TimeSpan(1), TimeSpan(-1)), true},
      {"sprite same object", Write<ObservableSprite>(SpriteRef(sprite), SpriteRef(sprite)), false},
      {"sprite twin object", Write<ObservableSprite>(SpriteRef(sprite), SpriteRef(twin)), true},
      {"sprite absent", Write<ObservableSprite>(SpriteRef(), SpriteRef()), false},
      {"vector2 -0", Write<ObservableVector2>(Vector2(0, 0), Vector2(-0.0f, 0)), false},
      {"vector2 tiny", Write<ObservableVector2>(Vector2(0, 0), Vector2(0, 0.0000001f)), true},
      {"vector3 NaN", Write<ObservableVector3>(Vector3(nan, 1, 2), Vector3(nan, 1, 2)), false},
      {"vector4", Write<ObservableVector4>(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 5)), true},
      {"color NaN", Write<ObservableColor>(Color(nan, 0, 0, 1), Color(nan, 0, 0, 1)), false},
      {"rect", Write<ObservableRect>(Rect(0, 0, 1, 1), Rect(0, 0, 1, 2)), true},
      {"bounds NaN always changes",
       Write<ObservableBounds>(Bounds(Vector3(nan, 0, 0), Vector3(1, 1, 1)), Bounds(Vector3(nan, 0, 0), Vector3(1, 1, 1))),
       true},
      {"bounds -0", Write<ObservableBounds>(Bounds(Vector3(0, 0, 0), Vector3(1, 1, 1)),
                                            Bounds(Vector3(-0.0f, 0, 0), Vector3(1, 1, 1))),
       false},
      {"quaternion negated", Write<ObservableQuaternion>(Quaternion(0.5f, 0.5f, 0.5f, 0.5f),
                                                         Quaternion(-0.5f, -0.5f, -0.5f, -0.5f)),
       true},
      {"color32", Write<ObservableColor32>(Color32(1, 2, 3, 4), Color32(1, 2, 3, 4)), false},
      {"vector2int", Write<ObservableVector2Int>(Vector2Int(1, 2), Vector2Int(2, 1)), true},
      {"vector3int", Write<ObservableVector3Int>(Vector3Int(1, 2, 3), Vector3Int(1, 2, 3)), false},
      {"rangeint", Write<ObservableRangeInt>(RangeInt(1, 2), RangeInt(1, 3)), true},
      {"rectint", Write<ObservableRectInt>(RectInt(1, 2, 3, 4), RectInt(1, 2, 3, 4)), false},
      {"boundsint", Write<ObservableBoundsInt>(BoundsInt(Vector3Int(1, 2, 3), Vector3Int(1, 1, 1)),
                                               BoundsInt(Vector3Int(1, 2, 3), Vector3Int(1, 1, 2))),
       true},
  };
  // The row's text is added to the message, since the line number is the same for the whole table.
  for (const auto& row : rows) EXPECT_EQ(row.announces(), row.expected) << row.what;
}

TEST_F(ObservableChangeRule, EqualsHashAndOperators) {
  auto a = ObservableFloat::Create(std::numeric_limits<float>::quiet_NaN());
  // Negating gives a NaN with another sign bit, so a hash over the raw bits would differ. Values
  // that compare equal must hash alike, which the -0 pair below checks as well.
  auto b = ObservableFloat::Create(-std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(a->Equals(b.get()));
  EXPECT_EQ(a->GetHashCode(), b->GetHashCode());  // every NaN hashes alike
  auto zero = ObservableFloat::Create(0.0f);
  auto negZero = ObservableFloat::Create(-0.0f);
  EXPECT_EQ(zero->GetHashCode(), negZero->GetHashCode());
  EXPECT_TRUE(*zero == -0.0f);
  EXPECT_FALSE(*zero != -0.0f);
  EXPECT_TRUE(*zero != 1.0f);
  // The hash follows the current value, so a property written while it serves as a key in a hashed
  // container could no longer be found there.
  const auto before = zero->GetHashCode();
  zero->Value(2.5f);
  EXPECT_NE(zero->GetHashCode(), before);

  auto plain = ObservableInt::Create(5);
  std::vector<std::string> trace;
  auto sub = RecordingInt::Create(trace, 0);  // a subclass over the same type
  // Create stored 0 * 10 = 0, so this write is what brings the subclass level with plain.
  sub->Value(5);
  // Equals looks at the value type and the value, not at the exact class. The casts pick the
  // overload: the same 5 held as a 64-bit property is not equal, and a null pointer gives false.
  EXPECT_TRUE(plain->Equals(static_cast<const ObservableProperty<std::int32_t>*>(sub.get())));
  EXPECT_FALSE(plain->Equals(static_cast<const ObservableProperty<std::int32_t>*>(nullptr)));
  EXPECT_FALSE(plain->Equals(static_cast<const ObservableProperty<std::int64_t>*>(ObservableLong::Create(5).get())));

  auto none1 = ObservableString::Create(std::nullopt);
  auto none2 = ObservableString::Create(std::nullopt);
  EXPECT_TRUE(none1->Equals(none2.get()));
  EXPECT_EQ(none1->GetHashCode(), none2->GetHashCode());

  // Both temporaries live until the end of the statement, so equal addresses mean one shared
  // comparer and not memory used twice.
  EXPECT_EQ(&ObservableVector2::Create()->equalityComparer(), &ObservableVector2::Create()->equalityComparer());
  EXPECT_EQ(&ObservableInt::Create()->equalityComparer(), &ObservableInt::Create()->equalityComparer());
}

using ObservableRegistry = RegistryFixture;

TEST_F(ObservableRegistry, DecidedCases) {
  auto first = ObservableInt::Create(1, "score", true);
  // The first holder keeps the name. The second property is created and works, but it can be
  // reached only through its own pointer, so writing 3 to it leaves GetValue("score") at 1.
  auto second = ObservableInt::Create(2, "score", true);
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "Duplicated global observable property: score"));
  EXPECT_EQ(ObservableInt::GetGlobal("score"), first);
  second->Value(3);  // works unregistered
  EXPECT_EQ(second->Value(), 3);
  EXPECT_EQ(ObservableInt::GetValue("score"), 1);

  auto unnamed = ObservableInt::Create(1, "", true);
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "Observable property without a name cannot be global"));
  EXPECT_FALSE(ObservableInt::IsRegistered(""));
  EXPECT_FALSE(ObservableInt::Unregister(""));

  // Other value types keep their own registries.
  auto text = ObservableString::Create(std::string("t"), "score", true);
  auto sprite = ObservableSprite::Create(nullptr, "score", true);
  EXPECT_EQ(ObservableString::GetGlobal("score"), text);
  EXPECT_EQ(ObservableSprite::GetGlobal("score"), sprite);
  EXPECT_FALSE(ObservableLong::IsRegistered("score"));
  // A name that is not registered reads as the zero of the value type instead of failing, so a
  // real 0 can be told from a missing property only with IsRegistered.
  EXPECT_EQ(ObservableLong::GetValue("score"), 0);
  EXPECT_FALSE(ObservableInt::IsRegistered("Score"));

  int heard = 0;
  int id = 0;
  // The static form returns whether the name was found, so the listener id needed for removal
  // comes back through the pointer.
  EXPECT_TRUE(ObservableInt::AddObserver("score", [&](int) { ++heard; }, &id));
  EXPECT_TRUE(ObservableInt::SetValue("score", 1));  // equal: true, silent
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(ObservableInt::SetValue("score", 9));
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(ObservableInt::RemoveObserver("score", id));
  EXPECT_TRUE(ObservableInt::RemoveObserver("score", id));  // already gone: still true
  // True again means that the name exists, not that there was a listener to remove.
  EXPECT_TRUE(ObservableInt::RemoveAllObservers("score"));

  // The empty name is treated like any unknown one. The first argument decides the result, so even
  // a valid listener is refused.
  for (const std::string missing : {"nobody", ""}) {
    EXPECT_FALSE(ObservableInt::SetValue(missing, 1)) << missing;
    EXPECT_FALSE(ObservableInt::AddObserver(missing, [](int) {})) << missing;
    EXPECT_FALSE(ObservableInt::RemoveObserver(missing, 1)) << missing;
    EXPECT_FALSE(ObservableInt::RemoveAllObservers(missing)) << missing;
    EXPECT_EQ(ObservableInt::GetGlobal(missing), nullptr) << missing;
  }
  const auto q = ObservableQuaternion::GetValue("nobody");
  // All four parts are zero, which is not the identity rotation (0, 0, 0, 1); the components are
  // compared one by one to pin that down.
  EXPECT_EQ((std::vector<float>{q.x, q.y, q.z, q.w}), (std::vector<float>{0, 0, 0, 0}));
  EXPECT_EQ(ObservableDateTime::GetValue("nobody").Ticks(), 0);
  // Differs from a property created without a value, which holds "" instead of an absent string.
  EXPECT_EQ(ObservableString::GetValue("nobody"), std::nullopt);
}

TEST_F(ObservableRegistry, UnregisterKeepsThePropertyAndFreesTheName) {
  EXPECT_FALSE(ObservableRectInt::Unregister("never"));  // before any registration
  // Must also work on a registry that holds nothing.
  ObservableRectInt::UnregisterAll();
  auto p = ObservableInt::Create(4, "lives", true);
  int heard = 0;
  p->AddObserver([&](int) { ++heard; });
  EXPECT_TRUE(ObservableInt::Unregister("lives"));
  EXPECT_FALSE(ObservableInt::Unregister("lives"));
  // Puts the existing object back under the freed name, so UnregisterAll has something to drop.
  ObservableInt::Register("lives", p);
  ObservableInt::UnregisterAll();
  EXPECT_FALSE(ObservableInt::IsRegistered("lives"));
  p->Value(5);
  // The listener belongs to the property and not to the registry, so it still hears the write
  // after the name was dropped twice.
  EXPECT_EQ(heard, 1);
  // The old property is still alive through p, yet the name is free for a new one.
  auto again = ObservableInt::Create(0, "lives", true);
  EXPECT_EQ(ObservableInt::GetGlobal("lives"), again);
}

}  // namespace
