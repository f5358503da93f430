/*
 * Builds the guide overlay and decides which touches pass through it. Init has to come first;
 * until then the manager's calls only log an error. ShowHints clears the previous step, resolves
 * its scene paths and lets GuideCanvas::Show create a highlight per usable target, which then
 * follows that target in its own Update. GuideMask asks the overlay about a touch point and
 * declines it inside a highlight. GuideResource stands apart and loads the guide template
 * asynchronously.
 */
#include "ui/guide/GuideCanvas.h"

#include <cmath>
#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "ui/guide/GuideHands.h"
#include "util/AssetUtility.h"
#include "util/RectTransformExtension.h"
#include "util/ResourceLoader.h"
#include "util/SceneObjectExtension.h"

namespace HuntGame {

using engine::RectTransform;
using engine::Vector2;

// --- GuideHighlight ---

bool GuideHighlight::HitTest(const Vector2& screenPoint, engine::Camera* eventCamera) {
  // Uses the highlight's own rectangle at its current size, so the touchable area follows the
  // opening tween as well.
  const RectTransform* own = RectTransform::Of(transform());
  return own != nullptr && engine::RectTransformUtility::RectangleContainsScreenPoint(*own, screenPoint, eventCamera);
}

void GuideHighlight::Start() {
  rt = RectTransform::Of(transform());
  // The highlight must not catch touches itself; GuideMask consults HitTest instead.
  SetRaycastTarget(false);
  // Show has already given this rectangle the target's size, and it must be read before the size
  // is overwritten below. A 300x400 target gives b = 500, the diagonal; a 1920x1080 screen gives d
  // of about 2203. The highlight thus shrinks from a 2203 square to a 500 square, and Update then
  // fits it to 300x400.
  const Vector2 size = rt->rect().size();
  const float b = size.magnitude();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float d = std::sqrt(w * w + h * h);
  rt->SetSizeDelta({d, d});
  engine::Transform* maskChild = transform()->Find("Mask");
  mask = maskChild != nullptr ? maskChild->gameObject()->GetComponent<engine::Image>() : nullptr;
  // A full-scene highlight keeps the screen-diagonal size and runs no tween; with a target set,
  // Update would still resize it.
  if (isFullScene) {
    if (mask) mask->SetEnabled(false);
    return;
  }
  // The callback holds a Ref to the image instead of `this`, so it can tell whether the image is
  // still there when the tween ends.
  engine::Ref<engine::Image> opening = mask;
  AnimaTween = pkg::Tweens::SizeDelta(rt.Get(), {b, b}, scaleDuration).SetUpdate(true).OnComplete([opening] {
    if (opening) opening->SetEnabled(false);
  });
}

void GuideHighlight::Update() {
  if (!rt || !target) return;
  RectTransformExtension::MakeSameCenterAs(rt.Get(), target.Get());
  // The opening tween owns the size while it runs; it reads its start at its first step, after this.
  if (!AnimaTween.IsActive()) RectTransformExtension::MakeSameSizeAs(rt.Get(), target.Get());
  if (targetIsRender) rt->SetPosition(target->position());
}

void GuideHighlight::OnDestroy() { AnimaTween.Kill(); }

// --- GuideMask ---

bool GuideMask::IsRaycastLocationValid(const Vector2& screenPoint, engine::Camera* eventCamera) {
  GuideCanvas* overlay = GuideObjectManager::GetInstance().GetGuideCanvas();
  // Without an overlay the plain Image test decides alone.
  if (overlay != nullptr && overlay->HitTestHighlights(screenPoint, eventCamera)) return false;
  return Image::IsRaycastLocationValid(screenPoint, eventCamera);
}

// --- GuideCanvas ---

engine::Transform* GuideCanvas::hints() {
  if (!_hints) _hints = transform()->Find("Hints");
  return _hints.Get();
}

engine::Transform* GuideCanvas::root() { return rootTransform ? rootTransform.Get() : transform(); }

// Returns null after logging; Show then skips that target and carries on with the rest.
GuideHighlight* GuideCanvas::MakeHighlight() {
  if (highlightTemplate == nullptr || highlightTemplate->root() == nullptr) {
    engine::Debug::LogError("GuideCanvas " + gameObject()->name + ": no highlight template");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*highlightTemplate, root());
  auto* highlight = go->GetComponent<GuideHighlight>();
  if (highlight == nullptr) {
    engine::Debug::LogError("GuideCanvas " + gameObject()->name + ": the highlight template has no GuideHighlight");
    return nullptr;
  }
  highlight->isFullScene = false;
  return highlight;
}

// Show forgets the earlier highlights but does not destroy their objects, so Clear has to run
// before it, as ShowHints does. Targets that are null or dead, such as a path that matched
// nothing, are skipped without a message.
void GuideCanvas::Show(const std::vector<engine::GameObject*>& highlightTargets, engine::GameObject* hint) {
  canvas = GetComponent<engine::Canvas>();
  if (canvas) canvas->SetPlaneDistance(planeDistance);
  highlights.clear();
  gameObject()->SetActive(true);
  for (engine::GameObject* entry : highlightTargets) {
    if (entry == nullptr || !entry->IsAlive()) continue;
    if (RectTransform* targetRect = RectTransform::Of(entry->transform())) {
      GuideHighlight* highlight = MakeHighlight();
      if (highlight == nullptr) continue;
      highlight->target = targetRect;
      auto* rect = RectTransform::Of(highlight->transform());
      // Placed and sized right after creation, because the highlight's Start takes the end size of
      // its tween from this rectangle.
      RectTransformExtension::MakeSameCenterAs(rect, targetRect);
      RectTransformExtension::MakeSameSizeAs(rect, targetRect);
      highlights.emplace_back(highlight);
      continue;
    }
    // A world object: the hole sits where the pointing hand shows it.
    auto* hand = engine::FindObjectOfType<GuideHintUiTarget>();
    // World targets share the single hand found in the scene; with no hand, or no image on it,
    // they get no highlight.
    RectTransform* handRect = hand != nullptr && hand->handImage ? RectTransform::Of(hand->handImage->transform()) : nullptr;
    if (handRect == nullptr) continue;
    GuideHighlight* highlight = MakeHighlight();
    if (highlight == nullptr) continue;
    auto* rect = RectTransform::Of(highlight->transform());
    RectTransformExtension::MakeSameSizeAs(rect, handRect);
    highlight->target = handRect;
    rect->SetPosition(handRect->position());
    // Tells Update to copy the hand's position every frame.
    highlight->targetIsRender = true;
    highlights.emplace_back(highlight);
  }
  // `false` keeps the hint's local placement under its new parent. Without a hint layer the hint
  // stays where it was.
  if (hint != nullptr && hints() != nullptr) hint->transform()->SetParent(hints(), false);
}

void GuideCanvas::Hide() { gameObject()->SetActive(false); }

void GuideCanvas::BlockRaycast(bool block) {
  if (Mask) Mask->SetRaycastTarget(block);
}

void GuideCanvas::Clear() {
  highlights.clear();
  // Takes every child of the highlights' parent, not just the listed highlights, so nothing
  // lasting should be kept there.
  SceneObjectExtension::DestroyAllChildren(root());
  if (engine::Transform* layer = hints()) SceneObjectExtension::DestroyAllChildren(layer);
}

bool GuideCanvas::HitTestHighlights(const Vector2& screenPoint, engine::Camera* eventCamera) {
  for (const engine::Ref<GuideHighlight>& h : highlights)
    if (h && h->HitTest(screenPoint, eventCamera)) return true;
  return false;
}

// --- GuideObjectManager ---

GuideObjectManager& GuideObjectManager::GetInstance() {
  static GuideObjectManager instance;
  return instance;
}

// A refused template leaves an overlay from an earlier call in place.
void GuideObjectManager::Init(const std::shared_ptr<engine::ObjectTemplate>& prefab) {
  if (prefab == nullptr || prefab->root() == nullptr) {
    engine::Debug::LogError("GuideObjectManager.Init: no overlay template");
    return;
  }
  engine::GameObject* go = engine::Instantiate(*prefab, nullptr, engine::Vector3::zero(), engine::Quaternion::identity());
  // Null when the template's root carries no GuideCanvas; later calls then behave as before Init.
  _guideCanvas = go->GetComponent<GuideCanvas>();
  go->name = "GuideCanvas";
  go->transform()->SetLocalScale(engine::Vector3::one());
}

GuideCanvas* GuideObjectManager::GetGuideCanvas() {
  if (!_guideCanvas) {
    engine::Debug::LogError(kNotInitialised);
    return nullptr;
  }
  return _guideCanvas.Get();
}

void GuideObjectManager::ShowHints(const std::string& targetPath, engine::GameObject* hint) {
  GuideCanvas* overlay = GetGuideCanvas();
  if (overlay == nullptr) return;
  // This also destroys the children of the hint layer, so `hint` must not already sit there.
  overlay->Clear();
  std::vector<engine::GameObject*> entries;
  // Splits at '|': for "A/B|C" the first bar is at 3, giving "A/B"; the search resumes at 4, finds
  // no bar, gives "C" and stops. A text without a bar is one path.
  std::size_t from = 0;
  for (;;) {
    const std::size_t bar = targetPath.find('|', from);
    const std::string_view path = std::string_view(targetPath).substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    entries.push_back(engine::GameObject::Find(path));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  overlay->Show(entries, hint);
}

void GuideObjectManager::ClearHints() {
  if (GuideCanvas* overlay = GetGuideCanvas()) overlay->Clear();
}

// Show and Hide switch only the touch block; the overlay's active state, highlights and hints stay
// as they are.
void GuideObjectManager::Show() {
  if (GuideCanvas* overlay = GetGuideCanvas()) overlay->BlockRaycast(true);
}

void GuideObjectManager::Hide() {
  if (GuideCanvas* overlay = GetGuideCanvas()) overlay->BlockRaycast(false);
}

void GuideObjectManager::ShowCurrentGuideName(const std::string& guidePurposeName, const std::string& guideStepName,
                                              const std::string& finishedGuideStepName) {
  GuideCanvas* overlay = GetGuideCanvas();
  if (overlay == nullptr) return;
  overlay->currentGuidePurposeName = guidePurposeName;
  overlay->currentGuideStepName = guideStepName;
  overlay->currentFinishedGuideStepName = finishedGuideStepName;
}

// --- GuideSetting ---

bool GuideSetting::GetIsSkip(const std::string&) { return false; }

// "Intro" gives "IntroSkip".
std::string GuideSetting::GetSaveKey(const std::string& purposeName) { return purposeName + "Skip"; }

// --- GuideResource ---

GuideResource* GuideResource::Instance() {
  // The Ref reads as null once the object is destroyed, so the next call makes a new one.
  if (!sInstance) sInstance = engine::GameObject::Create("GuideResource")->AddComponent<GuideResource>();
  return sInstance.Get();
}

void GuideResource::LoadV2Guide(Complete complete) { Instance()->StartCoroutine(Instance()->LoadRoutine(std::move(complete))); }

engine::Routine GuideResource::LoadRoutine(Complete complete) {
  // Success, the error callback and an exception all end by setting `done`, which releases the
  // wait below; a non-empty `failure` is what gets logged.
  struct Load {
    bool done = false;
    std::shared_ptr<engine::ObjectTemplate> asset;
    std::string failure;
  };
  // Shared with the callbacks, which may answer after this routine is gone.
  auto load = std::make_shared<Load>();
  const std::string path = AssetUtility::GetPrefabAsset(kV2GuideName);
  try {
    ResourceLoader::LoadAsset(
        path, engine::ObjectTemplate::StaticType().name,
        [load](const std::string&, const std::shared_ptr<engine::Asset>& asset) {
          // An asset of another type casts to null and is treated as a failed load.
          load->asset = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset);
          if (load->asset == nullptr) load->failure = "not a scene-object template";
          load->done = true;
        },
        [load](const std::string&, const std::string& error) {
          load->failure = error;
          load->done = true;
        });
  } catch (const std::exception& e) {
    // A throw from the call itself would bypass both callbacks, so it is turned into the same kind
    // of answer.
    load->failure = e.what();
    load->done = true;
  }
  while (!load->done) co_await engine::NextFrame{};
  // The scripts already meet a null template; waiting for good would leave them stuck without a word.
  if (!load->failure.empty()) engine::Debug::LogError("LoadV2Guide failed: " + path + ": " + load->failure);
  complete.TryCall(load->asset);
}

}  // namespace HuntGame
