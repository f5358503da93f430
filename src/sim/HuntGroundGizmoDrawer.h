#pragma once
// For level designers: the behaviour points of the second-generation hunts of the grounds the scripts ask
// for, drawn in the editor overlay. Below "HuntVer2BehaviorPoses/HuntGround<g>": the bird-body drop area
// (AnimalDropRanges/O, X, Z), the massacre ground (Sectors/CenterPoint, CenterDist, Sector0..5, EscapeMaxDist)
// and the animal generation positions (AnimalGeneratePoses<batch>/<point>, the batch left out below 2 batches).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Gizmos.h"
#include "sim/BehaviorPointFinder.h"

namespace HuntSim {

class HuntGroundGizmoDrawer : public engine::Behaviour, public engine::IGizmoDrawer {
  ENGINE_COMPONENT(HuntGroundGizmoDrawer, engine::Behaviour)

  HuntGroundGizmoDrawer() = default;
  HuntGroundGizmoDrawer(const HuntGroundGizmoDrawer& other) = default;

  bool showAnimalGenPos = false;
  std::vector<BirdHuntingAreaGroup> showBirdBodyDropTo;
  std::vector<MassacreTrackGroup> showMassacreTracks;
  std::vector<AnimalGeneratePosGroup> showAnimalGeneratePoses;

  // Append a group; nothing removes one. A missing point of a drop area or massacre ground logs
  // "找不到: " + its path, and that group draws nothing.
  void ShowHgBirdBodyDropToArea(int willShow);
  void ShowHgMassacreTrack(int willShow);
  void ShowAnimalGeneratePos(int willShow, int batch, int preBatchCount);

  void OnDrawGizmos() override;
  void DrawBirdBodyDropTo(int index);
  void DrawMassacreTrack(int index);
  void DrawAnimalGeneratePos(int index);

  static std::string PoseRoot(int hg);
};

}  // namespace HuntSim
