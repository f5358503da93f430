/*
 * Rebuilds a path's waypoint children from its list of turns and reads such turns from JSON.
 * Create first resolves every turn's end and refuses bad input, then removes all children but the
 * start and the ends. It walks the turns from end to end, adding corner waypoints and handles and
 * noting detail per segment. Sibling order is fixed last, before the bezier component is rebuilt,
 * since the segment numbers follow that order.
 */
#include "ui/world/PathHelper.h"

#include <algorithm>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/packages/BezierWaypointPath.h"

namespace HuntGame {

using engine::Transform;
using engine::Vector3;

namespace {

// Unlike the lookup for handles, this creates nothing; parent must not be null.
Transform* ChildNamed(const Transform* parent, std::string_view name) {
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->gameObject()->name == name) return parent->GetChild(i);
  return nullptr;
}

// The waypoint's handle child; a missing one is made at local zero.
Transform* Handle(Transform* waypoint, const char* name) {
  // An existing handle keeps its position, so callers that need a given offset must set it
  // themselves.
  if (Transform* h = ChildNamed(waypoint, name)) return h;
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(waypoint, false);
  go->transform()->SetLocalPosition(Vector3::zero());
  return go->transform();
}

Transform* NewWaypoint(Transform* path, const Vector3& at) {
  engine::GameObject* go = engine::GameObject::Create("Waypoint");
  go->transform()->SetParent(path, false);
  // The position is in world space, set after parenting, so the path's own transform does not
  // shift the point.
  go->transform()->SetPosition(at);
  Handle(go->transform(), "Left");
  Handle(go->transform(), "Right");
  return go->transform();
}

}  // namespace

void PathHelper::Create() {
  Transform* path = transform();
  // An empty list becomes one default turn, which also makes turns.back() below valid.
  if (turns.empty()) turns.push_back(Data{});
  const int k = static_cast<int>(turns.size());

  // Bind the ends into a copy first, so that a refused build changes nothing.
  std::vector<Transform*> ends(turns.size(), nullptr);
  for (int i = 0; i < k; ++i) {
    Transform* e = turns[static_cast<std::size_t>(i)].end.Get();
    // An end under another parent, as after copying a path, is swapped for this path's child of
    // the same name.
    if (e != nullptr && e->parent() != path) {
      engine::Debug::LogWarning("傻孩子是不是复制错了，这个点不是在这里啊，没事，爸爸帮你自动处理了");
      e = ChildNamed(path, e->gameObject()->name);
    }
    if (e == nullptr) {
      // Unbound ends fall back to the last k children in order: with 5 children and 2 turns, turn
      // 0 takes child 3 and turn 1 takes child 4.
      const int index = path->childCount() - k + i;
      if (index >= 0 && index < path->childCount()) e = path->GetChild(index);
    }
    ends[static_cast<std::size_t>(i)] = e;
  }
  for (int i = 0; i < k; ++i) {
    // The null test comes first, so GetChild(0) is not reached when the path has no children.
    // Child 0 is the start and cannot also be an end.
    if (ends[static_cast<std::size_t>(i)] == nullptr || ends[static_cast<std::size_t>(i)] == path->GetChild(0)) {
      engine::Debug::LogError("PathHelper " + gameObject()->name + ": turn " + std::to_string(i) +
                              " has no end point, nothing changed");
      return;
    }
  }
  if (turns.back().turnType == PathTurnType::Curve) {
    engine::Debug::LogError("PathHelper " + gameObject()->name +
                            ": the last turn is a curve, which needs a next turn; nothing changed");
    return;
  }
  // Both refusals are behind, so the resolved ends can be stored; later runs then use them
  // directly instead of guessing by position.
  for (int i = 0; i < k; ++i) turns[static_cast<std::size_t>(i)].end = ends[static_cast<std::size_t>(i)];

  // Keep the start and the ends, with their handles back on them; destroy everything else.
  Transform* start = path->GetChild(0);
  // The index advances only past kept children: after DestroyImmediate the next sibling has moved
  // into the same slot.
  for (int i = 0; i < path->childCount();) {
    Transform* c = path->GetChild(i);
    const bool kept = c == start || std::find(ends.begin(), ends.end(), c) != ends.end();
    if (!kept) {
      engine::DestroyImmediate(c->gameObject());
      continue;
    }
    Handle(c, "Left")->SetLocalPosition(Vector3::zero());
    Handle(c, "Right")->SetLocalPosition(Vector3::zero());
    ++i;
  }

  std::vector<Transform*> order{start};
  // Maps a segment to its detail, numbered by the waypoint it starts from. g is the position of
  // prev in order.
  std::map<int, float> detail;
  Transform* prev = start;
  int g = 0;
  for (int i = 0; i < k; ++i) {
    const Data& turn = turns[static_cast<std::size_t>(i)];
    Transform* e = ends[static_cast<std::size_t>(i)];
    const Vector3 p = prev->position();
    const Vector3 q = e->position();
    if (turn.turnType == PathTurnType::Horizontal || turn.turnType == PathTurnType::Vertical) {
      // The signs point from prev towards the end on each axis; equal coordinates count as
      // negative.
      const float dx = q.x > p.x ? 1.0f : -1.0f;
      const float dz = q.z > p.z ? 1.0f : -1.0f;
      const float d = turn.spacing;
      const float m = turn.smoothness;
      Transform* a = nullptr;
      Transform* b = nullptr;
      if (turn.turnType == PathTurnType::Vertical) {
        // From (0,0,0) to (20,0,30) with spacing 6 and smoothness 3, a is (0,0,24) and b is
        // (6,0,30). Their handles reach 3 units towards the corner at (0,0,30): (0,0,3) on a and
        // (-3,0,0) on b.
        a = NewWaypoint(path, {p.x, p.y, q.z - dz * d});
        b = NewWaypoint(path, {p.x + dx * d, q.y, q.z});
        Handle(a, "Right")->SetLocalPosition({0, 0, dz * m});
        Handle(b, "Left")->SetLocalPosition({-dx * m, 0, 0});
      } else {
        // The same ends with x first give a at (14,0,0) and b at (20,0,6), around a corner at
        // (20,0,0).
        a = NewWaypoint(path, {q.x - dx * d, p.y, p.z});
        b = NewWaypoint(path, {q.x, q.y, p.z + dz * d});
        Handle(a, "Right")->SetLocalPosition({dx * m, 0, 0});
        Handle(b, "Left")->SetLocalPosition({0, 0, -dz * m});
      }
      // Segment g runs from prev to a, g + 1 is the rounded corner from a to b, and g + 2 leads on
      // to the end. Only the corner gets its own detail, half the spacing.
      detail[g + 1] = d * 0.5f;
      order.push_back(a);
      order.push_back(b);
      g += 2;
    } else if (turn.turnType == PathTurnType::Straight) {
      detail[g] = turn.smoothness;
    } else {
      // Index i + 1 exists because a curve as the last turn was refused above.
      const Vector3 next = ends[static_cast<std::size_t>(i + 1)]->position();
      const engine::Quaternion kept = e->localRotation();
      e->SetLocalRotation(engine::Quaternion::identity());
      // The tangent at the end runs parallel to the line from the previous point to the next one,
      // so the path passes through without a kink. Spacing is the handle length here, and
      // smoothness is the segment's detail.
      const Vector3 u = (next - p).normalized();
      Handle(e, "Left")->SetPosition(q - u * turn.spacing);
      Handle(e, "Right")->SetPosition(q + u * turn.spacing);
      e->SetLocalRotation(kept);
      detail[g] = turn.smoothness;
    }
    order.push_back(e);
    prev = e;
    // Together with the 2 added for a corner, this makes g the index of the end just pushed.
    g += 1;
  }
  // New waypoints were appended after the kept children; placing them in ascending order puts each
  // between its neighbours.
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetSiblingIndex(static_cast<int>(i));

  if (auto* bezier = GetComponent<pkg::BezierWaypointPath>()) {
    // Segments without an entry in the map keep the component's general detail.
    std::vector<float> segments(static_cast<std::size_t>(path->childCount()), bezier->detail);
    for (const auto& [segment, value] : detail)
      if (segment >= 0 && segment < static_cast<int>(segments.size())) segments[static_cast<std::size_t>(segment)] = value;
    bezier->segmentDetail = std::move(segments);
    bezier->Rebuild();
    bezier->customDetail = true;
  }
  // Renaming comes last, when sibling indices are final; these names are also what a copied path's
  // ends are matched by.
  for (int i = 0; i < path->childCount(); ++i) path->GetChild(i)->gameObject()->name = "Waypoint " + std::to_string(i);
}

}  // namespace HuntGame

namespace engine {

// Returns an empty string on success and an error text otherwise. Values are gathered in a local,
// so out is untouched on failure, and absent keys keep the defaults of Data.
std::string FieldCodec<HuntGame::PathHelper::Data>::Read(const nlohmann::json& v, FieldContext& ctx,
                                                         HuntGame::PathHelper::Data& out) {
  using HuntGame::PathTurnType;
  if (!v.is_object()) return "expected an object";
  HuntGame::PathHelper::Data d;
  if (auto it = v.find("拐弯类型"); it != v.end()) {
    static const std::pair<const char*, PathTurnType> kNames[] = {
        {"水平", PathTurnType::Horizontal}, {"垂直", PathTurnType::Vertical}, {"直线", PathTurnType::Straight},
        {"曲线", PathTurnType::Curve}};
    bool found = false;
    if (it->is_string()) {
      for (const auto& [name, type] : kNames)
        if (it->get<std::string>() == name) d.turnType = type, found = true;
    } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 3) {
      d.turnType = static_cast<PathTurnType>(it->get<int>());
      found = true;
    }
    if (!found) return "拐弯类型: expected 水平, 垂直, 直线 or 曲线";
  }
  for (const auto& [key, field] : {std::pair<const char*, float*>{"拐点间距", &d.spacing}, {"拐点平滑度", &d.smoothness}}) {
    auto it = v.find(key);
    if (it == v.end()) continue;
    if (!it->is_number()) return std::string(key) + ": expected a number";
    *field = it->get<float>();
  }
  if (auto it = v.find("end"); it != v.end()) {
    std::string error = FieldCodec<Ref<Transform>>::Read(*it, ctx, d.end);
    if (!error.empty()) return "end: " + error;
  }
  out = std::move(d);
  return {};
}

}  // namespace engine
