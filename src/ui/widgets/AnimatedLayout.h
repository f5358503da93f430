#pragma once
// Tweened UI helpers: a vertical layout whose children glide, a nested vertical list that re-lays itself
// every frame and animates only shrinks and upward moves, light tweens, a replayable level-up pop, tablet
// margins and a scrolling texture.
#include <unordered_set>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/packages/Tween.h"
#include "platform/script/Delegate.h"

namespace HuntGame {

// Children present at the previous vertical pass glide to their new places; new ones land at once.
class AnimationVerticalLayoutGroup : public engine::VerticalLayoutGroup {
  ENGINE_COMPONENT(AnimationVerticalLayoutGroup, engine::VerticalLayoutGroup)

  AnimationVerticalLayoutGroup() = default;

  float m_Duration = 0.6f;
  pkg::Ease m_Ease = pkg::Ease::OutQuad;
  bool m_ScaledTime = true;
  std::unordered_set<int> m_ExistChildSet;

  void SetLayoutVertical() override;

 protected:
  void SetChildAlongAxis(engine::RectTransform* rect, int axis, float pos, float scaleFactor) override;
  void SetChildAlongAxis(engine::RectTransform* rect, int axis, float pos, float size, float scaleFactor) override;

 private:
  void PlaceVertically(engine::RectTransform* rect, float anchoredY);
};

struct TweenTarget {
  engine::Vector2 target;
  pkg::Tween tweener;
};

class VElement;

// Lays its active elements out top-down every frame; its height is their total.
class VContent : public engine::Behaviour {
  ENGINE_COMPONENT(VContent, engine::Behaviour)

  VContent() = default;

  void Update() override { RefreshContent(); }
  void RefreshContent();

  const std::vector<engine::Ref<VElement>>& childs() const { return _childs; }

 private:
  std::vector<engine::Ref<VElement>> _childs;
};

class VElement : public engine::Behaviour {
  ENGINE_COMPONENT(VElement, engine::Behaviour)

  static constexpr float kAnimDuration = 0.2f;

  VElement() = default;

  int MaxShowChildSize = 0;
  float Height = 0;
  float PaddingTop = 0;
  float PaddingBottom = 0;
  bool ChildsControlHeight = false;

  void Awake() override;
  void Init(float y, int index);
  float GetTotalHeight() const { return Height + PaddingTop + PaddingBottom; }
  void StartControlInView(float viewHeight, engine::RectTransform* content);
  void EndControlInView() { ControlInView = false; }
  void Fade(float endValue, float duration, script::Delegate<void()> callback);

  bool controlInView() const { return ControlInView; }
  const std::vector<engine::Ref<VElement>>& childs() const { return _childs; }

 private:
  friend class VContent;
  // Inits the active elements among `parent`'s children from offset 0; the sum of their total heights.
  static float LayOutChildren(engine::Transform* parent, std::vector<engine::Ref<VElement>>& out);

  bool ControlInView = false;
  float viewHeight = 0;
  engine::Ref<engine::RectTransform> content;
  TweenTarget sizeT;
  TweenTarget posT;
  std::vector<engine::Ref<VElement>> _childs;
  float _y = 0;
};

struct LightTweenExtension {
  static pkg::Tween DOColor(engine::Light* light, const engine::Color& endValue, float duration);
  static pkg::Tween DOIntensity(engine::Light* light, float endValue, float duration);
};

// Pops the image in, holds it and shrinks it out; the sequence is built once at Start and replayed.
class RUFLevelUpVFX : public engine::Behaviour {
  ENGINE_COMPONENT(RUFLevelUpVFX, engine::Behaviour)

  RUFLevelUpVFX() = default;

  float endScale = 1;
  float forwardDuration = 0.5f;
  pkg::Ease forwardEase = pkg::Ease::OutBounce;
  float backwardDuration = 0.3f;
  pkg::Ease backwardEase = pkg::Ease::Linear;
  float stayDuration = 0.5f;

  void Start() override;
  void OnDestroy() override;
  void Play();
  void Stop();

 private:
  engine::Ref<engine::Image> _Img;
  pkg::Sequence _Seq;
};

// Side margins for tablet-shaped screens only.
class RUFLeftRightLayout : public engine::Behaviour {
  ENGINE_COMPONENT(RUFLeftRightLayout, engine::Behaviour)

  RUFLeftRightLayout() = default;

  engine::Vector2 leftRightForIpad;

  void Start() override;
};

// Scrolls the image's material texture with game time.
class UVOffset : public engine::Behaviour {
  ENGINE_COMPONENT(UVOffset, engine::Behaviour)

  UVOffset() = default;

  float USpeed = 0;
  float VSpeed = 0;
  engine::Ref<engine::Image> tex;

  void Start() override;
  void Update() override;
};

}  // namespace HuntGame
