/*
 * Shows the launch background and moves it up among its siblings when new ones appear. Awake finds
 * the image and the starting child count, so it must run before Setup and Update.
 */
#include "launch/LauncherBackground.h"

#include <algorithm>

#include "platform/engine/Asset.h"
#include "platform/engine/BuiltinResources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace HuntGame {

void LauncherBackground::Awake() {
  Instance = this;
  _Bg = GetComponent<engine::Image>();
  // Without a parent the count stays 0, and Update returns early.
  const engine::Transform* parent = transform()->parent();
  _ParentChildCount = parent != nullptr ? parent->childCount() : 0;
}

void LauncherBackground::Setup(std::string_view name) {
  const std::string chosen = name.empty() ? defaultBackground : std::string(name);
  _Bg->SetSprite(engine::BuiltinResources::Load<engine::Sprite>("LauncherBg/" + chosen));
  _Bg->SetColor(engine::Color::white());
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(true);
}

void LauncherBackground::Update() {
  const engine::Transform* parent = transform()->parent();
  if (parent == nullptr) return;
  const int count = parent->childCount();
  // Acts when the count exceeds the highest seen, not on every frame.
  if (count <= _ParentChildCount) return;
  _ParentChildCount = count;
  // With 5 children the last has index 4 and the background takes 3; an only child would get -1,
  // raised to 0.
  transform()->SetSiblingIndex(std::max(count - 2, 0));
}

void LauncherBackground::RegisterType() {
  engine::ComponentTypes::Register<LauncherBackground>("HuntGame.LauncherBackground")
      .Field("defaultBackground", &LauncherBackground::defaultBackground);
}

}  // namespace HuntGame
