#pragma once
// What a UI group's object carries to turn the group's depth into draw order.
#include "platform/engine/Component.h"

namespace framework {

class UIGroupHelperBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIGroupHelperBase, engine::Behaviour)

  UIGroupHelperBase() = default;
  UIGroupHelperBase(const UIGroupHelperBase& other) : engine::Behaviour(other) {}

  virtual void SetDepth(int depth) { m_Depth = depth; }
  int Depth() const { return m_Depth; }

 private:
  int m_Depth = 0;
};

// Keeps the depth; the group objects' sibling order already follows it.
class DefaultUIGroupHelper : public UIGroupHelperBase {
  ENGINE_COMPONENT(DefaultUIGroupHelper, UIGroupHelperBase)

  DefaultUIGroupHelper() = default;
  DefaultUIGroupHelper(const DefaultUIGroupHelper& other) : UIGroupHelperBase(other) {}
};

}  // namespace framework
