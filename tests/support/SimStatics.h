#pragma once
// Resets of every simulation class with statics and of the script slots the hunts fill, without the test
// framework, so benchmarks share them with the fixtures.
#include "bridge/TSBridge.h"
#include "platform/bt/TreeAsset.h"
#include "sim/AnimalActor.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorNode.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntTuning.h"
#include "sim/HuntableObjectEventDispatcher.h"
#include "sim/NavMeshSampler.h"
#include "sim/NavMoveTasks.h"
#include "sim/PathRegistry.h"

namespace testsupport {

inline void ResetSimStatics() {
  HuntSim::BTManager::ResetStatics();
  HuntSim::Behavior::ResetStatics();
  HuntSim::BehaviorNode::ResetStatics();
  HuntSim::HuntableObjectEventDispatcher::ResetStatics();
  HuntSim::HuntTuning::ResetStatics();
  HuntSim::AnimalDeathEvents::ResetStatics();
  HuntSim::HuntGroundRegistry::ResetStatics();
  HuntSim::BehaviorPointFinder::ResetStatics();
  HuntSim::AnimalActor::ResetStatics();
  HuntSim::MoveNavAction::ResetStatics();
  HuntSim::MoveNavFollowAction::ResetStatics();
  HuntSim::NavMeshSampler::ResetStatics();
  HuntSim::PathGrounpManager::ResetStatics();
  HuntGame::TSBridge::TsScriptAction = nullptr;
  bt::TreeRef::ResetResolver();
}

// The bridge slots the hunts' tasks call, back to unset.
inline void ResetHuntSlots() {
  using HuntGame::TSBridge;
  TSBridge::LockAnimalAction = nullptr;
  TSBridge::CircleAction = nullptr;
  TSBridge::AnimalHurtOrKilledAudio = nullptr;
  TSBridge::AddAnimalProfitAction = nullptr;
  TSBridge::CustomStrUiAction = nullptr;
  TSBridge::HgFightingNotEnoughTip = nullptr;
  TSBridge::CustomerFireAudio = nullptr;
  TSBridge::TryGenerateHgRaityLoot = nullptr;
  TSBridge::GetBloodObj = nullptr;
  TSBridge::RecycleBloodObj = nullptr;
  TSBridge::GenerateTrap = nullptr;
  TSBridge::RecycleTrap = nullptr;
}

}  // namespace testsupport
