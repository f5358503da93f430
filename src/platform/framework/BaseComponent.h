#pragma once
// The framework's base component: its update drives FrameworkEntry::Update once per frame, and its
// destruction shuts the framework down.
#include "platform/framework/FrameworkComponent.h"

namespace framework {

class BaseComponent : public FrameworkComponent {
  ENGINE_COMPONENT(BaseComponent, FrameworkComponent)

  BaseComponent() = default;
  BaseComponent(const BaseComponent& other) = default;

  // Assets are read from the project folders as the editor does, not from built content.
  bool EditorResourceMode() const { return m_EditorResourceMode; }
  void SetEditorResourceMode(bool value) { m_EditorResourceMode = value; }

  void Update() override;
  void OnDestroy() override;

  static void RegisterType();

 private:
  bool m_EditorResourceMode = false;
};

}  // namespace framework
