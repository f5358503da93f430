#pragma once
// A layout root's subtree flattened into arrays, for subtrees whose layout components are all the built-in
// groups and elements (exact types: no subclass, no other role). The four passes then run over the arrays
// with no component walks and no virtual calls, and write only the values that changed.
// The shape (which nodes, which children each group places, which elements each node has) is kept while
// Transform::hierarchyChanges() stays put under the same engine. Everything else is read each pass: the
// groups' settings and the rectangles; the elements' sizes are kept while no layout mark was made (and,
// for a text's height, while its width is the same).
#include <cstdint>
#include <memory>
#include <vector>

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
};

}  // namespace engine
