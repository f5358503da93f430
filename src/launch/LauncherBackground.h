#pragma once
// The launch screen's background image. Setup shows the background of a test version; each frame it keeps
// itself directly beneath the most recently added sibling, so later launch screens stay above it.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"

namespace HuntGame {

class LauncherBackground : public engine::Behaviour {
  ENGINE_COMPONENT(LauncherBackground, engine::Behaviour)

  LauncherBackground() = default;

  static inline engine::Ref<LauncherBackground> sInstance;  // never assigned
  // The live background, set when it is created.
  static inline engine::Ref<LauncherBackground> Instance;

  std::string defaultBackground = "Default";

  void Awake() override;
  void Update() override;

  // Shows the engine resource sprite "LauncherBg/" + name (the default one for an empty name) in white and
  // activates every child.
  void Setup(std::string_view name);

  static void RegisterType();

 private:
  engine::Ref<engine::Image> _Bg;
  int _ParentChildCount = 0;
};

}  // namespace HuntGame
