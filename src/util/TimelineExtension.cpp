/*
 * Reaches the speed through the first root of the director's playable graph; a null director is
 * ignored.
 */
#include "util/TimelineExtension.h"

#include "platform/engine/animation/PlayableDirector.h"

namespace HuntGame {

void TimelineExtension::SetSpeed(engine::PlayableDirector* self, double speed) {
  if (self == nullptr) return;
  self->playableGraph().GetRootPlayable(0).SetSpeed(speed);
}

}  // namespace HuntGame
