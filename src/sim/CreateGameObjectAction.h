#pragma once
// Creates a scene object for a behaviour: from a template the asset system loads by name, or as a copy of
// a template the tree holds. The held path can record the copy so that reverting the behaviour destroys it.
#include <cstdint>

#include "platform/bt/SharedVariable.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class CreateGameObjectAction : public BTActionBase {
 public:
  bt::SharedSceneObject Prefab;
  // (0, 0, 0) means the actor's position.
  bt::SharedVector3 CreatPos;
  bt::SharedSceneObject storedValue;
  bt::SharedBool Revertible = true;
  bt::SharedString assetPath;
  bool usedAb = true;
  bool loadComplete = false;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnCreateStart();
  void CreatFromAssetBundle();

 private:
  // Each start takes a serial; a load callback acts only while the start that asked for it runs, so a
  // pooled tree that restarted never gets a second object from an old load.
  std::uint32_t m_Serial = 0;
  bool m_Failed = false;
};

}  // namespace HuntSim
