#pragma once
// The classic animals' own tasks: the reaction scene (sampler, animals, hunters, small trees), plus the
// framework's event component, traps, recorded bridge slots and a scripted random source.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicReactionFixture.h"
#include "bridge/TSBridge.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EventComponent.h"
#include "sim/HuntTrap.h"
#include "support/ScriptedRandom.h"

namespace huntclassic {

using HuntSim::HuntTrap;

// Every bridge slot unset, the guide counters at their start values.
inline void ResetBridge() {
#define TSBRIDGE_SLOT(name, result, args, kind, unset) HuntGame::TSBridge::name.Set({});
#include "bridge/TSBridgeSlots.inc"
#undef TSBRIDGE_SLOT
  HuntGame::TSBridge::guideMeatCount = -1;
  HuntGame::TSBridge::blockAfterCollectedFirstMeat = false;
  HuntGame::TSBridge::clickedMeatCount = 0;
}

class ClassicAnimalTest : public ClassicReactionTest {
 protected:
  ClassicAnimalTest() {
    ResetBridge();
    // The base component runs the framework's update, whose last step dispatches queued events.
    resources->gameObject()->AddComponent<framework::BaseComponent>();
    events = engine::GameObject::Create("Event")->AddComponent<framework::EventComponent>();
  }
  ~ClassicAnimalTest() override { ResetBridge(); }

  HuntTrap* MakeTrap(const std::string& name, Vector3 at, HuntSim::HuntTrapType type = HuntSim::HuntTrapType::Trap) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* trap = go->AddComponent<HuntTrap>();
    trap->trapType = type;
    return trap;
  }

  // A float slot that answers `value` and records each argument list as "a" or "a,b".
  template <class Slot>
  void Record(Slot& slot, float value, std::vector<std::string>& calls) {
    slot = [value, &calls](auto... args) {
      std::string text;
      ((text += (text.empty() ? "" : ",") + std::to_string(args)), ...);
      calls.push_back(text);
      return static_cast<decltype(slot.UnsetValue())>(value);
    };
  }

  // Begin, with the Huntable variables named in `bound` holding their actors before the tasks start (a first
  // hook task binds them).
  std::shared_ptr<simtest::BehaviorInfo> Run(const json& tasks, HuntSim::HuntActor* actor,
                                             const std::vector<std::pair<std::string, HuntSim::HuntActor*>>& bound = {}) {
    if (ref && !ref.IsFinished()) ref.Finish(false);
    simtest::Hooks::Get() = simtest::Hooks();
    m_Bound.clear();
    json vars = json::array();
    for (const auto& [name, held] : bound) {
      vars.push_back({{"name", name}, {"type", "Huntable"}});
      m_Bound.emplace_back(name, engine::Ref<HuntSim::HuntActor>(held));
    }
    simtest::Hooks::Get().actions["bind.OnStart"] = [this](bt::Task& t) {
      for (const auto& [name, held] : m_Bound)
        if (auto v = std::dynamic_pointer_cast<bt::Variable<engine::Ref<HuntSim::HuntActor>>>(t.Owner()->GetVariable(name)))
          v->value = held;
    };
    if (managerObject != nullptr) engine::DestroyImmediate(managerObject);
    treeName = "A" + std::to_string(++trees);
    json seq = json::array({simtest::Hook("bind", "Success")});
    for (const json& t : (tasks.is_array() ? tasks : json::array({tasks}))) seq.push_back(t);
    seq.push_back(simtest::Hook("ok"));
    json doc = simtest::Doc({{"type", "Selector"},
                             {"children", {{{"type", "Sequence"}, {"children", seq}}, simtest::Hook("failed")}}});
    doc["variables"] = vars;
    WriteTree(treeName, doc.dump());
    MakeScene({treeName});
    auto rec = NewRecord(++uids, treeName, false);
    rec->HuntGroundId = kGround;
    rec->AttributeId = attributeId;
    rec->player = actor;
    ref = Start(rec);
    return rec;
  }

  std::size_t WarningCount(const std::string& text) const { return log.Count(engine::ELogLevel::Warning, text); }

  framework::EventComponent* events = nullptr;
  // The record's attribute id in Run.
  int attributeId = 0;
  std::vector<std::pair<std::string, engine::Ref<HuntSim::HuntActor>>> m_Bound;
  testsupport::ScriptedRandom random;
};

}  // namespace huntclassic
