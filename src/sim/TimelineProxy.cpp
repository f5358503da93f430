/*
 * Drives a PlayableDirector through one timeline and keeps the bound animators in step with it.
 * Init indexes the tracks and clips and attaches to the director's stopped event; it may be called
 * again, as it disposes first. Play, Pause, Resume and Stop each set PlayState, then switch the
 * animators if SyncAnimator is set, then command the director. The director is held by Ref and
 * checked at each use, so these calls still update the state when it is gone.
 */
#include "sim/TimelineProxy.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace HuntSim {
namespace {

// Gives null for a null object, for one that is not a GameObject and for one without an Animator.
// A non-null result therefore proves the GameObject type, which the static_casts in Init and
// SetBinding rely on.
engine::Animator* AnimatorOf(engine::Object* o) {
  auto* go = dynamic_cast<engine::GameObject*>(o);
  return go != nullptr ? go->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void TimelineProxy::Init(std::string name, engine::PlayableDirector* director,
                         std::shared_ptr<engine::TimelineAsset> asset, bool syncAnimator,
                         std::function<void()> finished) {
  // Detaches the listener from the previous director before m_Director is replaced. On a new proxy
  // m_Disposed starts true, so this does nothing.
  Dispose();
  if (director != nullptr) {
    director->playableAsset = asset;
    director->Stop();  // before the handler is attached, so this stop reports nothing
  }
  Name = std::move(name);
  m_Director = director;
  m_Asset = std::move(asset);
  SyncAnimator = syncAnimator;
  m_FinishedHandler = std::move(finished);
  PlayState = TimelinePlayState::Paused;
  m_Disposed = false;
  // The listener captures this, so it must be removed before the proxy dies; the destructor does
  // so through Dispose.
  if (director != nullptr)
    m_Listener = director->stopped.AddListener([this](engine::PlayableDirector* d) { AnimationFinished(d); });
  if (m_Asset == nullptr) return;
  for (const engine::PlayableBinding& output : m_Asset->outputs()) {
    if (!m_TracksMap.emplace(output.streamName, output).second) {
      // Two outputs under one name cannot share the key; the first one is kept.
      engine::Debug::LogWarning("TimelineProxy " + Name + ": a second track named " + output.streamName +
                                " is ignored");
      // Skips the clips of the second track as well, so GetClip never mixes two tracks under one
      // name.
      continue;
    }
    if (output.sourceObject == nullptr) continue;
    for (const engine::TimelineClip& clip : output.sourceObject->clips) {
      // The pointer leads into the timeline asset, which m_Asset keeps alive. Of two clips with
      // the same display name the first stays. A track without clips gets no entry, so GetTrack
      // finds it while GetClip reports it as missing.
      m_TracksClipsMap[output.streamName].emplace(clip.displayName, &clip.asset);
      if (output.outputTargetType != engine::TrackOutputType::Animator || director == nullptr) continue;
      engine::Object* bound = director->GetGenericBinding(output.sourceObject.get());
      if (engine::Animator* animator = AnimatorOf(bound)) {
        // Matches the initial Paused state; Play turns the animator on again.
        if (syncAnimator) animator->SetEnabled(false);
        // Reached once per clip, so a track with three clips pushes its object three times and the
        // list keeps one.
        PushAsyncAnimatorList(static_cast<engine::GameObject*>(bound));
      }
    }
  }
}

void TimelineProxy::Play() {
  PlayState = TimelinePlayState::Playing;
  if (SyncAnimator) EnabledAllAnimator(true);
  if (auto* d = m_Director.Get()) d->Play();
}

void TimelineProxy::Pause() {
  PlayState = TimelinePlayState::Paused;
  if (SyncAnimator) EnabledAllAnimator(false);
  if (auto* d = m_Director.Get()) d->Pause();
}

void TimelineProxy::Resume() {
  PlayState = TimelinePlayState::Playing;
  if (SyncAnimator) EnabledAllAnimator(true);
  if (auto* d = m_Director.Get()) d->Resume();
}

void TimelineProxy::Stop() {
  // Set before the director stops, so a finished handler run by that stop already reads Stopped.
  PlayState = TimelinePlayState::Stopped;
  if (SyncAnimator) EnabledAllAnimator(false);
  if (auto* d = m_Director.Get()) d->Stop();
}

void TimelineProxy::SetBinding(std::string_view trackName, engine::Object* o) {
  auto it = m_TracksMap.find(trackName);
  if (it == m_TracksMap.end()) return;
  if (auto* d = m_Director.Get()) d->SetGenericBinding(it->second.sourceObject.get(), o);
  if (engine::Animator* animator = AnimatorOf(o)) {
    if (PlayState != TimelinePlayState::Playing) animator->SetEnabled(false);
    PushAsyncAnimatorList(static_cast<engine::GameObject*>(o));
  }
}

engine::Object* TimelineProxy::GetBinding(std::string_view trackName) const {
  auto it = m_TracksMap.find(trackName);
  const auto* d = m_Director.Get();
  if (it == m_TracksMap.end() || d == nullptr) return nullptr;
  return d->GetGenericBinding(it->second.sourceObject.get());
}

engine::PlayableBinding TimelineProxy::GetTrack(std::string_view trackName) const {
  auto it = m_TracksMap.find(trackName);
  return it != m_TracksMap.end() ? it->second : engine::PlayableBinding{};
}

const engine::TimelineClipAsset* TimelineProxy::GetClip(std::string_view trackName, std::string_view clipName,
                                                        std::string_view type) const {
  auto track = m_TracksClipsMap.find(trackName);
  if (track == m_TracksClipsMap.end()) {
    engine::Debug::LogError("GetClip not found trackName: " + std::string(trackName));
    return nullptr;
  }
  auto clip = track->second.find(clipName);
  if (clip == track->second.end()) {
    engine::Debug::LogError("GetClip trackName: " + std::string(trackName) + " not found clipName: " +
                            std::string(clipName));
    return nullptr;
  }
  // A clip of another type gives null without a log, unlike an unknown track or clip name.
  return clip->second->type == type ? clip->second : nullptr;
}

void TimelineProxy::EnabledAllAnimator(bool enabled) {
  // The index advances only past entries that are kept. With a dead entry at 1 of 3, erasing it
  // moves the last one to 1, where the next pass handles it.
  for (std::size_t i = 0; i < m_AnimatorList.size();) {
    engine::GameObject* go = m_AnimatorList[i].Get();
    if (go == nullptr) {
      m_AnimatorList.erase(m_AnimatorList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (auto* animator = go->GetComponent<engine::Animator>()) animator->SetEnabled(enabled);
    ++i;
  }
}

void TimelineProxy::PushAsyncAnimatorList(engine::GameObject* go) {
  for (const auto& held : m_AnimatorList)
    if (held.Get() == go) return;
  m_AnimatorList.emplace_back(go);
}

void TimelineProxy::AnimationFinished(engine::PlayableDirector*) {
  // PlayState is not changed here, so after the timeline ends by itself it still reads Playing.
  if (m_FinishedHandler) m_FinishedHandler();
}

void TimelineProxy::Dispose() {
  if (m_Disposed) return;
  m_Disposed = true;
  m_TracksMap.clear();
  m_TracksClipsMap.clear();
  m_AnimatorList.clear();
  // Must come before m_Director is cleared, since the listener can be reached only through it.
  if (auto* d = m_Director.Get()) d->stopped.RemoveListener(m_Listener);
  m_Listener = 0;
  m_Director = nullptr;
  m_Asset.reset();
}

// Gives 0 without a director, which includes the time after Dispose.
double TimelineProxy::Duration() const {
  const auto* d = m_Director.Get();
  return d != nullptr ? d->duration() : 0.0;
}

double TimelineProxy::Time() const {
  const auto* d = m_Director.Get();
  return d != nullptr ? d->time() : 0.0;
}

}  // namespace HuntSim
