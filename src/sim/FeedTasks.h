#pragma once
// Tasks that send animals to the unlocked feeding points of their ground and free the points again. The
// animals share their choice in the int tag "CurEatingPos" of their records (-1: none). Tasks that read
// the record write nothing and fail when the behaviour has none.
#include <string>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "sim/TaskBases.h"

namespace HuntSim {

// Succeeds and takes a random unlocked point while fewer than n + 1 preparing animals of the ground hold
// one (n unlocked points); else gives up the animal's point and fails.
class FeedAnimalCheckWillGoToEat : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

// Draws state from the weights once; a chosen state (0 or more) is kept until the tree clears it.
class FeedAnimalGetNextState : public BTActionBase {
 public:
  bt::SharedInt state;
  std::vector<bt::SharedFloat> rates;
  void OnStart() override;

 private:
  std::vector<float> m_Starts;  // reused run after run
};

class GetFeedAnimalEatPos : public BTActionBase {
 public:
  bt::SharedSceneObject gEatPos;
  bt::SharedTransform tEatPos;
  bt::SharedVector3 v3EatPos;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  std::string m_Path;  // reused run after run
};

class ClearFeedAnimalEatPos : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

void RegisterFeedTasks();

}  // namespace HuntSim
