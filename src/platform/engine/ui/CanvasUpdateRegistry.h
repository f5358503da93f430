#pragma once
// The canvas UI's Render-phase work, one per engine: dirty layout roots are rebuilt first, then the meshes of
// graphics that were marked dirty or whose rectangle changed.
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class Engine;
class Graphic;
class LayoutGroup;
class RectTransform;

class CanvasUpdateRegistry {
 public:
  explicit CanvasUpdateRegistry(Engine& engine);
  ~CanvasUpdateRegistry();
  CanvasUpdateRegistry(const CanvasUpdateRegistry&) = delete;
  CanvasUpdateRegistry& operator=(const CanvasUpdateRegistry&) = delete;

  // Null when no engine is current.
  static CanvasUpdateRegistry* Current();

  void Register(Graphic& graphic);
  void Unregister(Graphic& graphic);
  void Register(LayoutGroup& group);
  void Unregister(LayoutGroup& group);

  // Kept until the next Render phase; a root already listed is not added twice.
  void MarkLayoutRoot(RectTransform& root);
  // Layout, then meshes; the Render phase calls it.
  void PerformUpdate();
  // The layout part alone, for ForceRebuildLayoutImmediate and the update.
  void RebuildLayouts();

 private:
  Engine& m_Engine;
  int m_Hook = 0;
  std::vector<Graphic*> m_Graphics;
  std::vector<LayoutGroup*> m_Groups;
  std::vector<Ref<RectTransform>> m_LayoutRoots;
};

}  // namespace engine
