/*
 * Lets UI tests run one after another in a process although the classes under test keep static
 * state: the fixture clears that state when it is built and again when it is destroyed. Tests
 * create their scene with the helpers, queue touches in a TouchGestures and pass it to Play, which
 * advances the stepper's engine by dt per frame. CameraRig fills in camera and controller, so
 * CamPos and SetCamPos may be called only after it.
 */
#pragma once
// The UI tests' engine: a fresh stepper, a log capture and every UI static back at its default. CameraRig
// builds the demo's camera rig in code: a main orthographic camera at (0, 50, -50) turned 45 degrees about x,
// size 50, a one-level square range at height 50 and the controller on a full-screen input surface.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TouchGestures.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/StandaloneInputModule.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "platform/engine/AndroidBridge.h"
#include "platform/engine/QualitySettings.h"
#include "ui/camera/CameraMoverAndZoomer.h"
#include "ui/debug/DebugConfig.h"
#include "ui/debug/GLDraw.h"
#include "ui/guide/GuideCanvas.h"
#include "ui/guide/GuideHintDialogAnim.h"
#include "ui/localization/LocalizationRead.h"
#include "ui/screen/UIAdapter.h"
#include "ui/world/BuildAreaInfo.h"
#include "util/RayManager.h"

namespace testsupport {

// A UI class that gains static state needs a line here, or what one test sets shows up in the
// next.
inline void ResetUiStatics() {
  HuntGame::CameraMoverAndZoomer::ResetStatics();
  HuntGame::DebugConfig::ResetStatics();
  HuntGame::GLDraw::ResetStatics();
  HuntGame::RayManager::ResetStatics();
  HuntGame::UIAdapter::ResetStatics();
  HuntGame::CanvasScalerAutoMatch::ResetStatics();
  HuntGame::BuildAreaInfo::ResetStatics();
  HuntGame::AudioAreaRange::ResetStatics();
  HuntGame::GuideObjectManager::ResetStatics();
  HuntGame::GuideResource::ResetStatics();
  HuntGame::ModelDisplayOnUi::ResetStatics();
  HuntGame::LocalizationRead::ResetStatics();
  engine::QualitySettings::Reset();
  engine::AndroidBridge::Reset();
  engine::Input::Reset();
  engine::Screen::Reset();
}

class UiFixture : public ::testing::Test {
 protected:
  // The reset must come before SetResolution, because it includes Screen::Reset and would undo the
  // size.
  UiFixture() {
    ResetUiStatics();
    engine::Screen::SetResolution(1080, 1920);
  }
  // A destructor body runs before the members are destroyed, so the statics are cleared while the
  // stepper still exists.
  ~UiFixture() override { ResetUiStatics(); }

  // Counter-clockwise seen from above: (0,0,0), (10,0,0), (10,0,10), (0,0,10) scaled and lifted.
  static std::vector<engine::Vector3> Square(float min, float max, float y) {
    // Square(-100, 100, 50) gives (-100, 50, -100), (100, 50, -100), (100, 50, 100), (-100, 50,
    // 100).
    return {{min, y, min}, {max, y, min}, {max, y, max}, {min, y, max}};
  }

  // A range template with one level child per polygon.
  static HuntGame::CameraMoveRange* MakeRange(const std::vector<std::vector<engine::Vector3>>& levels) {
    engine::GameObject* go = engine::GameObject::Create("CameraRange");
    auto* range = go->AddComponent<HuntGame::CameraMoveRange>();
    for (const auto& corners : levels) {
      engine::GameObject* level = engine::GameObject::Create("Level");
      level->transform()->SetParent(go->transform(), false);
      // The corner objects are created in list order, so the child order keeps the polygon's
      // winding.
      for (const engine::Vector3& c : corners) {
        engine::GameObject* corner = engine::GameObject::Create("Corner");
        corner->transform()->SetParent(level->transform(), false);
        // Set after parenting, so that joining the level does not shift the corner afterwards.
        corner->transform()->SetPosition(c);
      }
    }
    return range;
  }

  engine::EventSystem* AddEventSystem() {
    engine::GameObject* es = engine::GameObject::Create("EventSystem");
    auto* system = es->AddComponent<engine::EventSystem>();
    es->AddComponent<engine::StandaloneInputModule>();
    return system;
  }

  // The rig; `levels` defaults to the square -100..100 at height 50. Steps one frame so that Start ran.
  HuntGame::CameraMoverAndZoomer* CameraRig(std::vector<std::vector<engine::Vector3>> levels = {Square(-100, 100, 50)},
                                            bool withRange = true) {
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    // The controller finds its camera through this tag, so the camera exists and is tagged before
    // the controller is added.
    camGo->SetTag("MainCamera");
    camera = camGo->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 50;
    camGo->transform()->SetPositionAndRotation({0, 50, -50}, engine::Quaternion::Euler(45, 0, 0));

    engine::GameObject* canvasGo = engine::GameObject::CreateUI("InputCanvas");
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    // The low order puts the input surface behind canvases with a higher one, so their widgets get
    // a touch first.
    canvas->SetSortingOrder(-100);
    canvasGo->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* surface = engine::GameObject::CreateUI("InputSurface");
    auto* rt = static_cast<engine::RectTransform*>(surface->transform());
    rt->SetParent(canvasGo->transform(), false);
    // Anchors from 0 to 1 with a zero size delta stretch the surface over the whole canvas.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    // The raycaster hits graphics, so without an image the surface would receive no touches.
    surface->AddComponent<engine::Image>();
    controller = surface->AddComponent<HuntGame::CameraMoverAndZoomer>();
    // Assigned before the step below, in which the controller's Start runs. With withRange false
    // the controller starts without a range.
    if (withRange) controller->rangeObjProto = MakeRange(levels);
    // A test may have added its own event system earlier; a second one is not created.
    if (engine::EventSystem::current() == nullptr) AddEventSystem();
    stepper.Step(dt);
    return controller;
  }

  int Play(engine::TouchGestures& g) { return g.Play(stepper.engine(), dt); }

  engine::Vector3 CamPos() const { return camera->transform()->position(); }
  void SetCamPos(const engine::Vector3& p) { camera->transform()->SetPosition(p); }

  // An exact binary fraction: eight frames add up to one second without rounding error. A derived
  // fixture may change it before stepping.
  double dt = 0.125;
  FrameStepper stepper;
  LogCapture log;
  // Both pointers stay null until CameraRig runs. The game objects hold the components; the
  // fixture just refers to them.
  engine::Camera* camera = nullptr;
  HuntGame::CameraMoverAndZoomer* controller = nullptr;
};

}  // namespace testsupport
