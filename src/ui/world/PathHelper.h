#pragma once
// Lays out a bezier waypoint path from a start child and the turns' end children: right-angle corners (two
// inserted waypoints with handles), straight runs or smooth curves, with the per-segment detail of each part.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace HuntGame {

// Template names: 水平, 垂直, 直线, 曲线.
enum class PathTurnType {
  Horizontal = 0,  // 水平: first along x, then along z
  Vertical = 1,    // 垂直: first along z, then along x
  Straight = 2,    // 直线
  Curve = 3,       // 曲线
};

class PathHelper : public engine::Behaviour {
  ENGINE_COMPONENT(PathHelper, engine::Behaviour)

  // One turn; template keys 拐弯类型, 拐点间距, 拐点平滑度 and end.
  struct Data {
    PathTurnType turnType = PathTurnType::Vertical;
    float spacing = 6;     // 拐点间距
    float smoothness = 3;  // 拐点平滑度
    engine::Ref<engine::Transform> end;
  };

  PathHelper() = default;

  // 拐点数据: the turns, in path order.
  std::vector<Data> turns;

  // Rebuilds the layout from the kept children. Refused with an error, changing nothing, when the turns
  // cannot be laid out (a curve as the last turn, or a turn without an end).
  void Create();
};

}  // namespace HuntGame

namespace engine {

template <>
struct FieldCodec<HuntGame::PathHelper::Data> {
  static constexpr bool kHasRefs = true;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, HuntGame::PathHelper::Data& out);
  static void Remap(HuntGame::PathHelper::Data& d, const RefRemap& remap) { remap(d.end); }
};

}  // namespace engine
