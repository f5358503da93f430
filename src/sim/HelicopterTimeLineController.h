#pragma once
// The helicopter's flight timelines: one asset per ground rank and fixed track-to-animator bindings. The
// caller picks an asset, plays it and learns of its end through OnComplete.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/TimelineAsset.h"
#include "sim/TimelineProxy.h"

namespace HuntSim {

struct TimeLineTrackBinding {
  std::string trackName;
  engine::Ref<engine::Animator> binding;
};

class HelicopterTimeLineController : public engine::Behaviour {
  ENGINE_COMPONENT(HelicopterTimeLineController, engine::Behaviour)

  HelicopterTimeLineController() = default;
  HelicopterTimeLineController(const HelicopterTimeLineController& other)
      : engine::Behaviour(other), playableAssets(other.playableAssets), bindings(other.bindings) {}

  std::vector<std::shared_ptr<engine::TimelineAsset>> playableAssets;  // index = ground rank - 1
  std::vector<TimeLineTrackBinding> bindings;
  std::function<void()> OnComplete;

  void Awake() override;
  void OnDestroy() override;

  // Clamps the index to the assets; keeps a proxy built for that index, else builds and binds a new one.
  // Without assets or a director it logs an error and builds nothing.
  void Initialize(int assetIndex);
  void Play();
  float Duration() const;
  float Time() const;
  float Remain() const;

  TimelineProxy* proxy() const { return _Proxy.get(); }

 private:
  void OnAnimationComplete();

  std::unique_ptr<TimelineProxy> _Proxy;
  engine::Ref<engine::PlayableDirector> _Director;
};

}  // namespace HuntSim

namespace engine {

// {"trackName": "...", "binding": <animator reference or null>}
template <>
struct FieldCodec<HuntSim::TimeLineTrackBinding> {
  static constexpr bool kHasRefs = true;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, HuntSim::TimeLineTrackBinding& out);
  static void Remap(HuntSim::TimeLineTrackBinding& b, const RefRemap& remap) {
    FieldCodec<Ref<Animator>>::Remap(b.binding, remap);
  }
};

}  // namespace engine
