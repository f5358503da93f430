#pragma once
// A scene component type with no behaviour of its own; scenes and scripts refer to it by name.
#include "platform/engine/Component.h"

namespace HuntGame {

class AnalyticsTest : public engine::Behaviour {
  ENGINE_COMPONENT(AnalyticsTest, engine::Behaviour)
};

}  // namespace HuntGame
