/*
 * Tracks the current camera controller for static callers.
 */
#include "ui/CameraMoverAndZoomer.h"

#include "platform/engine/Debug.h"

namespace HuntGame {

// A controller that wakes later replaces the earlier one.
void CameraMoverAndZoomer::Awake() { s_Instance = this; }

CameraMoverAndZoomer* CameraMoverAndZoomer::instance() {
  CameraMoverAndZoomer* controller = s_Instance.Get();
  if (controller == nullptr) engine::Debug::LogError("CameraMoverAndZoomer in null");
  return controller;
}

engine::Camera* CameraMoverAndZoomer::GetCamera() {
  CameraMoverAndZoomer* controller = instance();
  return controller != nullptr ? controller->cam() : nullptr;
}

engine::Camera* CameraMoverAndZoomer::cam() {
  // Repeated whenever the handle is empty, so a main camera that appears later is still found.
  if (!m_Cam) m_Cam = engine::Camera::main();
  return m_Cam.Get();
}

}  // namespace HuntGame
