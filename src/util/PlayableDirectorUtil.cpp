/*
 * Finds an animation track by stream name in the director's playable asset and binds an object to
 * it; the typed variants upcast their argument and share that one lookup.
 */
#include "util/PlayableDirectorUtil.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/animation/PlayableDirector.h"

namespace HuntGame {

void PlayableDirectorUtil::SetBind(engine::PlayableDirector* pd, std::string_view trackName, engine::Object* willBind) {
  if (pd == nullptr || pd->playableAsset == nullptr) return;
  const engine::TrackAsset* track = nullptr;
  // There is no early exit: a later match overwrites an earlier one, which is what makes the last
  // track win.
  for (const engine::PlayableBinding& binding : pd->playableAsset->outputs())
    if (binding.sourceObject != nullptr && binding.sourceObject->IsAnimationTrack() && binding.streamName == trackName)
      track = binding.sourceObject.get();
  // A null willBind is not filtered out; it is handed on as it is.
  if (track != nullptr) pd->SetGenericBinding(track, willBind);
}

void PlayableDirectorUtil::SetBindGameObject(engine::PlayableDirector* pd, std::string_view trackName,
                                             engine::GameObject* willBind) {
  SetBind(pd, trackName, willBind);
}

void PlayableDirectorUtil::SetBindAnimator(engine::PlayableDirector* pd, std::string_view trackName,
                                           engine::Animator* willBind) {
  SetBind(pd, trackName, willBind);
}

}  // namespace HuntGame
