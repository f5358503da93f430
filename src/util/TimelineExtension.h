#pragma once
// The playing speed of a timeline director.
namespace engine {
class PlayableDirector;
}

namespace HuntGame {

class TimelineExtension {
 public:
  // The speed of the root playable of the director's graph: 0 halts playback, 1 is normal. Without a graph
  // (a stopped director) nothing changes.
  static void SetSpeed(engine::PlayableDirector* self, double speed);
};

}  // namespace HuntGame
