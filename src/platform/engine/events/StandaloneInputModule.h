#pragma once
// The input module: one pointer per finger, and the mouse's left button when there is no touch. Its rules are
// in docs/canvas-ui.md ("Input module"): press, move and release, enter and exit, drag threshold and takeover.
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/events/BaseInputModule.h"
#include "platform/engine/events/PointerEventData.h"

namespace engine {

class StandaloneInputModule : public BaseInputModule {
  ENGINE_COMPONENT(StandaloneInputModule, BaseInputModule)

  StandaloneInputModule() = default;
  StandaloneInputModule(const StandaloneInputModule& other) : BaseInputModule(other) {}

  void Process() override;
  PointerEventData* GetPointerData(int pointerId) override;

  void OnDisable() override;

  static void RegisterType();

 private:
  static constexpr int kMouseId = -1;
  PointerEventData& Pointer(int pointerId, bool& created);
  void ProcessPointer(PointerEventData& data, const Vector2& position, bool pressed, bool released, bool canceled,
                      bool isTouch);
  void ProcessPress(PointerEventData& data);
  void ProcessRelease(PointerEventData& data, bool canceled, bool isTouch);
  void ProcessDrag(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
  // Exits everything the pointer hovers and forgets it.
  void ReleaseHover(PointerEventData& data);

  std::map<int, std::unique_ptr<PointerEventData>> m_Pointers;
  std::vector<std::unique_ptr<PointerEventData>> m_Retired;  // let go while a frame was processed
  std::vector<RaycastResult> m_Results;
  int m_Processing = 0;
};

}  // namespace engine
