// Ground 2 of the demo world with 200 customers (crowd agents walking the navigation mesh) and 800 animals
// (linear prepare walks) on the demo's version-2 trees, every script slot native. After the prepare walks
// the hunt starts and a window of frames at dt 1/64 is timed, with the crowd step's share beside the total.
// Baseline, same process: the same actors on trees of a Sequence over Idle, customers standing agents.
// Target: median within 4x of the idle median, p99 within 25x of the idle p99; budget 2 ms a frame.
// Exits 1 when the round ends inside the window (not in the short smoke run).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bridge/TSBridge.h"
#include "hunt/HuntTasks.h"
#include "platform/bt/TreeAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/packages/PackageTypes.h"
#include "sim/AnimalActor.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorNode.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntKeys.h"
#include "sim/HuntTuning.h"
#include "sim/HunterActor.h"
#include "sim/HuntableObjectEventDispatcher.h"
#include "sim/MoveAgent.h"
#include "sim/NavMeshSampler.h"
#include "sim/NavMoveTasks.h"
#include "sim/PathRegistry.h"
#include "sim/SimTasks.h"
#include "sim/SimTypes.h"
#include "sim/TSAction.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"
#include "support/SimStatics.h"

namespace {

using engine::Vector3;
using HuntSim::AnimalActor;
using HuntSim::BehaviorInfo;
using HuntSim::HunterActor;
using Rec = std::shared_ptr<BehaviorInfo>;
using Clock = std::chrono::steady_clock;
namespace K = HuntSim::HuntKeys;

constexpr int kGround = 2;
constexpr int kCustomers = 200;
constexpr int kAnimals = 800;
constexpr double kDt = 1.0 / 64;

void ResetStatics() {
  testsupport::ResetSimStatics();
  testsupport::ResetHuntSlots();
}

struct Figures {
  double median = 0, p99 = 0, crowdMedian = 0, crowdShare = 0;
  int framesTimed = 0;
  int kills = 0, finished = 0;
  bool endedInside = false;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

class Round {
 public:
  explicit Round(bool idle) : m_Idle(idle) {
    m_Dir = std::filesystem::temp_directory_path() / (idle ? "hunt-bench-v2-idle" : "hunt-bench-v2-round");
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir / "content");
    ResetStatics();
    m_Engine = std::make_unique<engine::Engine>(engine::EngineOptions{m_Dir, m_Dir, m_Dir, 11});
    auto* resources = engine::GameObject::Create("Framework")->AddComponent<framework::ResourceComponent>();
    // The writable root is searched first: the idle run shadows the demo's trees with its own.
    resources->SetPaths(HUNT_DEMO_CONTENT, (m_Dir / "content").string());
    if (idle)
      for (const char* tree : {"V2CustomerAct", "V2AnimalAct", "V2AnimalPrepare"}) WriteIdleTree(tree);
    m_World = engine::Instantiate(*Template("HuntWorld"));
    auto* poses = engine::Instantiate(*Template("V2/Hunt/HuntVer2BehaviorPoses"));
    poses->name = "HuntVer2BehaviorPoses";
    HuntSim::HuntTuning::SetExtraHitRate(0.1f);
    Slots();
    // Crowd time: hooks either side of the navigation step in its phase.
    m_Engine->AddPhaseHook(engine::EFramePhase::NavigationCrowd, -1, "bench.crowdStart",
                           [this] { m_CrowdStart = Clock::now(); });
    m_Engine->AddPhaseHook(engine::EFramePhase::NavigationCrowd, 1, "bench.crowdEnd", [this] {
      m_CrowdNs += std::chrono::duration<double, std::nano>(Clock::now() - m_CrowdStart).count();
    });
    AddActors();
  }
  ~Round() {
    ResetStatics();
    m_Engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Dir, ec);
  }

  // Runs to the hunt start (the prepare walks), then times `frames` frames.
  Figures Run(int frames) {
    engine::Debug::SetLogEnabled(false);
    if (m_Idle) {
      HuntSim::HuntGroundRegistry::ActionHuntGround(kGround);
      m_Started = true;
    } else {
      HuntSim::HuntGroundRegistry::RunAnimalPrepareBehavior(kGround);
      for (int f = 0; f < 20000 && !m_Started; ++f) m_Engine->Step(kDt);
    }
    Figures out;
    const int killsBefore = m_Kills, finishedBefore = m_Finished;
    if (!m_Started) {
      std::fprintf(stderr, "the hunt never started (%d of %d prepared)\n", m_Prepared, kAnimals);
      return out;
    }
    std::vector<double> total, crowd;
    total.reserve(static_cast<std::size_t>(frames));
    crowd.reserve(static_cast<std::size_t>(frames));
    double sumTotal = 0, sumCrowd = 0;
    for (int f = 0; f < frames; ++f) {
      m_CrowdNs = 0;
      const auto t0 = Clock::now();
      m_Engine->Step(kDt);
      const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
      total.push_back(ns / 1000);
      crowd.push_back(m_CrowdNs / 1000);
      sumTotal += ns;
      sumCrowd += m_CrowdNs;
      if (m_Finished == kCustomers + kAnimals) {
        out.endedInside = true;
        break;
      }
    }
    engine::Debug::SetLogEnabled(true);
    out.framesTimed = static_cast<int>(total.size());
    out.kills = m_Kills - killsBefore;
    out.finished = m_Finished - finishedBefore;
    out.median = Percentile(total, 0.5);
    out.p99 = Percentile(total, 0.99);
    out.crowdMedian = Percentile(crowd, 0.5);
    out.crowdShare = sumTotal > 0 ? sumCrowd / sumTotal : 0;
    return out;
  }
  int finished() const { return m_Finished; }

 private:
  static std::shared_ptr<engine::ObjectTemplate> Template(const std::string& name) {
    auto t = HuntGame::ResourceLoader::LoadAsset<engine::ObjectTemplate>(HuntGame::AssetUtility::GetPrefabAsset(name));
    if (!t) {
      std::fprintf(stderr, "missing template %s\n", name.c_str());
      std::exit(2);
    }
    return t;
  }
  void WriteIdleTree(const std::string& name) {
    const auto path = m_Dir / "content" / HuntGame::AssetUtility::GetBehaviorTreeAsset(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << R"({"format": "hunt-bt/1", "variables": [],
      "root": {"type": "Sequence", "children": [{"type": "Idle"}]}})";
  }

  // Native slots: no recording, only what the round needs to go on (a mark object, the pick-up choice).
  void Slots() {
    using HuntGame::TSBridge;
    TSBridge::LockAnimalAction = [](HuntGame::TransformRef, AnimalActor*) {};
    TSBridge::CircleAction = [](std::shared_ptr<HuntGame::CircleParam>) {};
    TSBridge::AnimalHurtOrKilledAudio = [](int, HuntGame::TransformRef, int, int) {};
    TSBridge::AddAnimalProfitAction = [](HuntGame::AnimalProfitRecord) {};
    TSBridge::CustomStrUiAction = [](HuntGame::StrColorParam) {};
    TSBridge::HgFightingNotEnoughTip = [](std::shared_ptr<HuntGame::HgFightNotEngouhParam>) {};
    TSBridge::CustomerFireAudio = [](int, HuntGame::TransformRef, int, int) {};
    TSBridge::TryGenerateHgRaityLoot = [](int, HuntGame::TransformRef, int, int) {};
    TSBridge::GetBloodObj = [this](std::string name) {
      engine::GameObject* mark = nullptr;
      if (!m_FreeMarks.empty()) {
        mark = m_FreeMarks.back();
        m_FreeMarks.pop_back();
      } else {
        mark = engine::Instantiate(*Template(name));
      }
      mark->SetActive(true);
      return HuntGame::GameObjectRef(mark);
    };
    TSBridge::RecycleBloodObj = [this](std::string, HuntGame::GameObjectRef mark) {
      if (!mark) return;
      mark->SetActive(false);
      m_FreeMarks.push_back(mark.Get());
    };
    HuntSim::AnimalDeathEvents::OnAnimalDead = [this](int, int) { ++m_Kills; };
    TSBridge::TsScriptAction = [this](std::string name, HuntSim::TSAction* task) {
      BehaviorInfo* self = task->Info();
      if (name != "v2.pickUp") {
        task->Status = bt::TaskStatus::Failure;
        return;
      }
      int body = -1;
      for (const Rec& r : m_Animals)
        if (!r->isFree && !r->GetTag<bool>(K::BodyPickUp, false) && r->GetTag<int>(K::LastShotMe, -1) == self->UID)
          body = r->UID;
      self->SetTag<int>(K::WillPickUpBody, body);
      task->Status = body >= 0 ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
    };
  }

  Rec NewRecord(const std::string& type, HuntSim::HuntActor* actor, const std::string& preparing,
                const std::string& acting) {
    auto r = std::make_shared<BehaviorInfo>();
    r->actorType = type;
    r->HuntGroundId = kGround;
    r->player = engine::Ref<HuntSim::HuntActor>(actor);
    r->behaviorTypePreparing = preparing;
    r->behaviorTypeActing = acting;
    BehaviorInfo* raw = r.get();
    r->TotalFinish = HuntSim::FinishCallback([this, raw](std::string cr) {
      if (cr == "PrepareToAction") {
        if (++m_Prepared == kAnimals) {
          HuntSim::HuntGroundRegistry::ActionHuntGround(kGround);
          m_Started = true;
        }
        return;
      }
      ++m_Finished;
      HuntSim::HuntGroundRegistry::RemoveActorByUidFromHuntGround(kGround, raw->UID);
    });
    return r;
  }
  static void Place(engine::GameObject* go, float x, float z) {
    const Vector3 at(x, -0.5f, 120 + z);
    if (auto* agent = go->GetComponent<HuntSim::MoveAgent>()) agent->Warp(at);
    else go->transform()->SetPosition(at);
  }

  void AddActors() {
    for (int i = 0; i < kCustomers; ++i) {
      auto* c = engine::Instantiate(*Template("V2/Hunt/Customer"))->GetComponent<HunterActor>();
      Place(c->gameObject(), 1.5f * static_cast<float>(i % 20) - 14.25f, -22 - 1.5f * static_cast<float>(i / 20));
      c->PlayWeaponEffect = [](Vector3) {};
      Rec r = NewRecord("Customer", c, "NoNeedStartBehavior", "V2CustomerAct");
      r->AttributeId = 10 + i % 2;
      // Bullets enough for the whole window.
      r->SetTag<int>(K::WeaponBulletAmount, 50);
      r->SetTag<float>(K::AimTime, 2.0f);
      r->SetTag<float>(K::ShotTime, 2.5f);
      r->SetTag<std::string>(K::AimAnim, "RifleAim");
      r->SetTag<std::string>(K::ShotAnim, "RifleShot");
      r->SetTag<HuntSim::TagAction>(K::OnBulletChange, HuntSim::TagAction([] {}));
      HuntSim::HuntGroundRegistry::AddActorToHuntGroundNoStartBehavior(r, HuntSim::HgState::Preparing);
      m_Customers.push_back(r);
    }
    for (int i = 0; i < kAnimals; ++i) {
      auto* a = engine::Instantiate(*Template("V2/Hunt/V2Deer"))->GetComponent<AnimalActor>();
      Place(a->gameObject(), 1.5f * static_cast<float>(i % 40) - 29.25f, 30 + 1.5f * static_cast<float>(i / 40));
      Rec r = NewRecord("Animal", a, "V2AnimalPrepare", "V2AnimalAct");
      r->AttributeId = 20 + i % 3;
      r->SetTag<float>(K::HitRate, 6.0f);
      r->SetTag<std::string>(K::PreparePos, "HuntVer2BehaviorPoses/HuntGround2/PreparePoses/" + std::to_string(i % 3));
      r->SetTag<float>(K::PrepareWaitTime, 0.5f);
      r->SetTag<float>(K::AnimalPriceRateByKill, 0.5f);
      r->SetTag<float>(K::AnimalPriceRateByPickUp, 0.25f);
      r->SetTag<float>(K::PickUpBodyScaleX, 0.5f);
      r->SetTag<float>(K::PickUpBodyScaleY, 0.5f);
      r->SetTag<float>(K::PickUpBodyScaleZ, 0.5f);
      r->SetTag<std::string>(K::BodyBloodPfb, "props/blood01");
      a->OnCloseLockUI = [] {};
      HuntSim::HuntGroundRegistry::AddActorToHuntGroundNoStartBehavior(r, HuntSim::HgState::Preparing);
      a->Uid = r->UID;
      a->HuntGroundId = kGround;
      a->SetId(20 + i % 3);
      m_Animals.push_back(r);
    }
  }

  bool m_Idle;
  std::filesystem::path m_Dir;
  std::unique_ptr<engine::Engine> m_Engine;
  engine::GameObject* m_World = nullptr;
  std::vector<Rec> m_Customers;
  std::vector<Rec> m_Animals;
  std::vector<engine::GameObject*> m_FreeMarks;
  Clock::time_point m_CrowdStart;
  double m_CrowdNs = 0;
  int m_Prepared = 0;
  int m_Finished = 0;
  int m_Kills = 0;
  bool m_Started = false;
};

}  // namespace

int main(int argc, char** argv) {
  int frames = 2000;
  bool smoke = false;
  for (int i = 1; i < argc; ++i) {
    // CTest's smoke run passes the benchmark library's flag: a short window, no verdict on the round's end.
    if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0) smoke = true;
    else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
  }
  if (smoke) frames = 40;
  // The hunt's tasks derive from the simulation's: those first.
  HuntSim::RegisterSimTasks();
  pkg::RegisterPackageTypes();
  HuntSim::RegisterSimTypes();
  HuntSim::RegisterHuntTypes();
  HuntSim::RegisterHuntTasks();

  Figures idle, round;
  {
    Round r(true);
    idle = r.Run(frames);
  }
  {
    Round r(false);
    round = r.Run(frames);
  }
  if (idle.framesTimed == 0 || round.framesTimed == 0) return 1;
  const double budget = 2000;
  std::printf("v2 round %d+%d: median %.1f µs, p99 %.1f µs (crowd %.1f µs median, %.0f%% of the frame) | idle: "
              "median %.1f µs, p99 %.1f µs (crowd %.0f%%) | ratio %.2fx, %.2fx | budget 2 ms: ",
              kCustomers, kAnimals, round.median, round.p99, round.crowdMedian, 100 * round.crowdShare, idle.median,
              idle.p99, 100 * idle.crowdShare, round.median / idle.median, round.p99 / idle.p99);
  if (round.p99 <= budget) std::printf("met\n");
  else std::printf("missed by %.1f µs\n", round.p99 - budget);
  std::printf("targets: median <= 4x, p99 <= 25x; %d frames timed at dt 1/64; in the window %d kills, %d trees "
              "finished of %d\n",
              round.framesTimed, round.kills, round.finished, kCustomers + kAnimals);
  if (round.endedInside) {
    std::printf("the round ended inside the window, after %d frames\n", round.framesTimed);
    if (!smoke) return 1;
  }
  return 0;
}
