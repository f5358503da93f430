/*
 * Copies the child template below childPath under each parent that has such a node; with an empty
 * path, no template or a template without a root it does nothing.
 */
#include "sim/AddChildHelper.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace HuntSim {

void AddChildHelper::Do() {
  if (childPath.empty() || !child || child->root() == nullptr) return;
  for (const auto& ref : parents) {
    engine::Transform* parent = ref.Get();
    if (parent == nullptr) continue;
    engine::Transform* node = parent->Find(childPath);
    if (node == nullptr) {
      engine::Debug::LogError(parent->gameObject()->name + " cant find child from " + childPath);
      continue;
    }
    engine::GameObject* copy = engine::Instantiate(*child, node);
    // The copy takes the name of the template's root, whatever Instantiate called it.
    copy->name = child->root()->name;
  }
}

void AddChildHelper::RemapRefs(const engine::RefRemap& remap) {
  for (auto& parent : parents) remap(parent);
}

}  // namespace HuntSim
