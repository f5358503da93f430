#pragma once
// A layout root's subtree flattened into arrays, for subtrees whose layout components are all the built-in
// groups and elements (exact types: no subclass, no other role). The four passes then run over the arrays
// with no component walks and no virtual calls, and write only the values that changed.
// The shape (which nodes, which children each group places, which elements each node has) is kept while
// Transform::hierarchyChanges() stays put under the same engine. The values are read again when they may
// have changed: the elements' sizes and the groups' settings after any layout mark (a text's height also
// when its width changed), a placed rectangle when its own transform stamp moved.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Vector.h"

namespace engine {

class Engine;
class HorizontalOrVerticalLayoutGroup;
class ILayoutElement;
class RectTransform;

class LayoutPlan {
 public:
  // Null when the root is inactive or a node holds a layout component the plan cannot run.
  static std::unique_ptr<LayoutPlan> Build(RectTransform* root, const Engine* engine);

  // The shape is still the one the plan was built from.
  bool Current(const Engine* engine) const;
  // The four passes: horizontal inputs bottom-up, horizontal placement top-down, then vertically.
  void Run();
  // How many plans were built and run so far, process-wide: tells a rebuild by plan from a generic one.
  static std::uint64_t builds() { return s_Builds; }
  static std::uint64_t runs() { return s_Runs; }

 private:
  // The winner of one size property among elements: the highest priority that sets it, then the largest.
  struct Best {
    float value;
    int priority;
  };
  struct Sizes {
    float min;
    float preferred;
    float flexible;
  };
  // A placed node's rectangle as the horizontal placement left it (its anchors are then top-left). Within
  // one run nothing but the plan writes transforms, so the vertical passes read these instead of the
  // scattered objects, as long as Transform::latestStamp() shows no other write in between.
  // Across runs an entry stays good while the rectangle's own stamp is the one it was kept at.
  struct Kept {
    Vector2 anchored;
    Vector2 size;
    Vector2 pivot;
    std::uint64_t stamp;  // 0: never kept
  };
  // A group's settings, read again after any layout mark (every setter of a group makes one).
  struct Settings {
    float padding[2];       // combined, per axis
    float startPadding[2];  // left, top
    float spacing;
    float alignment[2];
    bool controlSize[2];
    bool useScale[2];
    bool forceExpand[2];
    float totals[2][3];  // the inputs pass's min, preferred and flexible totals, per axis
  };
  struct Node {
    HorizontalOrVerticalLayoutGroup* group;  // null: places nothing
    bool vertical;
    bool placed;  // placed by its parent's group: anchors coincide, so its size is its size delta
    bool text;    // has a text: its preferred height follows its width
    std::uint32_t firstChild;  // into m_Children: the nodes the group places, in order
    std::uint32_t childCount;
    std::uint32_t firstElement;  // into m_Elements: the elements other than the group
    std::uint32_t elementCount;
    // The other elements' winners per axis (min, preferred, flexible), the mark count they were read at
    // (0: never) and, for the height, the width.
    Best other[2][3];
    std::uint64_t otherAt[2];
    float otherWidth;
  };

  // The sizes of a node with no group from its elements; of a group node from its totals and elements.
  void NodeSizes(std::uint32_t index, int axis, const Best* groupTotals);
  void Inputs(int axis);
  void Place(int axis);
  void ReadOther(Node& node, int axis, std::uint64_t marks);
  // Reads the elements again when a mark was made since, or (for a text's height) the width changed.
  void RefreshOther(std::uint32_t index, int axis);
  float Size(std::uint32_t index, int axis) const;
  // The rectangle's size delta along the axis: kept or read.
  float SizeDelta(std::uint32_t index, int axis) const;
  // A child's min, preferred and flexible sizes along the axis as its group sees them, before child scale.
  Sizes ChildSizes(std::uint32_t c, int axis, bool controlSize, bool forceExpand) const;
  void ReadSettings();
  void PlaceChild(std::uint32_t c, int axis, float pos, float size, float scaleFactor, bool controlSize);

  static inline std::uint64_t s_Builds = 0;
  static inline std::uint64_t s_Runs = 0;

  const Engine* m_Engine = nullptr;
  std::uint64_t m_Hierarchy = 0;
  // Per node, in pre-order (the root first); the hot parts apart, so the groups' loops read them packed.
  std::vector<Node> m_Nodes;
  std::vector<RectTransform*> m_Rects;
  std::vector<Sizes> m_Sizes[2];  // along each axis, as the node's parent reads them
  std::vector<std::uint32_t> m_Groups;  // the group nodes, in pre-order
  std::vector<std::uint32_t> m_Leaves;  // the nodes with elements and no group
  std::vector<std::uint32_t> m_Texts;   // those of them with a text
  std::uint64_t m_LeavesAt[2] = {0, 0};  // the mark count every leaf was last read at (0: never)
  std::vector<std::uint32_t> m_Children;
  std::vector<const ILayoutElement*> m_Elements;
  std::vector<Settings> m_Settings;  // per entry of m_Groups
  std::uint64_t m_SettingsAt = 0;    // LayoutRebuilder::markCount() + 1 when they were read
  std::vector<Kept> m_Kept;          // per node; only placed nodes' entries are used
  bool m_KeptValid = false;
  std::uint64_t m_KeptAt = 0;  // Transform::latestStamp() when the last run ended (0: none did)
};

}  // namespace engine
