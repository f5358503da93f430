#pragma once
// Timelines ("format": "hunt-timeline/1"; see docs/animation-assets.md): tracks of clips and signal markers.
// Clips carry no curves; the tracks' bindings are what the director's callers use.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

enum class TrackOutputType { None, Animator, GameObject };

struct TimelineClipAsset {
  std::string type;     // what a caller matches a clip on
  nlohmann::json fields;  // an object
};

struct TimelineClip {
  std::string displayName;
  double start = 0.0;
  double duration = 0.0;
  TimelineClipAsset asset;

  double end() const { return start + duration; }
};

struct TimelineMarker {
  double time = 0.0;
  std::string signal;
};

class TrackAsset {
 public:
  std::string name;  // the output's stream name
  std::string type;  // free text: "Animation", "Activation", "Signal", ...
  TrackOutputType output = TrackOutputType::None;
  std::vector<TimelineClip> clips;
  std::vector<TimelineMarker> markers;

  bool IsAnimationTrack() const { return type == "Animation"; }
};

// One output of the timeline: the stream name, the track it comes from, and what may be bound to it.
struct PlayableBinding {
  std::string streamName;
  std::shared_ptr<const TrackAsset> sourceObject;
  TrackOutputType outputTargetType = TrackOutputType::None;
};

class TimelineAsset : public Asset {
  ENGINE_ASSET(TimelineAsset, Asset)

  static constexpr std::string_view kFormat = "hunt-timeline/1";

  struct ParseResult {
    std::shared_ptr<TimelineAsset> asset;  // null when any error was found
    std::vector<std::string> errors;       // "Timeline asset <path> at <pointer>: <reason>"
    std::vector<std::string> warnings;
  };
  static ParseResult Parse(std::string_view text, const std::string& assetPath);

  double duration() const { return m_Duration; }
  const std::vector<std::shared_ptr<const TrackAsset>>& tracks() const { return m_Tracks; }
  // The tracks in order.
  const std::vector<PlayableBinding>& outputs() const { return m_Outputs; }

  struct TimedMarker {
    double time;
    const TimelineMarker* marker;
    const TrackAsset* track;
    std::size_t order;  // in track order, then marker order
  };
  // Every marker of every track in time order; equal times in track order, then marker order.
  const std::vector<TimedMarker>& markers() const { return m_Markers; }

 private:
  double m_Duration = 0.0;
  std::vector<std::shared_ptr<const TrackAsset>> m_Tracks;
  std::vector<PlayableBinding> m_Outputs;
  std::vector<TimedMarker> m_Markers;
};

}  // namespace engine
