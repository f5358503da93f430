/*
 * Moves a timeline's play head forward and raises the markers it crosses. Play opens a graph under
 * a new serial, then the stepped list calls Step, which has RaiseMarkers deliver the markers and
 * applies the wrap mode at the end. m_NextMarker has to agree with m_Time, so code that moves the
 * time also sets the index. Marker and stopped handlers may call back into the director, and
 * m_Moves is how RaiseMarkers notices. Handles remember the serial they were made with and go
 * stale when it changes.
 */
#include "platform/engine/animation/PlayableDirector.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SteppedList.h"
#include "platform/engine/animation/SignalReceiver.h"

namespace engine {

namespace detail {

// One per engine: the enabled directors in the order they were enabled, stepped in the Timelines phase.
class DirectorSystem final : public SteppedList<PlayableDirector> {
 public:
  explicit DirectorSystem(Engine& engine) : SteppedList(engine, EFramePhase::Timelines, "Timelines") {}

 private:
  // The mode is read at every step, so changing it takes effect without enabling the director
  // again.
  void StepOne(PlayableDirector& d, const TimeState& t) override {
    d.Step(d.timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? t.unscaledDeltaTime : t.deltaTime);
  }
};

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Graph handles

bool PlayableGraph::IsValid() const {
  const PlayableDirector* d = m_Director.Get();
  // The flag alone is not enough: after Stop and Play there is a graph again, but a handle with
  // serial 1 no longer matches serial 2.
  return d != nullptr && d->m_Graph && d->m_GraphSerial == m_Graph;
}

Playable PlayableGraph::GetRootPlayable(int index) const {
  Playable p;
  // Any index but 0 gives a playable without a director, which is invalid.
  if (index == 0 && IsValid()) {
    p.m_Director = m_Director;
    p.m_Graph = m_Graph;
  }
  return p;
}

bool Playable::IsValid() const {
  const PlayableDirector* d = m_Director.Get();
  return d != nullptr && d->m_Graph && d->m_GraphSerial == m_Graph;
}

void Playable::SetSpeed(double speed) const {
  // The speed belongs to the director's current graph: 0 freezes the play head, a negative value
  // runs it backwards, and the next new graph starts at 1 again.
  if (IsValid()) m_Director.Get()->m_RootSpeed = speed;
}

double Playable::GetSpeed() const { return IsValid() ? m_Director.Get()->m_RootSpeed : 0.0; }

// ---------------------------------------------------------------------------------------------
// Director

PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Behaviour(other),
      playableAsset(other.playableAsset),
      playOnAwake(other.playOnAwake),
      timeUpdateMode(other.timeUpdateMode),
      extrapolationMode(other.extrapolationMode),
      m_Bindings(other.m_Bindings) {}

PlayableDirector::~PlayableDirector() {
  if (m_System != nullptr) m_System->Remove(*this);
}

void PlayableDirector::OnEnable() {
  // A director that is already in a system is not added a second time.
  if (m_System == nullptr)
    if (Engine* e = Engine::Current()) e->Service<detail::DirectorSystem>().Add(*this);
  // A graph that outlived a disable is left as it is, playing or paused, instead of being started
  // again.
  if (playOnAwake && playableAsset != nullptr && !m_Graph) Play();
}

void PlayableDirector::OnDisable() {
  // Only the stepping ends. The graph, the time and the playing flag stay, so enabling continues
  // from the same place.
  if (m_System != nullptr) m_System->Remove(*this);
}

PlayableGraph PlayableDirector::playableGraph() const {
  PlayableGraph g;
  if (m_Graph) {
    // The handle needs a mutable director because Playable::SetSpeed writes through it.
    g.m_Director = Ref<PlayableDirector>(const_cast<PlayableDirector*>(this));
    g.m_Graph = m_GraphSerial;
  }
  return g;
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
  if (asset != playableAsset) {
    // Without a graph m_Time is kept, so a time set beforehand is where the new timeline starts.
    if (m_Graph) {
      // Another timeline replaces the graph without a stopped event, as the old playback is not finished.
      m_Graph = false;
      m_Playing = false;
      m_Time = 0.0;
    }
    playableAsset = std::move(asset);
  }
  Play();
}

void PlayableDirector::Play() {
  if (playableAsset == nullptr) {
    const GameObject* go = gameObject();
    Debug::LogWarning("PlayableDirector.Play: no timeline on \"" + (go ? go->name : std::string()) + "\"");
    return;
  }
  // An existing graph just resumes: its time, speed and serial are kept, and handles to it stay
  // valid.
  if (m_Graph) {
    m_Playing = true;
    return;
  }
  m_Graph = true;
  ++m_GraphSerial;
  m_RootSpeed = 1.0;
  m_Playing = true;
  // Lets RaiseMarkers see that a handler stopped and replayed the director, although m_Playing is
  // true again by then.
  ++m_Moves;
  // Markers at the starting time are ahead of the play head.
  const auto& markers = playableAsset->markers();
  // With markers at 0, 1 and 2 and m_Time 1 this gives index 1, so the marker at 1 is raised by
  // the first forward step. SeekMarkers would give 2.
  m_NextMarker = static_cast<std::size_t>(
      std::lower_bound(markers.begin(), markers.end(), m_Time,
                       [](const TimelineAsset::TimedMarker& m, double t) { return m.time < t; }) -
      markers.begin());
}

void PlayableDirector::Pause() {
  if (m_Graph) m_Playing = false;
}

void PlayableDirector::Resume() {
  if (m_Graph) m_Playing = true;
}

void PlayableDirector::Stop() {
  if (!m_Graph) return;
  Finish();
}

// The state is reset before the event, so a handler sees a stopped director and may call Play
// without its new graph being overwritten here.
void PlayableDirector::Finish() {
  m_Graph = false;
  m_Playing = false;
  m_Time = 0.0;
  m_RootSpeed = 1.0;
  m_NextMarker = 0;
  ++m_Moves;
  stopped.Invoke(this);
}

void PlayableDirector::SetTime(double value) {
  // The value is not clamped. A time at or past the end meets the wrap mode in the next forward
  // step.
  m_Time = value;
  ++m_Moves;
  SeekMarkers();
}

void PlayableDirector::SeekMarkers() {
  m_NextMarker = 0;
  if (playableAsset == nullptr) return;
  const auto& markers = playableAsset->markers();
  // A marker exactly at m_Time counts as passed, so jumping onto it does not raise it. The search
  // relies on markers sorted by time.
  m_NextMarker = static_cast<std::size_t>(
      std::upper_bound(markers.begin(), markers.end(), m_Time,
                       [](double t, const TimelineAsset::TimedMarker& m) { return t < m.time; }) -
      markers.begin());
}

bool PlayableDirector::RaiseMarkers(double until) {
  // Holding the asset keeps the markers reference good when a handler replaces playableAsset.
  const std::shared_ptr<TimelineAsset> asset = playableAsset;
  const auto& markers = asset->markers();
  // Tested first after each call, because the other tests read members that are gone if a handler
  // destroyed the director.
  const Ref<PlayableDirector> self(this);
  const std::uint32_t moves = m_Moves;
  while (m_NextMarker < markers.size() && markers[m_NextMarker].time <= until) {
    // The index and the time move before the call: the handler reads the marker's own time, and a
    // jump it makes is not overwritten afterwards.
    const TimelineAsset::TimedMarker& m = markers[m_NextMarker++];
    m_Time = m.time;
    if (GameObject* go = gameObject())
      if (auto* receiver = go->GetComponent<SignalReceiver>()) receiver->Receive(m.marker->signal);
    // A handler that paused, stopped, moved, froze or replaced the timeline holds the play head here.
    if (self.Get() == nullptr || m_Moves != moves || !m_Playing || m_RootSpeed == 0.0 ||
        playableAsset != asset || !isActiveAndEnabled())
      return false;
  }
  return true;
}

void PlayableDirector::Step(double dt) {
  if (!m_Playing || playableAsset == nullptr) return;
  const double advance = dt * m_RootSpeed;
  // A frozen step raises nothing, not even markers at the starting time.
  if (advance == 0.0) return;
  if (advance < 0.0) {
    // Backwards play passes no markers.
    m_Time = std::max(0.0, m_Time + advance);
    // Going back from 2.5 to 1 puts a marker at 1.5 ahead again, while one at 1 counts as passed.
    SeekMarkers();
    return;
  }
  const double end = playableAsset->duration();
  double target = m_Time + advance;
  for (;;) {
    // Markers at the end itself are raised before the wrap mode applies, and later ones are not
    // reached. After false nothing more is touched, as the director may be gone.
    if (!RaiseMarkers(std::min(target, end))) return;
    if (target < end) {
      m_Time = target;
      return;
    }
    switch (extrapolationMode) {
      case DirectorWrapMode::Hold:
        // The director stays in the playing state; later steps come back here without raising the
        // passed markers again.
        m_Time = end;
        return;
      case DirectorWrapMode::None:
        Finish();
        return;
      case DirectorWrapMode::Loop:
        // With no length, target would never fall below the end and the loop would not finish.
        if (end <= 0.0) {
          m_Time = 0.0;
          return;
        }
        // The overshoot carries into the next lap. With duration 2, time 1.5 and advance 1, target
        // is 2.5: markers up to 2 are raised, target becomes 0.5, and the second pass raises those
        // from 0 to 0.5. A long step may take several laps.
        target -= end;
        m_Time = 0.0;
        // Index 0 rather than a seek, so that a marker at time 0 is raised on every lap.
        m_NextMarker = 0;
        break;
    }
  }
}

void PlayableDirector::SetGenericBinding(const TrackAsset* key, Object* value) {
  if (key == nullptr) return;
  for (auto& [track, bound] : m_Bindings) {
    if (track.get() == key) {
      bound = value;
      return;
    }
  }
  // Sharing ownership keeps the track alive for its binding even after playableAsset changes.
  std::shared_ptr<const TrackAsset> owned;
  if (playableAsset != nullptr)
    for (const auto& t : playableAsset->tracks())
      if (t.get() == key) owned = t;
  // A track of another timeline is kept by address only.
  if (owned == nullptr) owned = std::shared_ptr<const TrackAsset>(std::shared_ptr<const TrackAsset>(), key);
  m_Bindings.emplace_back(std::move(owned), Ref<Object>(value));
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* key) const {
  for (const auto& [track, bound] : m_Bindings)
    if (track.get() == key) return bound.Get();
  return nullptr;
}

void PlayableDirector::ClearGenericBinding(const TrackAsset* key) {
  std::erase_if(m_Bindings, [key](const auto& b) { return b.first.get() == key; });
}

}  // namespace engine

namespace engine {

namespace {
// Returns an empty string on success, otherwise the error, such as "expected one of None, Hold,
// Loop". The match is exact, and out is written only when a name matches.
template <class E>
std::string ReadNamed(const nlohmann::json& v, std::initializer_list<std::pair<const char*, E>> names, E& out) {
  if (v.is_string()) {
    for (const auto& [name, value] : names)
      if (v.get_ref<const std::string&>() == name) {
        out = value;
        return {};
      }
  }
  std::string expected;
  for (const auto& [name, value] : names) expected += (expected.empty() ? "" : ", ") + std::string(name);
  return "expected one of " + expected;
}
}  // namespace

std::string FieldCodec<DirectorUpdateMode>::Read(const nlohmann::json& v, FieldContext&, DirectorUpdateMode& out) {
  return ReadNamed(v, {{"GameTime", DirectorUpdateMode::GameTime}, {"UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime}},
                   out);
}

std::string FieldCodec<DirectorWrapMode>::Read(const nlohmann::json& v, FieldContext&, DirectorWrapMode& out) {
  return ReadNamed(v, {{"None", DirectorWrapMode::None}, {"Hold", DirectorWrapMode::Hold}, {"Loop", DirectorWrapMode::Loop}},
                   out);
}

void PlayableDirector::RegisterType() {
  // Bindings and playback state are not fields, so they are set from code.
  ComponentTypes::Register<PlayableDirector>("engine.PlayableDirector")
      .Field("m_PlayableAsset", &PlayableDirector::playableAsset)
      .Field("m_PlayOnAwake", &PlayableDirector::playOnAwake)
      .Field("m_TimeUpdateMode", &PlayableDirector::timeUpdateMode)
      .Field("m_ExtrapolationMode", &PlayableDirector::extrapolationMode);
}

}  // namespace engine
