#pragma once
// The tutorial guide's overlay: a full-screen mask over the game's UI that swallows every touch except those
// inside the current step's highlights, a hint layer for the scripts' hint objects, and the manager the
// scripts drive it through. The overlay holds no guide logic: the scripts decide every step.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/packages/Tween.h"
#include "platform/script/Delegate.h"

namespace HuntGame {

class GuideCanvas;

// One hole of the overlay, following a UI rectangle (or a pointing hand standing in for a world object).
class GuideHighlight : public engine::Image {
  ENGINE_COMPONENT(GuideHighlight, engine::Image)

  GuideHighlight() = default;

  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::Image> mask;
  float scaleDuration = 0.1f;
  engine::Ref<engine::RectTransform> target;
  bool isFullScene = false;
  bool isAudition = false;
  pkg::Tween AnimaTween;
  bool targetIsRender = false;

  bool HitTest(const engine::Vector2& screenPoint, engine::Camera* eventCamera);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

// The full-screen touch block; a point inside a highlight is not a hit, so the touch reaches what lies below.
class GuideMask : public engine::Image {
  ENGINE_COMPONENT(GuideMask, engine::Image)

  GuideMask() = default;
  bool IsRaycastLocationValid(const engine::Vector2& screenPoint, engine::Camera* eventCamera) override;
};

class GuideCanvas : public engine::Behaviour {
  ENGINE_COMPONENT(GuideCanvas, engine::Behaviour)

  GuideCanvas() = default;

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Transform> _hints;
  std::vector<engine::Ref<GuideHighlight>> highlights;
  engine::Ref<GuideMask> Mask;
  std::shared_ptr<engine::Material> material;
  float planeDistance = 100.0f;
  // Instantiated once per highlight; its root carries a GuideHighlight.
  std::shared_ptr<engine::ObjectTemplate> highlightTemplate;
  engine::Ref<engine::Transform> rootTransform;
  std::string currentGuidePurposeName;
  std::string currentGuideStepName;
  std::string currentFinishedGuideStepName;

  // The child "Hints", looked up on first use.
  engine::Transform* hints();
  // The highlights' parent: rootTransform, else the overlay itself.
  engine::Transform* root();

  void Show(const std::vector<engine::GameObject*>& highlightTargets, engine::GameObject* hint);
  void Hide();
  void BlockRaycast(bool block);
  void Clear();
  bool HitTestHighlights(const engine::Vector2& screenPoint, engine::Camera* eventCamera);

 private:
  GuideHighlight* MakeHighlight();
};

// A plain process singleton, made on first use and never destroyed.
class GuideObjectManager {
 public:
  static constexpr const char* kNotInitialised = "_guideCanvas为null, 请先初始化GuideObjectManager";

  static GuideObjectManager& GetInstance();
  static void ResetStatics() { GetInstance()._guideCanvas = nullptr; }

  engine::Ref<GuideCanvas> _guideCanvas;

  void Init(const std::shared_ptr<engine::ObjectTemplate>& prefab);
  // Logs kNotInitialised and answers null before Init.
  GuideCanvas* GetGuideCanvas();
  void ShowHints(const std::string& targetPath, engine::GameObject* hint);
  void ClearHints();
  void Show();
  void Hide();
  void ShowCurrentGuideName(const std::string& guidePurposeName, const std::string& guideStepName,
                            const std::string& finishedGuideStepName);

 private:
  GuideObjectManager() = default;
};

class GuideSetting {
 public:
  static bool GetIsSkip(const std::string& purposeName);
  static std::string GetSaveKey(const std::string& purposeName);
};

// Runs the loading routine of the second-generation guide template on a scene object of its own.
class GuideResource : public engine::Behaviour {
  ENGINE_COMPONENT(GuideResource, engine::Behaviour)

  static constexpr const char* kV2GuideName = "V2/Guide/V2Guide";
  using Complete = script::Delegate<void(std::shared_ptr<engine::ObjectTemplate>)>;

  GuideResource() = default;

  static inline engine::Ref<GuideResource> sInstance;
  static void ResetStatics() { sInstance = nullptr; }

  static GuideResource* Instance();
  // `complete` gets the template, or null after the line "LoadV2Guide failed: " + path + ": " + reason.
  static void LoadV2Guide(Complete complete);

 private:
  engine::Routine LoadRoutine(Complete complete);
};

}  // namespace HuntGame
