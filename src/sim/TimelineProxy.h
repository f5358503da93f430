#pragma once
// One director playing one timeline: its outputs by track name, each track's clips by display name, and the
// scene objects whose animators follow the play state (off while paused or stopped, on while playing).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/TimelineAsset.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace HuntSim {

enum class TimelinePlayState : int { Playing = 0, Paused = 1, Stopped = 2 };

class TimelineProxy {
 public:
  TimelineProxy() = default;
  TimelineProxy(const TimelineProxy&) = delete;
  TimelineProxy& operator=(const TimelineProxy&) = delete;
  ~TimelineProxy() { Dispose(); }

  void Init(std::string name, engine::PlayableDirector* director, std::shared_ptr<engine::TimelineAsset> asset,
            bool syncAnimator, std::function<void()> finished);

  void Play();
  void Pause();
  void Resume();
  void Stop();

  void SetBinding(std::string_view trackName, engine::Object* o);
  engine::Object* GetBinding(std::string_view trackName) const;
  // An empty binding when the name is unknown.
  engine::PlayableBinding GetTrack(std::string_view trackName) const;
  // The clip asset of that display name when its type is `type`; logs when the track or clip is missing.
  const engine::TimelineClipAsset* GetClip(std::string_view trackName, std::string_view clipName,
                                           std::string_view type) const;
  // T names its clip type as T::kClipType.
  template <class T>
  const engine::TimelineClipAsset* GetClip(std::string_view trackName, std::string_view clipName) const {
    return GetClip(trackName, clipName, T::kClipType);
  }

  void EnabledAllAnimator(bool enabled);
  void PushAsyncAnimatorList(engine::GameObject* go);
  void AnimationFinished(engine::PlayableDirector* director);
  // Leaves the director where it is and the animators as they are.
  void Dispose();

  bool SyncAnimator = false;
  std::string Name;
  TimelinePlayState PlayState = TimelinePlayState::Paused;
  engine::PlayableDirector* Director() const { return m_Director.Get(); }
  const std::shared_ptr<engine::TimelineAsset>& Asset() const { return m_Asset; }
  double Duration() const;
  double Time() const;
  const std::vector<engine::Ref<engine::GameObject>>& animatorList() const { return m_AnimatorList; }
  bool disposed() const { return m_Disposed; }

 private:
  std::map<std::string, engine::PlayableBinding, std::less<>> m_TracksMap;
  std::map<std::string, std::map<std::string, const engine::TimelineClipAsset*, std::less<>>, std::less<>> m_TracksClipsMap;
  std::vector<engine::Ref<engine::GameObject>> m_AnimatorList;
  engine::Ref<engine::PlayableDirector> m_Director;
  std::shared_ptr<engine::TimelineAsset> m_Asset;
  std::function<void()> m_FinishedHandler;
  int m_Listener = 0;
  bool m_Disposed = true;
};

}  // namespace HuntSim
