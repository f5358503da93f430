#include "platform/engine/events/StandaloneInputModule.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/ExecuteEvents.h"

namespace engine {
namespace {

constexpr float kDoubleClickTime = 0.3f;

// The nearest object that is `a` or one of its parents and also `b` or one of its parents.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  for (Transform* t = a->transform(); t != nullptr; t = t->parent())
    for (Transform* u = b->transform(); u != nullptr; u = u->parent())
      if (t == u) return t->gameObject();
  return nullptr;
}

}  // namespace

PointerEventData& StandaloneInputModule::Pointer(int pointerId, bool& created) {
  auto it = m_Pointers.find(pointerId);
  created = it == m_Pointers.end();
  if (created) {
    it = m_Pointers.emplace(pointerId, std::make_unique<PointerEventData>(eventSystem())).first;
    it->second->pointerId = pointerId;
  }
  return *it->second;
}

PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) {
  auto it = m_Pointers.find(pointerId);
  return it == m_Pointers.end() ? nullptr : it->second.get();
}

void StandaloneInputModule::Process() {
  struct Depth {
    StandaloneInputModule* m;
    ~Depth() {
      if (--m->m_Processing == 0) m->m_Retired.clear();
    }
  } depth{this};
  ++m_Processing;
  if (Input::touchCount() > 0) {
    // A copy: a handler may set the touches while they are processed.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
      const bool pressed = touch.phase == TouchPhase::Began;
      const bool canceled = touch.phase == TouchPhase::Canceled;
      const bool released = canceled || touch.phase == TouchPhase::Ended;
      bool created = false;
      PointerEventData& data = Pointer(touch.fingerId, created);
      ProcessPointer(data, touch.position, pressed || created, released, canceled, true);
      if (!isActiveAndEnabled()) return;  // a handler switched the module off, which let every pointer go
      if (released) m_Pointers.erase(touch.fingerId);
    }
    // Fingers that vanished without an Ended touch are let go without a click.
    for (auto it = m_Pointers.begin(); it != m_Pointers.end();) {
      const int id = it->first;
      const bool present =
          id == kMouseId ||
          std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
      if (present) {
        ++it;
        continue;
      }
      std::unique_ptr<PointerEventData> data = std::move(it->second);
      it = m_Pointers.erase(it);
      ProcessRelease(*data, true, true);
      if (!isActiveAndEnabled()) return;
    }
    return;
  }
  // The mouse counts only when there is no touch.
  for (auto it = m_Pointers.begin(); it != m_Pointers.end();) {
    if (it->first == kMouseId) {
      ++it;
      continue;
    }
    std::unique_ptr<PointerEventData> data = std::move(it->second);
    it = m_Pointers.erase(it);
    ProcessRelease(*data, true, true);
    if (!isActiveAndEnabled()) return;
  }
  const Vector3 mouse = Input::mousePosition();
  bool created = false;
  PointerEventData& data = Pointer(kMouseId, created);
  ProcessPointer(data, Vector2(mouse.x, mouse.y), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false,
                 false);
}

void StandaloneInputModule::ProcessPointer(PointerEventData& data, const Vector2& position, bool pressed,
                                           bool released, bool canceled, bool isTouch) {
  data.Reset();
  data.delta = pressed ? Vector2::zero() : position - data.position;
  data.position = position;
  data.button = PointerEventData::InputButton::Left;
  if (EventSystem* es = eventSystem()) es->RaycastAll(data, m_Results);
  else m_Results.clear();
  data.pointerCurrentRaycast = m_Results.empty() ? RaycastResult() : m_Results.front();
  m_Results.clear();
  const bool hit = data.pointerCurrentRaycast.isValid();

  if (pressed) ProcessPress(data);
  if (!isActiveAndEnabled()) return;
  if (released) {
    ProcessRelease(data, canceled, isTouch);
    return;
  }
  // A hit destroyed by this frame's handlers is settled by the next frame's raycast, not taken as leaving.
  if (hit == data.pointerCurrentRaycast.isValid())
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
  if (!isActiveAndEnabled()) return;
  ProcessDrag(data);
}

void StandaloneInputModule::ProcessPress(PointerEventData& data) {
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
  data.eligibleForClick = true;
  data.delta = Vector2::zero();
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  // The pointer enters what it goes down on before the down event.
  if (data.pointerEnter.Get() != over) HandlePointerExitAndEnter(data, over);
  over = data.pointerCurrentRaycast.gameObject.Get();

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, ExecuteEvents::pointerDownHandler);
  if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  over = data.pointerCurrentRaycast.gameObject.Get();  // a down handler may have destroyed it

  const float now = static_cast<float>(Time::unscaledTime());
  if (pressed != nullptr && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickTime)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
  data.pointerPress = Ref<GameObject>(pressed);
  data.rawPointerPress = Ref<GameObject>(over);

  data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
  if (GameObject* drag = data.pointerDrag.Get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data, ExecuteEvents::initializePotentialDrag);
}

void StandaloneInputModule::ProcessRelease(PointerEventData& data, bool canceled, bool isTouch) {
  ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, ExecuteEvents::pointerUpHandler);

  // Looked up after the up event: its handler may have destroyed what is under the pointer.
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  GameObject* press = data.pointerPress.Get();
  if (!canceled && press != nullptr && press == clickHandler && data.eligibleForClick && !data.dragging)
    ExecuteEvents::Execute<IPointerClickHandler>(press, data, ExecuteEvents::pointerClickHandler);

  data.eligibleForClick = false;
  data.lastPress = data.pointerPress;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  if (data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, ExecuteEvents::endDragHandler);
  data.dragging = false;
  data.pointerDrag = nullptr;

  if (isTouch) {
    // A lifted finger is over nothing any more.
    ReleaseHover(data);
  } else {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
  }
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
  if (data.pointerDrag.Get() == nullptr || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    const float threshold = static_cast<float>(eventSystem() != nullptr ? eventSystem()->pixelDragThreshold() : 10);
    if (data.useDragThreshold && (data.pressPosition - data.position).sqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data, ExecuteEvents::beginDragHandler);
    data.dragging = true;
    data.eligibleForClick = false;
  }
  // The object that takes the drag takes the press away from what went down.
  if (data.pointerPress.Get() != data.pointerDrag.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, ExecuteEvents::pointerUpHandler);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, ExecuteEvents::dragHandler);
}

void StandaloneInputModule::ReleaseHover(PointerEventData& data) {
  const std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
  data.hovered.clear();
  data.pointerEnter = nullptr;
  for (const Ref<GameObject>& h : hovered)
    ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), data, ExecuteEvents::pointerExitHandler);
}

void StandaloneInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  // An entered object that was destroyed hands over to the nearest hovered one still alive (its parent,
  // usually), so the parents see no exit and enter again.
  if (data.pointerEnter.Get() == nullptr) {
    std::erase_if(data.hovered, [](const Ref<GameObject>& h) { return h.Get() == nullptr; });
    if (!data.hovered.empty()) data.pointerEnter = data.hovered.front();
  }
  if (newEnter == nullptr || data.pointerEnter.Get() == nullptr) {
    ReleaseHover(data);
    if (newEnter == nullptr) return;
  }
  if (data.pointerEnter.Get() == newEnter) return;

  GameObject* common = CommonRoot(data.pointerEnter.Get(), newEnter);
  if (GameObject* old = data.pointerEnter.Get()) {
    // Exit from the old object up to, not including, the common root.
    std::vector<Ref<GameObject>> leaving;
    for (Transform* t = old->transform(); t != nullptr; t = t->parent()) {
      if (common != nullptr && t == common->transform()) break;
      leaving.emplace_back(t->gameObject());
    }
    for (const Ref<GameObject>& go : leaving) {
      std::erase(data.hovered, go);
      ExecuteEvents::Execute<IPointerExitHandler>(go.Get(), data, ExecuteEvents::pointerExitHandler);
    }
  }
  if (newEnter == nullptr || !newEnter->IsAlive()) {
    data.pointerEnter = nullptr;
    return;
  }
  data.pointerEnter = Ref<GameObject>(newEnter);
  std::vector<Ref<GameObject>> entering;
  for (Transform* t = newEnter->transform(); t != nullptr; t = t->parent()) {
    if (common != nullptr && t == common->transform()) break;
    entering.emplace_back(t->gameObject());
  }
  for (const Ref<GameObject>& go : entering) {
    if (go.Get() == nullptr) continue;
    data.hovered.push_back(go);
    ExecuteEvents::Execute<IPointerEnterHandler>(go.Get(), data, ExecuteEvents::pointerEnterHandler);
  }
}

void StandaloneInputModule::OnDisable() {
  // Pointers held when the module stops are let go without clicks. While a frame is processed the data stays
  // alive until it ends: the running handlers hold it.
  auto pointers = std::move(m_Pointers);
  m_Pointers.clear();
  for (auto& [id, data] : pointers) {
    ProcessRelease(*data, true, true);
    if (m_Processing > 0) m_Retired.push_back(std::move(data));
  }
}

void StandaloneInputModule::RegisterType() { ComponentTypes::Register<StandaloneInputModule>("engine.StandaloneInputModule"); }

}  // namespace engine
