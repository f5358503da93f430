/*
 * Runs one timeline at a time on the object's director, through a proxy named after the asset
 * index. Awake finds the director, Initialize builds the proxy, and Play and the time queries then
 * work on it; without a proxy Play does nothing and the queries answer 0. OnDestroy disposes of
 * the proxy.
 */
#include "sim/HelicopterTimeLineController.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace HuntSim {

void HelicopterTimeLineController::Awake() { _Director = gameObject()->GetComponent<engine::PlayableDirector>(); }

void HelicopterTimeLineController::OnDestroy() {
  if (_Proxy) _Proxy->Dispose();
  _Proxy.reset();
}

void HelicopterTimeLineController::Initialize(int assetIndex) {
  if (playableAssets.empty() || _Director.Get() == nullptr) {
    engine::Debug::LogError("HelicopterTimeLineController: " + gameObject()->name +
                            (playableAssets.empty() ? " has no timelines" : " has no director") +
                            "; no timeline is set up");
    return;
  }
  // With 3 assets, 5 becomes 2 and -1 becomes 0. The empty check above keeps the upper bound from
  // falling to -1.
  const int index = std::clamp(assetIndex, 0, static_cast<int>(playableAssets.size()) - 1);
  const std::string name = std::to_string(index);
  if (_Proxy) {
    if (_Proxy->Name == name) return;
    _Proxy->Dispose();
    _Proxy.reset();
  }
  _Proxy = std::make_unique<TimelineProxy>();
  // The callback captures a Ref and resolves it when it runs, so a completion that finds the
  // controller gone does nothing.
  const engine::Ref<HelicopterTimeLineController> self(this);
  _Proxy->Init(name, _Director.Get(), playableAssets[static_cast<std::size_t>(index)], true, [self] {
    if (HelicopterTimeLineController* c = self.Get()) c->OnAnimationComplete();
  });
  for (const TimeLineTrackBinding& b : bindings) _Proxy->SetBinding(b.trackName, b.binding.Get());
}

void HelicopterTimeLineController::Play() {
  if (_Proxy) _Proxy->Play();
}

float HelicopterTimeLineController::Duration() const {
  return _Proxy ? static_cast<float>(_Proxy->Duration()) : 0.0f;
}

float HelicopterTimeLineController::Time() const { return _Proxy ? static_cast<float>(_Proxy->Time()) : 0.0f; }

float HelicopterTimeLineController::Remain() const { return _Proxy ? Duration() - Time() : 0.0f; }

void HelicopterTimeLineController::OnAnimationComplete() {
  if (OnComplete) OnComplete();
  engine::Debug::LogError("Time line Play complete ............................");
}

}  // namespace HuntSim

namespace engine {

// Returns an empty string on success, else the error. Members are read into a local and moved to
// out at the end, so a failed read leaves out untouched. Either member may be absent and then
// keeps its default.
std::string FieldCodec<HuntSim::TimeLineTrackBinding>::Read(const nlohmann::json& v, FieldContext& ctx,
                                                           HuntSim::TimeLineTrackBinding& out) {
  if (!v.is_object()) return "expected an object with trackName and binding";
  HuntSim::TimeLineTrackBinding b;
  if (auto it = v.find("trackName"); it != v.end()) {
    if (!it->is_string()) return "trackName: expected a string";
    b.trackName = it->get<std::string>();
  }
  if (auto it = v.find("binding"); it != v.end()) {
    std::string error = FieldCodec<Ref<Animator>>::Read(*it, ctx, b.binding);
    if (!error.empty()) return "binding: " + error;
  }
  out = std::move(b);
  return {};
}

}  // namespace engine
