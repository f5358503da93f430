#include "ui/UiTypes.h"

#include "ui/CameraMoverAndZoomer.h"
#include "util/RayManager.h"
#include "util/RayPriority.h"
#include "ui/UIAdapter.h"

namespace HuntGame {

void RegisterUiTypes() {
  engine::ComponentTypes::Register<UIAdapter>("HuntGame.UIAdapter").Field("worldUiScale", &UIAdapter::worldUiScale);
  engine::ComponentTypes::Register<RayManager>("HuntGame.RayManager");
  engine::ComponentTypes::Register<RayPriority>("HuntGame.RayPriority").Field("Priority", &RayPriority::Priority);
  engine::ComponentTypes::Register<CameraMoverAndZoomer>("HuntGame.CameraMoverAndZoomer");
  engine::ComponentTypes::Register<engine::Camera>("engine.Camera");
}

}  // namespace HuntGame
