#pragma once
// Tasks that play an animator state on an actor or another object and hold the tree for the animation's
// time, optionally asking the scripts for a world label over the actor; a tap-free bubble task; and the
// animator state behaviour that picks a random variant.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/engine/animation/StateBehaviour.h"
#include "sim/TaskBases.h"

namespace HuntSim {

enum class WorldUIShowType : std::int32_t { None = 0, Circle = 1, CircelIcon = 2, Progress = 3, Emotion = 4 };
// The names are the icon keys handed to the scripts.
enum class WorldUIIconType : std::int32_t {
  None = 0,
  Anger = 1,
  Deer = 2,
  Fruit = 3,
  Full = 4,
  Laugh = 5,
  Surprise = 6,
  NoAnimals = 7,
  NoBow = 8,
  Dizziness = 9,
  PickUp = 10,
  Shooting = 11,
  Treat = 12,
};
std::string_view WorldUIIconKey(WorldUIIconType type);

class PlayAnimationAction : public BTActionBase {
 public:
  bt::SharedSceneObject Self;
  bt::SharedString AnimationName;
  bool LookAt = false;
  bt::SharedSceneObject LookTarget;
  WorldUIShowType worldUIShowType = WorldUIShowType::None;
  WorldUIIconType worldUIIconType = WorldUIIconType::None;
  bt::SharedFloat Duration;
  float MinDuration = 0;
  float MaxDuration = 0;
  float PlaySpeed = 1;
  bool ImmediatelyReturn = false;
  float timer = 0;
  float duration = 0;
  engine::Ref<engine::Animator> animator;
  // The label's end ends the run; a run whose label never reached the scripts counts its own time.
  bool timerByCircle = false;
  std::string hatPath =
      "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/mixamorig:Head/Hat";
  std::string pointPath = "Root/Point";
  std::string circleIconPointPath = "Root/CircleIconPoint";
  std::string progressPointPath = "Root/ProgressPoint";

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void ShowWorldUI();
  void OnClickSpeedUp(const std::string& iconType, float speedUpTime);
  void OnCircleFinish();
  void OnCircleFinish(const std::string& circleFinishInfo);

  // Whether this run's label reached the scripts.
  bool LabelHandedOver() const { return m_HandedOver; }

 private:
  bool CountsOwnTime() const { return !timerByCircle || !m_HandedOver; }
  // Runs fn on this task while the start that asked for the label still runs.
  template <class F>
  auto ForThisRun(F fn);

  std::uint32_t m_Serial = 0;
  bool m_HandedOver = false;
};

class HuntVer2PlayAnimAction : public BTActionBase {
 public:
  bt::SharedString animName;
  void OnStart() override;
};

class HuntVer2PlayAnimAndWaitAction : public BTActionBase {
 public:
  bt::SharedString animName;
  bt::SharedBool keepWait;
  // Seconds left; negative means not yet measured.
  float wait = -2147483648.0f;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class HuntVer2PlayRanIdleAnimAction : public BTActionBase {
 public:
  bt::SharedString animName;
  void OnStart() override;
};

class PlayObjAnimAction : public BTActionBase {
 public:
  bt::SharedSceneObject obj;
  std::string AnimName;
  float TimeMin = 0;
  float TimeMax = 0;
  float timeTotal = 0;
  float timeUsed = 0;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

// An emotion bubble over follow, shown only while its "polySurface100" child is active.
class ShowBubbleAction : public BTActionBase {
 public:
  bt::SharedSceneObject follow;
  std::string type;
  bt::SharedFloat time;
  bt::SharedBool showBg = true;
  void OnStart() override;
};

class RandomAnimatorStateBehavior : public engine::StateBehaviour {
 public:
  std::string IntegerName;
  int RandomCount = 0;
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateMachineEnter(engine::Animator& animator, int stateMachinePathHash) override;
};

void RegisterAnimationTasks();

}  // namespace HuntSim

template <>
struct bt::EnumNames<HuntSim::WorldUIShowType> {
  static constexpr std::pair<std::string_view, HuntSim::WorldUIShowType> values[] = {
      {"None", HuntSim::WorldUIShowType::None},
      {"Circle", HuntSim::WorldUIShowType::Circle},
      {"CircelIcon", HuntSim::WorldUIShowType::CircelIcon},
      {"Progress", HuntSim::WorldUIShowType::Progress},
      {"Emotion", HuntSim::WorldUIShowType::Emotion}};
};

template <>
struct bt::EnumNames<HuntSim::WorldUIIconType> {
  static constexpr std::pair<std::string_view, HuntSim::WorldUIIconType> values[] = {
      {"None", HuntSim::WorldUIIconType::None},           {"Anger", HuntSim::WorldUIIconType::Anger},
      {"Deer", HuntSim::WorldUIIconType::Deer},           {"Fruit", HuntSim::WorldUIIconType::Fruit},
      {"Full", HuntSim::WorldUIIconType::Full},           {"Laugh", HuntSim::WorldUIIconType::Laugh},
      {"Surprise", HuntSim::WorldUIIconType::Surprise},   {"NoAnimals", HuntSim::WorldUIIconType::NoAnimals},
      {"NoBow", HuntSim::WorldUIIconType::NoBow},         {"Dizziness", HuntSim::WorldUIIconType::Dizziness},
      {"PickUp", HuntSim::WorldUIIconType::PickUp},       {"Shooting", HuntSim::WorldUIIconType::Shooting},
      {"Treat", HuntSim::WorldUIIconType::Treat}};
};
