#pragma once
// The tween package: values eased from their start to an end over a duration, stepped in the engine's
// Tweens phase in creation order. Its state is per engine, made on first use, so a new engine starts clean.
//   pkg::Tweens::Move(transform, {0, 0, 10}, 2).SetEase(pkg::Ease::InOutSine).OnComplete([] { ... });
// A Tween is a weak handle: it reads inactive once its tween completed (with auto-kill, the default) or was
// killed, and every call on an inactive handle does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace pkg {

enum class Ease : std::int32_t {
  Unset,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// What Unset and a tween without SetEase use.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Assets store eases by name.
inline constexpr std::pair<std::string_view, Ease> kEaseNames[] = {
    {"Unset", Ease::Unset},         {"Linear", Ease::Linear},         {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},     {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},     {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},   {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},   {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},   {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},     {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},     {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic}, {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},     {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
};
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

// The eased fraction of the way at `elapsed` of `duration`: 0 at the start, 1 at the end, outside [0, 1]
// where the curve overshoots (Back, Elastic).
float EaseFraction(Ease ease, float elapsed, float duration);

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : m_Core(std::move(core)) {}

  Tween& SetEase(Ease ease);
  // Seconds before the first step moves anything; a longer step carries its rest into the tween.
  Tween& SetDelay(float seconds);
  // Unscaled tweens use the unscaled frame time, so they move at a time scale of 0.
  Tween& SetUpdate(bool unscaled);
  // The duration given to the builder is then a speed: units per second, turned into a duration at the
  // first step.
  Tween& SetSpeedBased(bool speedBased = true);
  // The object whose destruction stops the tween silently, and that Tweens::Kill/Complete find it by.
  // The transform builders target their transform.
  Tween& SetTarget(engine::Object* target);
  Tween& OnComplete(std::function<void()> fn);
  // Off: a completed tween stays active (and can be restarted) until killed.
  Tween& SetAutoKill(bool autoKill);

  // Stops the tween where it is; with complete, it first jumps to the end and calls OnComplete.
  void Kill(bool complete = false);
  void Complete();
  void Restart(bool includeDelay = true);
  void Pause();
  void Play();

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // The duration in seconds; a speed-based tween's from its first step on.
  float Duration() const;
  // Seconds played, delay excluded.
  float Elapsed() const;

  friend bool operator==(const Tween& a, const Tween& b) { return a.Core() == b.Core(); }

 protected:
  friend class Sequence;
  friend class Tweens;
  detail::TweenCore* Core() const;
  std::weak_ptr<detail::TweenCore> m_Core;
};

// Tweens played one after another on one timeline. An appended tween leaves the top-level list: the
// sequence steps it. Sequences ease linearly unless given an ease.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  Sequence& Append(Tween tween);
  Sequence& AppendInterval(float seconds);
  // Starts with the tween appended or joined last.
  Sequence& Join(Tween tween);
};

class Tweens {
 public:
  // Transform builders; the axis variants move one coordinate and leave the others to whoever sets them.
  static Tween Move(engine::Transform* transform, const engine::Vector3& end, float duration);
  static Tween LocalMove(engine::Transform* transform, const engine::Vector3& end, float duration);
  static Tween MoveX(engine::Transform* transform, float end, float duration);
  static Tween MoveY(engine::Transform* transform, float end, float duration);
  static Tween MoveZ(engine::Transform* transform, float end, float duration);
  static Tween LocalMoveX(engine::Transform* transform, float end, float duration);
  static Tween LocalMoveY(engine::Transform* transform, float end, float duration);
  static Tween LocalMoveZ(engine::Transform* transform, float end, float duration);
  static Tween Scale(engine::Transform* transform, const engine::Vector3& end, float duration);
  static Tween Scale(engine::Transform* transform, float end, float duration);

  // UI builders; each targets the rectangle, graphic or group it changes.
  static Tween AnchorPos(engine::RectTransform* rect, const engine::Vector2& end, float duration);
  static Tween AnchorPosX(engine::RectTransform* rect, float end, float duration);
  static Tween AnchorPosY(engine::RectTransform* rect, float end, float duration);
  static Tween SizeDelta(engine::RectTransform* rect, const engine::Vector2& end, float duration);
  static Tween Color(engine::Graphic* graphic, const engine::Color& end, float duration);
  // The alpha alone: whoever else sets the colour keeps its red, green and blue.
  static Tween Fade(engine::Graphic* graphic, float end, float duration);
  static Tween Fade(engine::CanvasGroup* group, float end, float duration);
  // Types `end` over the tween, replacing the text from the first step: the first n code points of it, n
  // growing with the eased fraction, a rich-text tag written whole once reached. Speed-based, the speed is in
  // code points (tags included) per second. A restart puts the old text back.
  static Tween Text(engine::Text* text, std::string end, float duration);

  // Any value through a getter and a setter; the start is read at the first step.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween To(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter,
                  const engine::Vector2& end, float duration);
  static Tween To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
                  const engine::Vector3& end, float duration);
  static Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                  const engine::Color& end, float duration);

  static pkg::Sequence Sequence();

  // Every top-level tween targeting the object; the number found.
  static int Kill(engine::Object* target, bool complete = false);
  static int Complete(engine::Object* target);
  // Top-level tweens that are active (sequenced tweens count with their sequence).
  static int ActiveCount();
};

}  // namespace pkg
