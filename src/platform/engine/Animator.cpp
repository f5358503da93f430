#include "platform/engine/Animator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (layer < 0) layer = 0;
  if (static_cast<std::size_t>(layer) >= m_Layers.size()) m_Layers.resize(static_cast<std::size_t>(layer) + 1);
  AnimatorStateInfo& state = m_Layers[static_cast<std::size_t>(layer)];
  if (normalizedTime != kKeepTime) {
    state.normalizedTime = normalizedTime;
  } else if (state.shortNameHash != stateNameHash) {
    state.normalizedTime = 0;
  }
  state.shortNameHash = stateNameHash;
  m_Plays.push_back({stateNameHash, layer, normalizedTime});
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Play(StringToHash(stateName), layer, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= m_Layers.size()) return {};
  return m_Layers[static_cast<std::size_t>(layer)];
}

void Animator::RaiseEvent(std::string_view name) {
  GameObject* go = gameObject();
  if (go == nullptr) return;
  // A receiver may add or remove components while it runs.
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->components())
    if (dynamic_cast<IAnimationEventReceiver*>(c.get()) != nullptr) targets.emplace_back(c.get());
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c);
    Engine::Guard("OnAnimationEvent", c, [&] { receiver->OnAnimationEvent(name); });
  }
}

}  // namespace engine
