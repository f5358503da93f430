/*
 * Both hands search for their target in Update until it exists, so it may appear after the hand
 * does. GuideHintUiTarget then places, sizes and shows its parts every frame, while
 * GuideHintUITargetAnimat keeps following but reveals its parts once. Taps arrive through a
 * trigger wired in Awake. The two click forwarders at the end raycast again from the tap and pass
 * the click to one object at most.
 */
#include "ui/guide/GuideHands.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Time.h"
#include "platform/engine/events/EventTrigger.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "util/RectTransformExtension.h"

namespace HuntGame {

using engine::GameObject;
using engine::RectTransform;

namespace {

// Accepts null, so a hand may leave optional parts unset.
void SetShown(GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

GameObject* ObjectOf(const engine::Ref<engine::Image>& image) { return image ? image->gameObject() : nullptr; }

// A pointer-click entry on the hand image's trigger (added when the object has none) that runs the callback
// the component holds at tap time.
template <class C>
void AddTapTrigger(C* owner) {
  GameObject* go = ObjectOf(owner->handImage);
  if (go == nullptr) return;
  auto* trigger = go->template GetComponent<engine::EventTrigger>();
  if (trigger == nullptr) trigger = go->template AddComponent<engine::EventTrigger>();
  auto entry = std::make_shared<engine::EventTrigger::Entry>();
  entry->eventID = engine::EventTriggerType::PointerClick;
  // The trigger sits on the image's object and may outlive the component, hence a Ref. Reading
  // clickAction at tap time lets SetClickAction replace it after Awake.
  engine::Ref<C> self(owner);
  entry->callback.AddListener([self](engine::BaseEventData*) {
    if (self && self->clickAction) self->clickAction();
  });
  trigger->triggers.push_back(std::move(entry));
}

float UnscaledNow() { return static_cast<float>(engine::Time::unscaledTime()); }

}  // namespace

// --- GuideHintUiTarget ---

void GuideHintUiTarget::Awake() {
  AddTapTrigger(this);
  SetShown(ObjectOf(handImage), false);
  SetShown(put.Get(), false);
}

// Unscaled time keeps the delay running while the game is paused. Enabled at 10 with a delay of
// 0.3, the put part is due at 10.3.
void GuideHintUiTarget::OnEnable() { putTime = UnscaledNow() + putDelay; }

void GuideHintUiTarget::Update() {
  // A destroyed target reads as null too, so the search starts again by path.
  if (!target) target = GameObject::Find(targetPath);
  if (!target) return;
  SetShown(ObjectOf(handImage), true);
  RectTransform* putRect = put ? RectTransform::Of(put->transform()) : nullptr;
  RectTransform* handRect = handImage ? RectTransform::Of(handImage->transform()) : nullptr;
  if (isWorldObject) {
    engine::Camera* cam = engine::Camera::main();
    if (putRect != nullptr && cam != nullptr) {
      // The fallback size for a target without a Renderer of its own.
      engine::Vector2 size(300, 300);
      if (auto* renderer = target->GetComponent<engine::Renderer>())
        size = RectTransformExtension::WorldBoundsToLocalRectInRectangle(putRect, renderer->bounds(), cam).size();
      if (handRect != nullptr) RectTransformExtension::SetSize(handRect, size);
      const engine::Vector3 screen = cam->WorldToScreenPoint(target->transform()->position());
      putRect->SetPosition(screen);
      if (handImage) handImage->transform()->SetPosition(screen);
    }
  } else if (auto* targetRect = RectTransform::Of(target->transform()); putRect != nullptr && targetRect != nullptr) {
    RectTransformExtension::MakeSameCenterAs(putRect, targetRect);
    if (handRect != nullptr) {
      RectTransformExtension::MakeSameAnchorAs(handRect, targetRect);
      RectTransformExtension::SetSize(handRect, targetRect->rect().size());
    }
  }
  // Reached only with a target, yet the delay counts from OnEnable: due at 10.3 with the target
  // found at 12, the put part shows in that same frame.
  if (UnscaledNow() >= putTime) SetShown(put.Get(), true);
}

void GuideHintUiTarget::OnDestroy() { clickAction.Reset(); }

// --- GuideHintUITargetAnimat ---

void GuideHintUITargetAnimat::Awake() {
  SetShown(put.Get(), false);
  SetShown(hand.Get(), false);
  SetShown(mask.Get(), false);
  AddTapTrigger(this);
}

void GuideHintUITargetAnimat::OnEnable() {
  putTime = UnscaledNow() + putDelay;
  SetShown(put.Get(), false);
  SetShown(hand.Get(), false);
  SetShown(mask.Get(), false);
}

void GuideHintUITargetAnimat::Update() {
  if (!target) target = GameObject::Find(targetPath);
  if (!target) return;
  // Moved before the reveal below, so the parts first appear already in place.
  Follow(put.Get());
  Follow(mask.Get());
  if (_init) return;
  // Guards the reveal, so the mask's shrink is not restarted every frame.
  _init = true;
  if (showHint) {
    SetShown(put.Get(), true);
    SetShown(hand.Get(), true);
  }
  if (showMask && mask) {
    SetShown(mask.Get(), true);
    // Starts at seven times scale and closes in to maskSize within half a second.
    mask->transform()->SetLocalScale(engine::Vector3(7, 7, 7));
    pkg::Tweens::Scale(mask->transform(), maskSize, 0.5f).SetEase(pkg::Ease::Linear);
  }
}

void GuideHintUITargetAnimat::Follow(GameObject* follower) {
  RectTransform* rect = follower != nullptr ? RectTransform::Of(follower->transform()) : nullptr;
  if (rect == nullptr) return;
  if (!_canvas) {
    _canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    // An overlay canvas has no camera; null is then the right value for the screen-point
    // conversion below.
    _uiCamera = _canvas ? _canvas->worldCamera() : nullptr;
  }
  // A UI target needs no camera: matching centres is enough, and the projection below is for world
  // objects.
  if (auto* targetRect = RectTransform::Of(target->transform())) {
    RectTransformExtension::MakeSameCenterAs(rect, targetRect);
    return;
  }
  engine::Camera* cam = engine::Camera::main();
  auto* parent = rect->parent() != nullptr ? RectTransform::Of(rect->parent()) : nullptr;
  if (cam == nullptr || parent == nullptr) return;
  _screenPos3 = cam->WorldToScreenPoint(target->transform()->position());
  _screenPos = engine::Vector2(_screenPos3.x, _screenPos3.y);
  // Converted into the parent's space because the result is set as a local position; z = 0 keeps
  // the follower in the parent's plane.
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, _screenPos, _uiCamera.Get(), _uiPos);
  rect->SetLocalPosition(engine::Vector3(_uiPos.x, _uiPos.y, 0));
}

// --- GuideTargetHand, PassEvent ---

void GuideTargetHand::OnPointerClick(engine::PointerEventData& eventData) {
  // Goes to the first hit that has a Button on the very object, skipping the object the tap landed
  // on; a label inside a button is passed over in favour of the button itself.
  PassEvent<engine::IPointerClickHandler>(eventData, engine::ExecuteEvents::pointerClickHandler);
}

void PassEvent::OnPointerClick(engine::PointerEventData& eventData) {
  // Only objects listed in ValidObject qualify; if none is hit, the tap goes nowhere. A click that
  // comes back here while being forwarded is ignored, which prevents endless recursion.
  Psss<engine::IPointerClickHandler>(eventData, engine::ExecuteEvents::pointerClickHandler);
}

}  // namespace HuntGame
