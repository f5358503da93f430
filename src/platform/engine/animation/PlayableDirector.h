#pragma once
// The timeline director: plays a timeline's clock in the Timelines phase and raises its markers on the
// object's SignalReceiver. Clips animate nothing; bindings are kept for the callers that switch bound objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/animation/TimelineAsset.h"

namespace engine {

template <class T>
class SteppedList;

class PlayableDirector;

namespace detail {
class DirectorSystem;
}  // namespace detail

enum class PlayState { Paused = 0, Playing = 1 };
enum class DirectorUpdateMode { GameTime = 1, UnscaledGameTime = 2 };
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

// The root playable of a director's graph. A handle from an earlier graph, or one without a graph, is invalid
// and does nothing.
class Playable {
 public:
  Playable() = default;
  bool IsValid() const;
  void SetSpeed(double speed) const;
  double GetSpeed() const;  // 0 when invalid

 private:
  friend class PlayableGraph;
  Ref<PlayableDirector> m_Director;
  std::uint32_t m_Graph = 0;
};

// There is a graph while the director plays or is paused.
class PlayableGraph {
 public:
  PlayableGraph() = default;
  bool IsValid() const;
  int GetRootPlayableCount() const { return IsValid() ? 1 : 0; }
  Playable GetRootPlayable(int index) const;

 private:
  friend class PlayableDirector;
  Ref<PlayableDirector> m_Director;
  std::uint32_t m_Graph = 0;
};

class PlayableDirector : public Behaviour {
  ENGINE_COMPONENT(PlayableDirector, Behaviour)

  PlayableDirector() = default;
  // Copies the settings and bindings, never the playback.
  PlayableDirector(const PlayableDirector& other);
  ~PlayableDirector() override;

  std::shared_ptr<TimelineAsset> playableAsset;
  bool playOnAwake = true;  // plays at OnEnable
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;

  // Raised by Stop on a playing or paused director, and when playback without extrapolation reaches the end.
  Event<PlayableDirector*> stopped;

  // From the start after a stop; a paused director resumes.
  void Play();
  void Play(std::shared_ptr<TimelineAsset> asset);
  void Pause();
  void Resume();
  void Stop();

  double time() const { return m_Time; }
  // Jumps without raising the markers passed over.
  void SetTime(double value);
  double duration() const { return playableAsset != nullptr ? playableAsset->duration() : 0.0; }
  PlayState state() const { return m_Playing ? PlayState::Playing : PlayState::Paused; }

  PlayableGraph playableGraph() const;

  // Keyed by track.
  void SetGenericBinding(const TrackAsset* key, Object* value);
  Object* GetGenericBinding(const TrackAsset* key) const;
  void ClearGenericBinding(const TrackAsset* key);

  // One step of `dt` seconds of the director's clock; the Timelines phase calls it with the time its mode asks.
  void Step(double dt);

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterType();

 private:
  friend class Playable;
  friend class PlayableGraph;
  friend class detail::DirectorSystem;
  friend class SteppedList<PlayableDirector>;

  void Finish();
  void SeekMarkers();
  // Raises markers up to `until`; false when a handler halted the play head at its marker.
  bool RaiseMarkers(double until);

  double m_Time = 0.0;
  bool m_Graph = false;
  bool m_Playing = false;
  double m_RootSpeed = 1.0;
  std::uint32_t m_GraphSerial = 0;
  std::uint32_t m_Moves = 0;  // counts jumps, plays and stops, so marker raising notices a handler's
  std::size_t m_NextMarker = 0;
  std::vector<std::pair<std::shared_ptr<const TrackAsset>, Ref<Object>>> m_Bindings;
  SteppedList<PlayableDirector>* m_System = nullptr;
  std::size_t m_SystemIndex = 0;
};

// Template values by name: "GameTime", "UnscaledGameTime"; "None", "Hold", "Loop".
template <>
struct FieldCodec<DirectorUpdateMode> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, DirectorUpdateMode& out);
};
template <>
struct FieldCodec<DirectorWrapMode> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, DirectorWrapMode& out);
};

}  // namespace engine
