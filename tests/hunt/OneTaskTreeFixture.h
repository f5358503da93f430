#pragma once
// One task under test in a small tree on an actor's record: Selector(Sequence(gate, task, Idle), Idle). The
// gate holds the first tick, so that a test can fill the tree's variables before the task starts on the next
// frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/bt/Task.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TreeAssetParser.h"
#include "platform/bt/TreeComponent.h"
#include "platform/bt/Value.h"
#include "platform/engine/GameObject.h"
#include "sim/Behavior.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntActor.h"
#include "support/SimFixture.h"

namespace hunttest {

using json = nlohmann::json;

// Running on its first tick of a pass, success afterwards.
class GateTask : public bt::Action {
 public:
  bool passed = false;
  void OnStart() override { passed = false; }
  bt::TaskStatus OnUpdate() override {
    if (passed) return bt::TaskStatus::Success;
    passed = true;
    return bt::TaskStatus::Running;
  }
};

class OneTaskTreeTest : public testsupport::SimTest {
 protected:
  OneTaskTreeTest() {
    bt::TaskFactory::Register<GateTask, bt::Action>("TestGate");
    stepper.Step();
  }

  // The task of one tree on `actor` (may be null), its record on `ground`.
  bt::Task* Begin(json task, json variables = json::array(), HuntSim::HuntActor* actor = nullptr, int ground = 0) {
    json doc = {{"format", "hunt-bt/1"},
                {"variables", std::move(variables)},
                {"root",
                 {{"type", "Selector"},
                  {"children",
                   {{{"type", "Sequence"},
                     {"children", {{{"type", "TestGate"}}, std::move(task), {{"type", "Idle"}}}}},
                    {{"type", "Idle"}}}}}}};
    bt::TreeAssetPtr asset = bt::TreeAssetParser::Load(doc.dump(), "test-tree-" + std::to_string(++m_Trees));
    EXPECT_TRUE(asset != nullptr);
    info = std::make_shared<HuntSim::BehaviorInfo>();
    info->HuntGroundId = ground;
    info->player = actor;
    holder = engine::GameObject::Create("Tree" + std::to_string(m_Trees));
    behavior = holder->AddComponent<HuntSim::Behavior>();
    behavior->Init(asset, info, nullptr);
    return Tree()->Tasks().size() > 3 ? Tree()->Tasks()[3] : nullptr;
  }
  template <class T>
  T* BeginAs(json task, json variables = json::array(), HuntSim::HuntActor* actor = nullptr, int ground = 0) {
    return dynamic_cast<T*>(Begin(std::move(task), std::move(variables), actor, ground));
  }
  bt::TreeComponent* Tree() const { return behavior->BehaviorTree(); }
  // The first task of that class in the tree.
  template <class T>
  T* Find() const {
    for (bt::Task* t : Tree()->Tasks())
      if (auto* found = dynamic_cast<T*>(t)) return found;
    return nullptr;
  }
  template <class T>
  void Set(const std::string& name, T value) {
    ASSERT_TRUE(Tree()->GetVariable(name)) << name;
    ASSERT_TRUE(Tree()->GetVariable(name)->SetValue(bt::Value(std::move(value)))) << name;
  }
  template <class T>
  T Get(const std::string& name) const {
    const bt::Value v = Tree()->GetVariable(name)->GetValue();
    const T* p = v.Get<T>();
    return p != nullptr ? *p : T{};
  }
  // Ends the run and starts the same tree again, as a pool does.
  void Restart() {
    Tree()->StopRun();
    Tree()->StartRun();
  }

  std::vector<std::string> Texts(engine::ELogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(level)) out.push_back(e.text);
    return out;
  }
  std::vector<std::string> Errors() const { return Texts(engine::ELogLevel::Error); }
  std::vector<std::string> Warnings() const { return Texts(engine::ELogLevel::Warning); }

  std::shared_ptr<HuntSim::BehaviorInfo> info;
  engine::GameObject* holder = nullptr;
  HuntSim::Behavior* behavior = nullptr;

 private:
  int m_Trees = 0;
};

inline std::string StatusText(const bt::Task* t) {
  if (t->IsRunning()) return "Running";
  switch (t->Status()) {
    case bt::TaskStatus::Success: return "Success";
    case bt::TaskStatus::Failure: return "Failure";
    default: return "Inactive";
  }
}

// Every field a tree asset may set, under the names assets use.
inline void ExpectFields(const std::string& type, const std::vector<std::string>& fields) {
  SCOPED_TRACE(type);
  const bt::TaskTypeEntry* entry = bt::TaskFactory::Find(type);
  ASSERT_NE(entry, nullptr);
  for (const std::string& f : fields) EXPECT_NE(entry->FindField(f), nullptr) << f;
}

inline json Var(const std::string& name) { return {{"var", name}}; }
inline json Val(json v) { return {{"value", std::move(v)}}; }
inline json VarDecl(const std::string& name, const std::string& type) { return {{"name", name}, {"type", type}}; }

}  // namespace hunttest
