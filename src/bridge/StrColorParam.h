/*
 * Carries a floating text with its two colours, the transform it belongs to and an offset;
 * TSBridge::ShowCustomStrUi fills one and passes it to a slot.
 */
#pragma once
// A floating text; copied when passed.
#include <string>

#include "bridge/BridgeTypes.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

struct StrColorParam {
  StrColorParam() = default;
  StrColorParam(std::string str, engine::Color textCol, engine::Color outlineCol, TransformRef target,
                engine::Vector3 deviation);

  std::string Str;
  engine::Color TextCol;
  engine::Color OutlineCol;
  TransformRef Target;
  engine::Vector3 Deviation;
};

}  // namespace HuntGame
