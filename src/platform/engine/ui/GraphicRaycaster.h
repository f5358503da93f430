#pragma once
// The raycaster of one canvas: hits on its graphics that are raycast targets, active and enabled, not under a
// canvas group that stops blocking (up to a group with ignoreParentGroups), whose rectangle holds the point as
// the canvas's event camera sees it, and whose validity filters all pass. Graphics of nested canvases belong to
// those canvases' own raycasters.
//
// The canvas's graphics, groups and rectangles are collected once and kept while no transform changed
// (Transform::latestStamp) and no behaviour turned on or off (Engine::behaviourStateSerial), so that many
// queries in one frame walk the hierarchy once. Switches that change neither (raycastTarget, the groups'
// fields) are read at every query; the validity filters on a graphic's chain are found when it is collected.
#include <cstdint>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/events/BaseRaycaster.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;

class GraphicRaycaster : public BaseRaycaster {
  ENGINE_COMPONENT(GraphicRaycaster, BaseRaycaster)

  GraphicRaycaster() = default;
  GraphicRaycaster(const GraphicRaycaster& other) : BaseRaycaster(other) {}

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
  Camera* eventCamera() const override;
  // The canvas's sorting order.
  int sortOrderPriority() const override;

  Canvas* canvas() const;

  static void RegisterType();

 private:
  struct Group {
    const CanvasGroup* group;
    int parent;  // the enclosing group's index, or -1
  };
  struct Entry {
    Graphic* graphic;
    int depth;
    int group;  // nearest enclosing group's index, or -1
    bool filtered;  // an IRaycastFilter sits on the object or a parent
    Matrix4x4 worldToLocal;
    Vector3 position;
    Vector3 normal;
    Rect rect;
    Rect screenBox;  // the corners' box in x, y: a quick reject without a camera
  };
  void Rebuild(const Canvas* canvas, Camera* cam);
  void Collect(Transform* t, const Canvas* canvas, bool top, int group, int& depth);
  bool Blocked(int group);

  std::vector<Entry> m_Entries;
  std::vector<Ref<Graphic>> m_Hits;  // per query, beside the results
  std::vector<bool> m_HitFiltered;
  std::vector<Group> m_Groups;
  std::vector<signed char> m_GroupBlocked;  // per query: -1 unknown, 0 or 1
  std::uint64_t m_Stamp = 0;
  std::uint32_t m_Serial = 0;
  const Camera* m_Camera = nullptr;
  bool m_Built = false;
};

}  // namespace engine
