/*
 * Reads, writes and calls members by name and checks the result, the exceptions and the logged
 * error text. Deer is the sample class: RegisterDeer opens part of its members under string names,
 * and the fixture makes sure this has happened before a test touches them. Two kinds of failure
 * are kept apart: a name that is not found yields an empty value or a log entry, while a wrong
 * value type or a null target throws. The last two tests leave the fixture behind, one asking the
 * lookup layer directly and the other using engine components that are registered elsewhere.
 */
#include "util/ReflectionExtension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "util/AreaRegistry.h"
#include "util/ReflectionLookup.h"
#include "util/SceneMarkerA.h"
#include "util/SceneMarkerB.h"

namespace HuntGame {
namespace {

using engine::ELogLevel;

// Each member stands for one case the tests need: instance and static fields, properties with a
// getter, a setter or both, overloads, and static methods. The state is public so that a test can
// check a write without going back through reflection.
struct Deer {
  std::int32_t age = 3;
  std::string name = "Roe";
  std::int32_t secret = 42;  // public, but not opened
  static std::int32_t herd;

  std::int32_t level() const { return m_Level; }
  void SetLevel(std::int32_t v) { m_Level = v; }
  // The value does not fit in 32 bits, so it comes back intact only if the whole path keeps 64
  // bits.
  std::int64_t id() const { return 9000000000; }
  void SetTag(std::string t) { m_Tag = std::move(t); }
  static double Speed() { return 2.5; }

  // The result counts the calls made on this object, so a first Invoke returning 1 shows that the
  // method ran once and on the caller's own instance, not on a copy used before.
  std::int32_t Calls() { return ++m_Calls; }
  std::string Describe(std::int32_t times, const std::string& word) const {
    std::string s;
    for (int i = 0; i < times; ++i) s += word;
    return s;
  }
  // The two overloads differ only in parameter type, and the returned text tells which one was
  // chosen.
  std::string Scale(std::int32_t) const { return "int"; }
  std::string Scale(float) const { return "float"; }
  void Rename(std::string n) { name = std::move(n); }
  static bool IsHerd(std::int32_t n) { return n == herd; }

  std::int32_t m_Level = 1;
  std::string m_Tag;
  std::int32_t m_Calls = 0;
};
std::int32_t Deer::herd = 12;

void RegisterDeer() {
  // A static local is initialised once per process, so the members are opened a single time
  // although every fixture set-up and the lookup test call this function.
  static const bool done = [] {
    // A null getter makes a property write-only and a null setter makes it read-only. Scale needs
    // the casts because the address of an overloaded method is ambiguous without a target type.
    Reflect<Deer>("Deer")
        .Field("age", &Deer::age)
        .Field("name", &Deer::name)
        .Field("herd", &Deer::herd)
        .Property("level", &Deer::level, &Deer::SetLevel)
        .Property("id", &Deer::id, nullptr)
        .Property("tag", nullptr, &Deer::SetTag)
        .Property("Speed", &Deer::Speed)
        .Method("Calls", &Deer::Calls)
        .Method("Describe", &Deer::Describe)
        .Method("Scale", static_cast<std::string (Deer::*)(std::int32_t) const>(&Deer::Scale))
        .Method("Scale", static_cast<std::string (Deer::*)(float) const>(&Deer::Scale))
        .Method("Rename", &Deer::Rename)
        .Method("IsHerd", &Deer::IsHerd);
    return true;
  }();
  (void)done;
}

class Reflection : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDeer(); }
  // Each test gets a new Deer with the default values, but the static herd is shared by the whole
  // process.
  Deer deer;
  testsupport::LogCapture log;
};

TEST_F(Reflection, FieldsReadAndWrite) {
  EXPECT_EQ(ReflectionExtension::GetFieldValue<std::int32_t>(deer, "age"), 3);
  EXPECT_EQ(ReflectionExtension::GetFieldValue<std::string>(&deer, "name"), "Roe");
  ReflectionExtension::SetFieldValue(deer, "age", 5);
  ReflectionExtension::SetFieldValue(deer, "name", "Red");
  EXPECT_EQ(deer.age, 5);
  EXPECT_EQ(deer.name, "Red");
  // A static field through an instance and through the class.
  EXPECT_EQ(ReflectionExtension::GetFieldValue<std::int32_t>(deer, "herd"), 12);
  // A Type target carries no instance, so it can reach static members only.
  ReflectionExtension::SetFieldValue(ReflectTarget::Type<Deer>(), "herd", 13);
  EXPECT_EQ(Deer::herd, 13);
  // Later tests count on 12, for example the IsHerd call, so the shared static is put back.
  Deer::herd = 12;
  log.ExpectNoErrors();
}

TEST_F(Reflection, UnlistedMembersActAsMissing) {
  // Read silently as the empty value; written with the error text.
  EXPECT_EQ(ReflectionExtension::GetFieldValue<std::int32_t>(deer, "secret"), 0);
  // This has to come before the write below, which does log an error.
  EXPECT_TRUE(log.Entries(ELogLevel::Error).empty());
  ReflectionExtension::SetFieldValue(deer, "secret", 1);
  EXPECT_EQ(deer.secret, 42);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Cannot find field 'secret' in 'Deer' class"));
  // Unlike the field read above, reading a missing property logs an error. The untyped call
  // returns a variant, and std::monostate is its empty state.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(ReflectionExtension::GetPropertyValue(deer, "secret")));
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Cannot find property 'secret' in 'Deer' class"));
  ReflectionExtension::SetPropertyValue(deer, "weight", 1.0f);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Cannot find property 'weight' in 'Deer' class"));
  EXPECT_EQ(ReflectionExtension::Invoke<std::int32_t>(deer, "Secret", {}), 0);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Cannot find method 'Secret' in 'Deer' class"));
  // An instance member is not reached through the class.
  ReflectionExtension::GetPropertyValue(ReflectTarget::Type<Deer>(), "level");
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Cannot find property 'level' in 'Deer' class"));
}

TEST_F(Reflection, Properties) {
  EXPECT_EQ(ReflectionExtension::GetPropertyValue<std::int32_t>(deer, "level"), 1);
  ReflectionExtension::SetPropertyValue(deer, "level", 7);
  EXPECT_EQ(deer.m_Level, 7);
  EXPECT_EQ(ReflectionExtension::GetPropertyValue<std::int64_t>(deer, "id"), 9000000000);
  EXPECT_EQ(ReflectionExtension::GetPropertyValue<double>(ReflectTarget::Type<Deer>(), "Speed"), 2.5);

  // Writing without a setter is logged and dropped, not thrown, so the id reads the same
  // afterwards.
  ReflectionExtension::SetPropertyValue(deer, "id", std::int64_t{1});
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Property 'id' is not writable!"));
  EXPECT_EQ(ReflectionExtension::GetPropertyValue<std::int64_t>(deer, "id"), 9000000000);

  ReflectionExtension::SetPropertyValue(deer, "tag", "alpha");
  EXPECT_EQ(deer.m_Tag, "alpha");
  // With no getter the typed read falls back to an empty string, although m_Tag now holds "alpha".
  EXPECT_EQ(ReflectionExtension::GetPropertyValue<std::string>(deer, "tag"), "");
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Property 'tag' is not readable!"));
}

TEST_F(Reflection, WrongTypesAreCastErrors) {
  // Types must match exactly. Nothing is converted, not even std::int32_t to float or a
  // std::int64_t property to std::int32_t.
  EXPECT_THROW(ReflectionExtension::GetFieldValue<float>(deer, "age"), ReflectCastError);
  EXPECT_THROW(ReflectionExtension::GetPropertyValue<std::int32_t>(deer, "id"), ReflectCastError);
  // 1.5 is a double and the field is a std::int32_t, so the write throws before storing anything;
  // the last check finds age still at 3.
  EXPECT_THROW(ReflectionExtension::SetFieldValue(deer, "age", 1.5), ReflectCastError);
  EXPECT_THROW(ReflectionExtension::Invoke<bool>(deer, "Calls", {}), ReflectCastError);
  EXPECT_EQ(deer.age, 3);
}

TEST_F(Reflection, InvokeMatchesNameAndArgumentTypes) {
  EXPECT_EQ(ReflectionExtension::Invoke<std::int32_t>(deer, "Calls", {}), 1);
  EXPECT_EQ(ReflectionExtension::Invoke<std::string>(deer, "Describe", {std::int32_t{2}, std::string("ha")}), "haha");
  EXPECT_EQ(ReflectionExtension::Invoke<std::string>(deer, "Scale", {1.0f}), "float");
  EXPECT_EQ(ReflectionExtension::Invoke<std::string>(deer, "Scale", {std::int32_t{1}}), "int");
  // A void method gives back the empty variant, the same as a missing one, so the changed name is
  // what proves the call happened.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(ReflectionExtension::Invoke(deer, "Rename", {std::string("Elk")})));
  EXPECT_EQ(deer.name, "Elk");
  EXPECT_TRUE(ReflectionExtension::Invoke<bool>(ReflectTarget::Type<Deer>(), "IsHerd", {std::int32_t{12}}));
  // Placed before the failing call below, since that one adds an error to the same log.
  log.ExpectNoErrors();

  // 1.0 is a double, which matches neither the std::int32_t nor the float overload, so the method
  // counts as not found instead of being narrowed to float.
  EXPECT_EQ(ReflectionExtension::Invoke<std::string>(deer, "Scale", {1.0}), "");
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Cannot find method 'Scale' in 'Deer' class"));
}

TEST_F(Reflection, NullTargetsAndArgumentsAreNullReferences) {
  Deer* none = nullptr;
  EXPECT_THROW(ReflectionExtension::GetFieldValue<std::int32_t>(none, "age"), engine::NullReferenceError);
  EXPECT_THROW(ReflectionExtension::SetPropertyValue(none, "level", 1), engine::NullReferenceError);
  // Rename exists and takes one argument, so an empty value in that place is a null reference and
  // not a missing method.
  EXPECT_THROW(ReflectionExtension::Invoke(deer, "Rename", {ReflectValue{}}), engine::NullReferenceError);
}

TEST(ReflectionLookup, FindsOpenedMembers) {
  RegisterDeer();
  const ReflectClass* cls = ReflectionRegistry::Instance().Find("Deer");
  ASSERT_NE(cls, nullptr);
  EXPECT_NE(ReflectionLookup::GetFieldEx(cls, "age"), nullptr);
  EXPECT_EQ(ReflectionLookup::GetFieldEx(cls, "secret"), nullptr);
  EXPECT_NE(ReflectionLookup::GetPropertyEx(cls, "id"), nullptr);
  const auto* f = ReflectionLookup::GetMethodEx(cls, "Scale", {EReflectType::Float});
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->params, std::vector<EReflectType>{EReflectType::Float});
  EXPECT_EQ(ReflectionLookup::GetMethodEx(cls, "Scale", {EReflectType::Double}), nullptr);
  // Describe takes two parameters, yet an empty type list finds it: the empty list does not mean
  // "no parameters" here.
  EXPECT_NE(ReflectionLookup::GetMethodEx(cls, "Describe", {}), nullptr);
}

TEST(ReflectionRegistry, OpensTheMarkersAndTheAreaCategory) {
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  engine::GameObject* go = engine::GameObject::Create("Marked");
  auto* a = go->AddComponent<AreaKit::SceneMarkerA>();
  auto* b = go->AddComponent<AreaKit::SceneMarkerB>();
  auto* area = go->AddComponent<AreaKit::AreaRegistry>();

  // Found by the object's own type, also through a base pointer.
  engine::Component* asComponent = a;
  ReflectionExtension::SetFieldValue(asComponent, "targetSize", 2.5f);
  EXPECT_EQ(a->targetSize, 2.5f);
  ReflectionExtension::SetFieldValue(b, "carcategory", "truck");
  ReflectionExtension::SetFieldValue(b, "activeLevel", 3);
  EXPECT_EQ(b->carcategory, "truck");
  EXPECT_EQ(ReflectionExtension::GetFieldValue<std::int32_t>(b, "activeLevel"), 3);
  ReflectionExtension::SetFieldValue(area, "category", "lake");
  EXPECT_EQ(ReflectionExtension::GetFieldValue<std::string>(area, "category"), "lake");
  log.ExpectNoErrors();

  // Components that opened nothing find nothing.
  ReflectionExtension::SetFieldValue(go->transform(), "name", "x");
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Cannot find field 'name' in 'Transform' class"));
}

}  // namespace
}  // namespace HuntGame
