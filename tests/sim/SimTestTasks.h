/*
 * Gives tests scriptable leaves for behaviour trees: a lambda stored under a key such as
 * "child.OnStart" runs inside the task named "child". Both task types go through one process-wide
 * Hooks object, which journals the call before it looks for an action. RegisterTestTasks empties
 * that object, so it has to run before a test adds its lambdas. The JSON helpers build trees from
 * these leaves, and the find helpers fetch the live tasks back out of a started tree.
 */
#pragma once
// Tasks for the simulation tests: each calls the action hung on "<Name>.<hook>", then answers its Result.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/bt/TaskFactory.h"
#include "platform/bt/TreeComponent.h"
#include "sim/SimTasks.h"
#include "sim/TaskBases.h"

namespace simtest {

using json = nlohmann::json;

struct Hooks {
  std::map<std::string, std::function<void(bt::Task&)>> actions;
  std::vector<std::string> journal;
  static Hooks& Get() {
    static Hooks h;
    return h;
  }
  void Run(const std::string& name, const char* hook, bt::Task& task) {
    // Journalled even when no action is set, so a test can see hooks it did not script.
    journal.push_back(name + "." + hook);
    auto it = actions.find(name + "." + hook);
    if (it != actions.end()) {
      // Runs a copy, so an action may replace or erase its own map entry without destroying the
      // callable that is executing.
      auto fn = it->second;
      fn(task);
    }
  }
};

class HookAction : public HuntSim::BTActionBase {
 public:
  std::string Name;
  // Running by default: the leaf holds its tree in place until an action changes Result or
  // finishes the task.
  bt::TaskStatus Result = bt::TaskStatus::Running;
  HuntSim::ObjectParam Target;
  int Counter = 0;
  void OnStart() override {
    ++Counter;
    Hooks::Get().Run(Name, "OnStart", *this);
  }
  bt::TaskStatus OnUpdate() override {
    Hooks::Get().Run(Name, "OnUpdate", *this);
    return Result;
  }
  void OnEnd() override { Hooks::Get().Run(Name, "OnEnd", *this); }
  void OnConditionalAbort() override { Hooks::Get().Run(Name, "OnConditionalAbort", *this); }
  void OnRunComplete() override { Hooks::Get().Run(Name, "OnRunComplete", *this); }
};

class HookCondition : public HuntSim::BTConditionalBase {
 public:
  std::string Name;
  bt::TaskStatus Result = bt::TaskStatus::Success;
  bt::TaskStatus OnUpdate() override {
    Hooks::Get().Run(Name, "OnUpdate", *this);
    return Result;
  }
};

inline void RegisterTestTasks() {
  bt::TaskFactory::Register<HookAction, HuntSim::BTActionBase>("HookAction")
      .Field("Name", &HookAction::Name)
      .Field("Result", &HookAction::Result)
      .Field("Target", &HookAction::Target);
  bt::TaskFactory::Register<HookCondition, HuntSim::BTConditionalBase>("HookCondition")
      .Field("Name", &HookCondition::Name)
      .Field("Result", &HookCondition::Result);
  // Lambdas kept from an earlier test may capture locals that are gone by now, so they are dropped
  // with the journal.
  Hooks::Get() = Hooks();
}

inline json Hook(const std::string& name, const std::string& result = "Running") {
  return {{"type", "HookAction"}, {"fields", {{"Name", name}, {"Result", result}}}};
}
inline json Doc(json root) { return {{"format", "hunt-bt/1"}, {"root", std::move(root)}}; }

// Gives the first match in Tasks() order, or nullptr for a null tree or no match.
template <class T>
T* FindTask(bt::TreeComponent* tree) {
  if (tree == nullptr) return nullptr;
  for (bt::Task* t : tree->Tasks())
    if (auto* found = dynamic_cast<T*>(t)) return found;
  return nullptr;
}
inline HookAction* FindHook(bt::TreeComponent* tree, const std::string& name) {
  if (tree == nullptr) return nullptr;
  for (bt::Task* t : tree->Tasks())
    if (auto* h = dynamic_cast<HookAction*>(t); h != nullptr && h->Name == name) return h;
  return nullptr;
}

}  // namespace simtest
