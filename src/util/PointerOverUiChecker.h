#pragma once
// Whether the pointer is over UI (so that a tap on a button is not also a tap on the world), and handing a
// pointer event on to the world-space UI under it. Main thread only: the result list and the pointer data are
// shared by every query and reused, so a query allocates nothing of its own.
#include <cstdint>
#include <memory>
#include <vector>


#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/ExecuteEvents.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/events/RaycastResult.h"

namespace HuntGame {

class PointerOverUiChecker {
 public:
  static constexpr const char* kUiLayer = "UI";
  static constexpr const char* kWorldUiLayer = "WorldUI";

  // Cleared before each query.
  static std::vector<engine::RaycastResult> resultList;
  // The pointer-position queries' data. Made at first use for the event system current then, and made again
  // once that system is gone.
  static std::unique_ptr<engine::PointerEventData> currentPositionEventData;

  // A hit at the current pointer position on the layer "UI" or "WorldUI".
  static bool IsPointerOverUIObject(engine::EventSystem* self);
  // A hit at the current pointer position that is uiObject itself, whatever its layer.
  static bool IsPointerOverUIObject(engine::EventSystem* self, const engine::GameObject* uiObject);

  // Runs `function` with `data` on every hit on the layer "WorldUI", in hit order (topmost first), through
  // the current event system. A nested query from a handler refills the shared list and ends this walk.
  template <class T, class F>
  static void PassEvent(engine::PointerEventData& data, F&& function) {
    engine::EventSystem* system = engine::EventSystem::current();
    if (system == nullptr) return;
    resultList.clear();
    system->RaycastAll(data, resultList);
    const std::uint64_t fill = ++s_Fills;
    const int worldUi = engine::LayerMask::NameToLayer(kWorldUiLayer);
    for (std::size_t i = 0; i < resultList.size() && s_Fills == fill; ++i) {
      engine::GameObject* go = resultList[i].gameObject.Get();
      if (go == nullptr || go->layer() != worldUi) continue;
      engine::ExecuteEvents::Execute<T>(go, data, function);
    }
  }

 private:
  // Fills resultList at the pointer's position through `self`; false without an event system.
  static bool RaycastAtPointer(engine::EventSystem* self);
  // Counts the fills of resultList, so that a walk notices a nested query.
  static inline std::uint64_t s_Fills = 0;
};

}  // namespace HuntGame
