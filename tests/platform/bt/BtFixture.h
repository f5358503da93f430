/*
 * Gives behaviour-tree tests tasks that record their hooks, short builders for tree documents and
 * a fixture that loads and runs them. A test builds JSON with the helpers, turns it into an asset
 * with Asset and puts it on a new object with Spawn. While the tree runs, the tasks write to the
 * one shared World and read their scripted answers from it. The test steers them through On and
 * SetCondition and reads the journal with Take. SetUp registers the task types before any document
 * is parsed, and World is replaced before and after each test.
 */
#pragma once
// Journaling tasks and a fixture for the behaviour-tree tests. Every journaled task writes
// "<Name>.<Hook>" into one journal; a test can hang an action on any "<Name>.<Hook>".
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/bt/StandardTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TreeAssetParser.h"
#include "platform/bt/TreeComponent.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace bttest {

using bt::TaskStatus;
using json = nlohmann::json;

// One instance per process, because the factory creates the tasks and a test has no chance to hand
// them a context.
struct World {
  std::vector<std::string> journal;
  std::map<std::string, std::function<void()>> actions;
  std::map<std::string, TaskStatus> conditions;  // answers of Check by name; Success when absent
  static World& Get() {
    static World w;
    return w;
  }
  void Note(const std::string& name, const char* hook) {
    const std::string key = name + "." + hook;
    // The entry is written before the action runs, so hooks that the action itself triggers appear
    // after it in the journal.
    journal.push_back(key);
    auto it = actions.find(key);
    if (it != actions.end()) {
      // Calling through a copy keeps the function alive if the action assigns a new one under the
      // same key with On.
      auto fn = it->second;  // the action may replace itself
      fn();
    }
  }
};

// Adds journaling to any task class while leaving OnUpdate to Base or to a subclass. The five
// overrides do not call the Base versions, so behaviour that Base puts into these hooks does not
// run here.
template <class Base>
class Journaled : public Base {
 public:
  std::string Name;
  void OnAwake() override { World::Get().Note(Name, "OnAwake"); }
  void OnStart() override { World::Get().Note(Name, "OnStart"); }
  void OnEnd() override { World::Get().Note(Name, "OnEnd"); }
  void OnConditionalAbort() override { World::Get().Note(Name, "OnConditionalAbort"); }
  void OnRunComplete() override { World::Get().Note(Name, "OnRunComplete"); }
};

// An action answering its Results in turn (the last one repeats), across starts and runs.
class Probe : public Journaled<bt::Action> {
 public:
  // Must hold at least one entry, since OnUpdate picks from it by index.
  std::vector<TaskStatus> Results{TaskStatus::Success};
  int Counter = 0;
  bool Throw = false;
  TaskStatus OnUpdate() override {
    World::Get().Note(Name, "OnUpdate");
    // The journal entry and the count come before the throw, so an update that throws is still
    // recorded.
    ++Counter;
    if (Throw) throw std::runtime_error("probe failed");
    // The index is capped at the last entry. With Results {Running, Success} the calls use indexes
    // 0, 1, 1 and so on, giving Running, Success, Success. No hook resets m_Next, so a restarted
    // Probe goes on where it stopped.
    const TaskStatus s = Results[std::min(m_Next, Results.size() - 1)];
    ++m_Next;
    return s;
  }

 private:
  // The same type as Results.size(), which std::min needs to deduce a single type.
  std::size_t m_Next = 0;
};

class Check : public Journaled<bt::Conditional> {
 public:
  TaskStatus OnUpdate() override {
    World::Get().Note(Name, "OnUpdate");
    // Looked up on each update, so a SetCondition in the middle of a run counts from the next
    // evaluation.
    auto it = World::Get().conditions.find(Name);
    return it == World::Get().conditions.end() ? TaskStatus::Success : it->second;
  }
};

// Carries one field of each kind the variable tests need.
class VarProbe : public bt::Action {
 public:
  bt::SharedFloat X{7.0f};
  bt::SharedSceneObject Obj;
  std::vector<bt::SharedInt> Ints;
  std::vector<bt::NamedVariable> Named;
  std::vector<bt::Interrupt*> Targets;
  int Plain = 11;
};

// A record field, for the record codec's warnings and the task reference.
struct Spot {
  std::string Name;
  // This default shows up in the task reference and is what a document gets when it leaves Count
  // out.
  int Count = 2;
};
class SpotTask : public bt::Action {
 public:
  Spot Where;
};

using JSequence = Journaled<bt::Sequence>;
using JSelector = Journaled<bt::Selector>;
using JParallel = Journaled<bt::Parallel>;
using JInterrupt = Journaled<bt::Interrupt>;
using JRepeater = Journaled<bt::Repeater>;

}  // namespace bttest

// Has to stand after Spot and before SpotTask is registered, because a template must be
// specialised before its first use would instantiate the general form.
template <>
struct bt::RecordFields<bttest::Spot> {
  static void Describe(bt::RecordBuilder<bttest::Spot>& r) {
    r.Field("Name", &bttest::Spot::Name).Field("Count", &bttest::Spot::Count);
  }
};

namespace bttest {

// Runs before each test, so it must be repeatable: registering the same class under its name again
// is not an error. The strings are the names that documents use. Members without a Field call,
// such as Counter of Probe, cannot be set from a document.
inline void RegisterJournaled() {
  bt::RegisterStandardTasks();
  bt::TaskFactory::Register<Probe, bt::Action>("Probe")
      .Field("Name", &Probe::Name)
      .Field("Results", &Probe::Results)
      .Field("Throw", &Probe::Throw);
  bt::TaskFactory::Register<Check, bt::Conditional>("Check").Field("Name", &Check::Name);
  bt::TaskFactory::Register<VarProbe, bt::Action>("VarProbe")
      .Field("X", &VarProbe::X)
      .Field("Obj", &VarProbe::Obj)
      .Field("Ints", &VarProbe::Ints)
      .Field("Named", &VarProbe::Named)
      .Field("Targets", &VarProbe::Targets)
      .Field("Plain", &VarProbe::Plain);
  bt::TaskFactory::Register<SpotTask, bt::Action>("SpotTask").Field("Where", &SpotTask::Where);
  bt::TaskFactory::Register<JSequence, bt::Sequence>("JSequence").Field("Name", &JSequence::Name);
  bt::TaskFactory::Register<JSelector, bt::Selector>("JSelector").Field("Name", &JSelector::Name);
  bt::TaskFactory::Register<JParallel, bt::Parallel>("JParallel").Field("Name", &JParallel::Name);
  bt::TaskFactory::Register<JInterrupt, bt::Interrupt>("JInterrupt").Field("Name", &JInterrupt::Name);
  bt::TaskFactory::Register<JRepeater, bt::Repeater>("JRepeater").Field("Name", &JRepeater::Name);
}

// Tree-building shorthands.
inline json Leaf(const std::string& name, std::vector<std::string> results = {"Success"}, int id = -1) {
  json j = {{"type", "Probe"}, {"fields", {{"Name", name}, {"Results", results}}}};
  // A negative id means none: the key is left out of the document.
  if (id >= 0) j["id"] = id;
  return j;
}
inline json Cond(const std::string& name) { return {{"type", "Check"}, {"fields", {{"Name", name}}}}; }
// For types with a Name field, such as the J types; Plain serves those without one.
inline json Node(const std::string& type, const std::string& name, std::vector<json> children,
                 const std::string& abort = "", int id = -1) {
  json j = {{"type", type}, {"fields", {{"Name", name}}}, {"children", children}};
  if (!abort.empty()) j["abort"] = abort;
  if (id >= 0) j["id"] = id;
  return j;
}
// Writes children even when the list is empty, so composites without children can be tested, but
// leaves fields out when there are none.
inline json Plain(const std::string& type, std::vector<json> children, json fields = json::object()) {
  json j = {{"type", type}, {"children", children}};
  if (!fields.empty()) j["fields"] = fields;
  return j;
}
inline json Tree(json root, json extra = json::object()) {
  json doc = {{"format", "hunt-bt/1"}, {"root", std::move(root)}};
  // Extra keys are assigned, so one that repeats format or root replaces it.
  for (auto it = extra.begin(); it != extra.end(); ++it) doc[it.key()] = it.value();
  return doc;
}

struct BtTest : ::testing::Test {
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;

  void SetUp() override {
    RegisterJournaled();
    World::Get() = World();
  }
  void TearDown() override {
    // Drops actions that may have captured locals of the finished test.
    World::Get() = World();
    bt::TreeRef::ResetResolver();
  }

  // Goes through text, so each tree passes the same parser as a real asset. Errors fail the test,
  // but warnings do not.
  static bt::TreeAssetPtr Asset(const json& doc, const std::string& name = "Test") {
    auto result = bt::TreeAssetParser::Parse(doc.dump(), "Assets/_Project_Assets/BehaviorTreeAssets/" + name + ".asset");
    EXPECT_THAT(result.errors, ::testing::IsEmpty());
    return result.asset;
  }
  // A tree on a new object; with start false it waits for StartRun.
  bt::TreeComponent* Spawn(const bt::TreeAssetPtr& asset, bool start = true, const std::string& name = "actor") {
    auto* go = engine::GameObject::Create(name);
    auto* tree = go->AddComponent<bt::TreeComponent>();
    tree->StartOnEnable = start;
    tree->SetAsset(asset);
    if (start) tree->StartRun();
    return tree;
  }
  // Returns the journal and empties it, so each call shows only what happened since the last one.
  static std::vector<std::string> Take() {
    auto out = World::Get().journal;
    World::Get().journal.clear();
    return out;
  }
  // Gives the first task that is a T and has this Name, or null when there is none. T needs a Name
  // member, as the journaled classes have.
  template <class T>
  static T* Find(bt::TreeComponent* tree, const std::string& name) {
    for (bt::Task* t : tree->Tasks())
      if (auto* j = dynamic_cast<T*>(t); j != nullptr && j->Name == name) return j;
    return nullptr;
  }
  // The key is the task name, a dot and the hook, as in Calm.OnUpdate. A second call with the same
  // key replaces the first action.
  static void On(const std::string& key, std::function<void()> fn) { World::Get().actions[key] = std::move(fn); }
  static void SetCondition(const std::string& name, TaskStatus s) { World::Get().conditions[name] = s; }
};

}  // namespace bttest
