/*
 * Builds the scene, records and behavior trees that the ground 2 tests share. A test creates
 * actors and points, sets tags on the records, then passes task JSON to Run, which wraps it in a
 * tree with two marker hooks and starts it; Outcome reads from the hook journal which marker was
 * reached. Run replaces the previous manager and hooks, while records, scene points and log
 * entries stay, so several runs can act on the same record.
 */
#pragma once
// Version-2 ground scenes for the animal, bird and spreading tasks: animals and customers with records in
// ground 2's acting list, scene points by path, and one small tree run for one record at a time.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../sim/RuntimeFixture.h"
#include "bridge/TSBridge.h"
#include "hunt/HuntTasks.h"
#include "platform/bt/TreeComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "sim/AnimalActor.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HunterActor.h"
#include "sim/SimTypes.h"

namespace v2animal {

using json = nlohmann::json;
using engine::Vector3;
using HuntSim::AnimalActor;
using HuntSim::BehaviorInfo;
using HuntSim::HunterActor;
using HuntSim::HuntGroundRegistry;
using InfoPtr = std::shared_ptr<BehaviorInfo>;

class V2AnimalTest : public simtest::RuntimeTest {
 protected:
  static constexpr int kGround = 2;

  V2AnimalTest() {
    HuntSim::RegisterSimTypes();
    HuntSim::RegisterHuntTypes();
    HuntSim::RegisterHuntTasks();
  }
  // The bridge delegates are static, and tests assign lambdas that capture their locals by
  // reference, so they are cleared before another test could call them.
  ~V2AnimalTest() override {
    if (ref && !ref.IsFinished()) ref.Finish(false);
    HuntGame::TSBridge::GetBloodObj = nullptr;
    HuntGame::TSBridge::RecycleBloodObj = nullptr;
    HuntGame::TSBridge::CustomStrUiAction = nullptr;
    HuntGame::TSBridge::TryGenerateHgRaityLoot = nullptr;
  }

  // An actor with its record; listed ones join ground 2's acting list in call order.
  InfoPtr Animal(int uid, Vector3 at = Vector3::zero(), bool listed = true) {
    auto* go = engine::GameObject::Create("hgObj_Animal_UID" + std::to_string(uid));
    go->transform()->SetPosition(at);
    auto* animal = go->AddComponent<AnimalActor>();
    animal->HuntGroundId = kGround;
    return Record(uid, "Animal", animal, listed);
  }
  InfoPtr Customer(int uid, Vector3 at = Vector3::zero(), bool listed = true) {
    auto* go = engine::GameObject::Create("hgObj_Customer_UID" + std::to_string(uid));
    go->transform()->SetPosition(at);
    auto* hunter = go->AddComponent<HunterActor>();
    hunter->HuntGroundId = kGround;
    return Record(uid, "Customer", hunter, listed);
  }
  // The shared pointer returned is the one placed in the list, so tags a test sets later are seen
  // by tasks that walk the list. UIDs are not checked for duplicates: an animal and a customer may
  // share one.
  InfoPtr Record(int uid, const std::string& type, HuntSim::HuntActor* actor, bool listed) {
    auto info = std::make_shared<BehaviorInfo>();
    info->actorType = type;
    info->HuntGroundId = kGround;
    info->UID = uid;
    info->player = actor;
    // As the registry gives them: every UID is below the next one to be given.
    HuntGroundRegistry::UidUsed = std::max(HuntGroundRegistry::UidUsed, uid + 1);
    if (listed) HuntGroundRegistry::huntingList[kGround].push_back(info);
    return info;
  }
  static AnimalActor* AnimalActorOf(const InfoPtr& info) { return dynamic_cast<AnimalActor*>(info->player.Get()); }
  static engine::Transform* Body(const InfoPtr& info) { return info->player->transform(); }

  // A scene object at a full path of roots and children, made as needed.
  engine::GameObject* Point(const std::string& path, Vector3 at = Vector3::zero()) {
    engine::Transform* parent = nullptr;
    std::size_t start = 0;
    engine::GameObject* go = nullptr;
    // Each pass takes one path segment: "A/B" gives "A", looked up among the scene roots, then
    // "B", looked up below it.
    while (start <= path.size()) {
      const std::size_t slash = path.find('/', start);
      const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      engine::Transform* found = nullptr;
      if (parent != nullptr) {
        found = parent->Find(name);
      } else if (engine::GameObject* root = engine::GameObject::Find(name)) {
        // An object of that name that has a parent does not count as a root; a new root is made
        // instead.
        if (root->transform()->parent() == nullptr) found = root->transform();
      }
      if (found == nullptr) {
        go = engine::GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent, false);
        found = go->transform();
      }
      go = found->gameObject();
      parent = found;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    // The position is written to the last object even if it already existed, so a second call
    // without `at` moves it to the origin.
    go->transform()->SetPosition(at);
    return go;
  }
  static std::string GroundPath(const std::string& rest) {
    return "HuntVer2BehaviorPoses/HuntGround" + std::to_string(kGround) + "/" + rest;
  }

  // The tasks in sequence, then "ok"; "failed" when one fails; run for `rec`, started at once.
  void Run(const json& tasks, const InfoPtr& rec, const json& variables = json::array()) {
    // An unfinished run is finished while its manager still exists, before that manager is
    // destroyed below.
    if (ref && !ref.IsFinished()) ref.Finish(false);
    // Fresh hooks keep an earlier run's "ok" out of Outcome.
    simtest::Hooks::Get() = simtest::Hooks();
    if (managerObject != nullptr) engine::DestroyImmediate(managerObject);
    treeName = "V" + std::to_string(++trees);
    json seq = tasks.is_array() ? tasks : json::array({tasks});
    seq.push_back(simtest::Hook("ok"));
    // With tasks T1 and T2, success of both reaches "ok"; if T1 fails, the sequence stops and the
    // selector moves on to "failed".
    json doc = simtest::Doc({{"type", "Selector"},
                             {"children", {{{"type", "Sequence"}, {"children", seq}}, simtest::Hook("failed")}}});
    doc["variables"] = variables;
    WriteTree(treeName, doc.dump());
    MakeScene({treeName});
    rec->behaviorTypeActing = treeName;
    rec->behaviorTypePreparing = treeName;
    ref = Start(rec);
    if (Tree(ref) == nullptr) {
      std::string why;
      for (const auto& e : log.Entries()) why += e.text + "\n";
      // FAIL returns from this function only, which must return void for it; the calling test goes
      // on.
      FAIL() << "the tree did not start:\n" << why;
    }
  }
  // The same tree started for no record at all.
  void RunWithoutRecord(const json& task) {
    if (ref && !ref.IsFinished()) ref.Finish(false);
    simtest::Hooks::Get() = simtest::Hooks();
    if (managerObject != nullptr) engine::DestroyImmediate(managerObject);
    treeName = "V" + std::to_string(++trees);
    json doc = simtest::Doc(
        {{"type", "Selector"},
         {"children", {{{"type", "Sequence"}, {"children", json::array({task, simtest::Hook("ok")})}}, simtest::Hook("failed")}}});
    WriteTree(treeName, doc.dump());
    MakeScene({treeName});
    // Nothing is asserted about the start: a tree that does not start leaves the journal empty,
    // and Outcome says "running".
    ref = manager->StartBehavior(treeName, treeName, nullptr);
  }
  std::string Outcome() const {
    for (const std::string& e : simtest::Hooks::Get().journal) {
      if (e == "ok.OnStart") return "ok";
      if (e == "failed.OnStart") return "failed";
    }
    return "running";
  }
  template <class T>
  T Var(const std::string& name) {
    // A missing name and a variable of another type both give a null cast, which fails the
    // expectation and returns a default T.
    auto var = std::dynamic_pointer_cast<bt::Variable<T>>(Tree(ref)->GetVariable(name));
    EXPECT_TRUE(var) << name;
    return var ? var->value : T{};
  }
  template <class T>
  T* Task() {
    return simtest::FindTask<T>(Tree(ref));
  }
  // Counts add up over several runs until log.Clear(), as Run does not clear the log.
  std::size_t Warnings(const std::string& text) const { return log.Count(engine::ELogLevel::Warning, text); }

  static json Leaf(const std::string& type, const json& fields = json::object()) {
    return {{"type", type}, {"fields", fields}};
  }
  static json Decl(const std::string& name, const std::string& type) { return {{"name", name}, {"type", type}}; }
  // V gives a field a fixed value; Ref ties it to a variable, which is declared by passing a Decl
  // to Run.
  static json V(const json& value) { return {{"value", value}}; }
  static json Ref(const std::string& var) { return {{"var", var}}; }

  HuntSim::BehaviorRef ref;
  std::string treeName;
  int trees = 0;
};

}  // namespace v2animal
