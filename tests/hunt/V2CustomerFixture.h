/*
 * Carries a task from JSON to a one-word answer. Run wraps the given tasks in a Selector whose
 * first branch ends in an ok hook and whose second is a failed hook, and puts the tree's name in
 * the record. StartAll builds the scene and starts the queued records, and Outcome looks in the
 * hook journal for which of the two hooks started. Meanwhile the slot lambdas write to calls,
 * profits and circles. The order is: add records, Run, StartAll, step, then read.
 */
#pragma once
// Version-2 customers and animals on ground 2, listed as acting, with small trees run for a customer's record
// and every script slot the customer tasks reach recorded in one journal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../sim/RuntimeFixture.h"
#include "bridge/TSBridge.h"
#include "hunt/HuntTasks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "sim/AnimalActor.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntKeys.h"
#include "sim/HuntTuning.h"
#include "sim/HunterActor.h"
#include "sim/SimTypes.h"
#include "support/ScriptedRandom.h"

namespace v2test {

using json = nlohmann::json;
using engine::Vector3;
using HuntSim::AnimalActor;
using HuntSim::BehaviorInfo;
using HuntSim::HunterActor;
using Rec = std::shared_ptr<BehaviorInfo>;
namespace K = HuntSim::HuntKeys;

inline constexpr const char* kHandPath =
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/mixamorig:LeftArm/"
    "mixamorig:LeftForeArm/mixamorig:LeftHand/Weapon";
inline constexpr const char* kCarryPath = "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/AnimalBodyPos_";

// A child at `path` below `parent`, made level by level.
inline engine::GameObject* MakePath(engine::GameObject* parent, const std::string& path) {
  engine::Transform* at = parent->transform();
  // Example with "Root/Point", 10 characters long: the first pass takes 0 to 4, the second 5 to
  // 10, then begin is 11 and the loop ends. At the last name find gives npos, which min turns into
  // the length.
  std::size_t begin = 0;
  while (begin <= path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    const std::string name = path.substr(begin, end - begin);
    engine::Transform* next = at->Find(name);
    // A level that exists is reused, so the three carrying points and the hand share one chain of
    // spine bones.
    if (next == nullptr) {
      auto* go = engine::GameObject::Create(name);
      go->transform()->SetParent(at, false);
      next = go->transform();
    }
    at = next;
    begin = end + 1;
  }
  return at->gameObject();
}

class V2CustomerTest : public simtest::RuntimeTest {
 protected:
  static constexpr int kGround = 2;

  V2CustomerTest() {
    HuntSim::RegisterSimTypes();
    HuntSim::RegisterHuntTypes();
    HuntSim::RegisterHuntTasks();
    engine::GameObject::Create("HuntGroundRegistry")->AddComponent<HuntSim::HuntGroundRegistry>();
    RecordSlots();
  }
  ~V2CustomerTest() override {
    // Unfinished trees are ended while the slots still record, since ending a task can reach a
    // slot: a pick-up cut short still pays. The slots are reset afterwards, because their lambdas
    // hold this.
    for (auto& r : runs)
      if (r && !r.IsFinished()) r.Finish(false);
    ResetSlots();
  }

  void Call(const std::string& entry) { calls.push_back(entry); }

  void RecordSlots() {
    using HuntGame::TSBridge;
    TSBridge::LockAnimalAction = [this](HuntGame::TransformRef, AnimalActor*) { Call("LockAnimalAction"); };
    TSBridge::CircleAction = [this](std::shared_ptr<HuntGame::CircleParam> p) {
      Call("CircleAction " + std::to_string(p->Time));
      // Keeps the shared parameter itself, so a test sees what is changed in it after the call;
      // profits holds copies.
      circles.push_back(p);
    };
    TSBridge::AnimalHurtOrKilledAudio = [this](int, HuntGame::TransformRef, int, int) {
      Call("AnimalHurtOrKilledAudio");
    };
    TSBridge::AddAnimalProfitAction = [this](HuntGame::AnimalProfitRecord r) {
      profits.push_back(r);
      Call("AddAnimalProfitAction");
    };
    TSBridge::CustomStrUiAction = [this](HuntGame::StrColorParam p) { Call("CustomStrUiAction " + p.Str); };
    TSBridge::HgFightingNotEnoughTip = [this](std::shared_ptr<HuntGame::HgFightNotEngouhParam> p) {
      Call("HgFightingNotEnoughTip " + p->reasion + " " + std::to_string(p->animalId));
    };
    TSBridge::CustomerFireAudio = [this](int, HuntGame::TransformRef, int, int hit) {
      Call("CustomerFireAudio " + std::to_string(hit));
    };
    HuntSim::AnimalDeathEvents::OnAnimalDead = [this](int, int attr) {
      Call("OnAnimalDead " + std::to_string(attr));
    };
  }
  static void ResetSlots() { testsupport::ResetHuntSlots(); }

  // A customer with the shape the tasks look for: ring point, shot line, sweat, three carrying points and a
  // hand weapon with two children. Listed acting; its UID is the next one.
  Rec AddCustomer(Vector3 at, bool listed = true) {
    auto* go = engine::GameObject::Create("Customer");
    go->transform()->SetPosition(at);
    MakePath(go, "Root/Point");
    // The shot line and the sweat start hidden, so that a test can see a task switch them on.
    MakePath(go, "Root/shootline")->SetActive(false);
    MakePath(go, "Root/perspire")->SetActive(false);
    for (int i = 0; i < 3; ++i) MakePath(go, kCarryPath + std::to_string(i));
    MakePath(go, std::string(kHandPath) + "/Gun0");
    MakePath(go, std::string(kHandPath) + "/Gun1");
    go->AddComponent<engine::Animator>();
    auto* hunter = go->AddComponent<HunterActor>();
    hunter->HuntGroundId = kGround;
    hunter->PlayWeaponEffect = [this](Vector3) { Call("PlayWeaponEffect"); };
    auto rec = Record("Customer", hunter);
    if (listed) HuntSim::HuntGroundRegistry::AddActorToHuntGroundNoStartBehavior(rec, HuntSim::HgState::Acting);
    return rec;
  }
  Rec AddAnimal(Vector3 at, int attributeId = 7, bool listed = true) {
    auto* go = engine::GameObject::Create("Animal");
    go->transform()->SetPosition(at);
    MakePath(go, "Point");
    go->AddComponent<engine::Animator>();
    auto* animal = go->AddComponent<AnimalActor>();
    animal->HuntGroundId = kGround;
    animal->OnCloseLockUI = [this] { Call("OnCloseLockUI"); };
    auto rec = Record("Animal", animal);
    rec->AttributeId = attributeId;
    if (listed) HuntSim::HuntGroundRegistry::AddActorToHuntGroundNoStartBehavior(rec, HuntSim::HgState::Acting);
    return rec;
  }
  // Makes the record without listing it, so a caller can set more on it first, as AddAnimal does
  // with AttributeId.
  Rec Record(const std::string& type, HuntSim::HuntActor* actor) {
    auto rec = std::make_shared<BehaviorInfo>();
    rec->actorType = type;
    rec->HuntGroundId = kGround;
    rec->player = engine::Ref<HuntSim::HuntActor>(actor);
    return rec;
  }

  // Runs `tasks` in sequence for `rec`, then "ok"; "failed" when one fails. One tree per record at a time:
  // StartAll starts the trees made since the last call, in a new scene.
  void Run(const Rec& rec, const json& tasks) {
    const std::string name = "V" + std::to_string(trees.size());
    // A single task becomes a list of one. The copy lets the ok hook be added without touching the
    // caller's json.
    json seq = tasks.is_array() ? tasks : json::array({tasks});
    seq.push_back(simtest::Hook(name + ".ok"));
    json doc = simtest::Doc(
        {{"type", "Selector"}, {"children", {{{"type", "Sequence"}, {"children", seq}}, simtest::Hook(name + ".failed")}}});
    WriteTree(name, doc.dump());
    trees.push_back(name);
    // The record holds one tree name, so a second Run for it before StartAll would replace the
    // first.
    rec->behaviorTypeActing = name;
    pending.push_back(rec);
  }
  void StartAll() {
    // From the second call on, the old trees are finished before the old manager object is
    // destroyed.
    if (managerObject != nullptr) {
      for (auto& r : runs)
        if (r && !r.IsFinished()) r.Finish(false);
      engine::DestroyImmediate(managerObject);
    }
    MakeScene(trees);
    // Started in the order of the Run calls, which keeps runs[i] and trees[i] the same tree.
    for (auto& rec : pending) runs.push_back(Start(rec));
    pending.clear();
  }
  // "ok", "failed" or "running" for the i-th tree.
  std::string Outcome(std::size_t i = 0) const {
    const std::string name = "V" + std::to_string(i);
    // The journal outlives the scene, so earlier trees can still be asked after a new StartAll.
    // Whole entries are compared, so V1 is not taken for V10. An index without a tree reads as
    // "running".
    for (const std::string& e : simtest::Hooks::Get().journal) {
      if (e == name + ".ok.OnStart") return "ok";
      if (e == name + ".failed.OnStart") return "failed";
    }
    return "running";
  }
  // Ticks until tree i answers; the number of frames stepped, or -1.
  int StepUntilDone(std::size_t i = 0, int maxFrames = 200) {
    // Steps at least one frame even when the tree has already answered. The default limit is 200
    // frames of 0.125 s, or 25 seconds.
    for (int f = 1; f <= maxFrames; ++f) {
      stepper.Step(0.125);
      if (Outcome(i) != "running") return f;
    }
    return -1;
  }
  // Called with a type, as in Task<T>(0), this finds the task object in a started tree; Task with
  // a string is the JSON builder further down.
  template <class T>
  T* Task(std::size_t i = 0) {
    return simtest::FindTask<T>(Tree(runs.at(i)));
  }
  static engine::GameObject* Go(const Rec& r) { return r->player->gameObject(); }
  static HunterActor* Hunter(const Rec& r) { return dynamic_cast<HunterActor*>(r->player.Get()); }
  static AnimalActor* Animal(const Rec& r) { return dynamic_cast<AnimalActor*>(r->player.Get()); }
  // Looks through the plays recorded so far, so it tells that a state was played at some time, not
  // that it is playing now.
  static bool Played(const Rec& r, const std::string& state) {
    auto* anim = Go(r)->GetComponent<engine::Animator>();
    const int hash = engine::Animator::StringToHash(state);
    for (const auto& p : anim->plays())
      if (p.hash == hash) return true;
    return false;
  }
  std::size_t Errors(const std::string& text) const { return log.Count(engine::ELogLevel::Error, text); }
  // Log lines of that level containing `part`.
  std::size_t Logged(engine::ELogLevel level, const std::string& part) const {
    std::size_t n = 0;
    for (const auto& e : log.Entries(level))
      if (e.text.find(part) != std::string::npos) ++n;
    return n;
  }
  static json Task(const std::string& type, json fields = json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
  }

  // Names of the trees queued in this test. They are not cleared by StartAll, since the index is
  // the tree's number.
  std::vector<std::string> trees;
  std::vector<Rec> pending;
  std::vector<HuntSim::BehaviorRef> runs;
  std::vector<std::string> calls;
  std::vector<HuntGame::AnimalProfitRecord> profits;
  std::vector<std::shared_ptr<HuntGame::CircleParam>> circles;
};

}  // namespace v2test
