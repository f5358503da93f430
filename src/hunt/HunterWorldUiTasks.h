#pragma once
// World labels over a classic hunter (countdown circle, icon circle, progress bar, emotion bubble), asked of
// the scripts and waited for, and the start of the hunter's faint.
#include <cstdint>
#include <string>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/Vector.h"
#include "sim/AnimationTasks.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class ShowHunterWorldUiAction : public BTActionBase {
 public:
  bt::SharedFloat Duration;
  WorldUIShowType worldUIShowType = WorldUIShowType::None;
  WorldUIIconType worldUIIconType = WorldUIIconType::None;
  bool ShowBg = true;
  engine::Vector3 offset;
  std::string hatPath =
      "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/mixamorig:Head/Hat";
  std::string pointPath = "Root/Point";
  std::string circleIconPointPath = "Root/CircleIconPoint";
  std::string progressPointPath = "Root/ProgressPoint";
  bool circleEnd = false;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  std::uint32_t m_Serial = 0;
  bool m_Failed = false;
};

class ShowHunterFaintAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

void RegisterHunterWorldUiTasks();

}  // namespace HuntSim
