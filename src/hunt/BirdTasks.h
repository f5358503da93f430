#pragma once
// Bird flocks: the timeline clips that fly a bird, a batch's alarm and death checks, escape points, and the
// customers' side of a bird hunt (formation numbers, waiting for the alarm, choosing a bird).
#include <string>

#include "hunt/V2CheckTasks.h"
#include "platform/bt/SharedVariable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntGroundTypes.h"
#include "sim/TaskBases.h"

namespace engine {
class GameObject;
class PlayableDirector;
}  // namespace engine

namespace HuntSim {

// What both clip tasks share: starting a clip on the bird and cleaning it up.
class BirdTimelineBase : public BTActionBase {
 public:
  std::string TimelineType = "Idle";
  bool abortByHgState = false;
  HgState abortOnHgState = HgState::Acting;

  // Run state.
  double duration = 0;
  float timeUsed = 0;

  // Detaches the bird and destroys its current clip, as the task's own clean-up does.
  void AbortTimeline();

 protected:
  // False when no clip could start: nothing changed and the task fails.
  bool StartClip(BehaviorInfo& self, bool stopFirst);
  void CleanUp(bool stopFirst);

  bool m_Started = false;
  // BirdPlayTimeline stops the director before destroying its clip.
  bool m_StopsDirector = false;

 private:
  std::string m_Key;
};

class BirdPlayTimeline : public BirdTimelineBase {
 public:
  BirdPlayTimeline() { m_StopsDirector = true; }

  bool abortByAlarm = false;
  bool abortByAttack = false;
  bool abortByDeath = false;
  bt::SharedFloat willVanishBeforeEnd{-1.0f};
  bt::SharedFloat willFadeOutBeforeEnd{-1.0f};

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class BirdPlayTimelineOnPrepare : public BirdTimelineBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class BirdCloseTimeline : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class GetBirdBatch : public BTActionBase {
 public:
  bt::SharedInt birdBatch;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class IsBirdAlarmed : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

class AlarmBatchBirds : public BTActionBase {
 public:
  bt::SharedInt birdBatch;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class CheckBatchBirdAllDeath : public BTActionBase {
 public:
  int birdBatch = 0;

  bt::TaskStatus OnUpdate() override;
};

class BirdGetEscapePosAction : public BTActionBase {
 public:
  bt::SharedString posStr;
  bt::SharedVector3 posV3;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class GetCustomerBirdHuntingFormation : public BTActionBase {
 public:
  std::string huntType = "BirdHunting";
  bt::SharedInt FormationSeq{-1};

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class CustomerWaitAlarmBird : public BTActionBase {
 public:
  bt::SharedInt birdBatch;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  std::string m_Key;
};

class FindNotAimedAliveBird : public BTActionBase {
 public:
  bt::SharedInt birdBatch;
  bt::SharedInt OutFoundAnimalUid{-1};

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  v2::UidSet m_Aimed;
};

void RegisterBirdTasks();

}  // namespace HuntSim
