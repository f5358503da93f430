/*
 * Runs tweens: values that move from where they stand to an end value along an easing curve. A
 * builder in Tweens wraps the thing to change in an accessor, makes a core and hands it to the
 * engine's TweenManager, which owns it; the Tween handle holds only a weak pointer. Once a frame
 * the manager advances the cores, applies their values and finally sets the end value and calls
 * OnComplete. A tween put into a sequence is owned and positioned by the SequenceCore instead.
 * Killing only sets a flag; the sweep after a pass removes the core.
 */
#include "platform/packages/Tween.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/packages/Easing.h"

namespace pkg {

// Searches the name table in order; a value that is not in it gives an empty view.
std::string_view EaseName(Ease ease) {
  for (const auto& [name, value] : kEaseNames)
    if (value == ease) return name;
  return {};
}

// The name has to match exactly, case included; an unknown one gives nullopt rather than a
// default.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [n, value] : kEaseNames)
    if (n == name) return value;
  return std::nullopt;
}

namespace {

using EaseFn = float (*)(float t, float b, float c, float d);

// The curves with extra parameters, at their defaults.
float BackIn(float t, float b, float c, float d) { return Easing::Back::easeIn(t, b, c, d); }
// A function pointer carries no default arguments, so these wrappers bring curves with five or six
// parameters down to the four of EaseFn.
float BackOut(float t, float b, float c, float d) { return Easing::Back::easeOut(t, b, c, d); }
float BackInOut(float t, float b, float c, float d) { return Easing::Back::easeInOut(t, b, c, d); }
float ElasticIn(float t, float b, float c, float d) { return Easing::Elastic::easeIn(t, b, c, d); }
float ElasticOut(float t, float b, float c, float d) { return Easing::Elastic::easeOut(t, b, c, d); }
float ElasticInOut(float t, float b, float c, float d) { return Easing::Elastic::easeInOut(t, b, c, d); }

// Indexed by Ease, in its order; Unset is the default ease.
constexpr EaseFn kEaseFns[] = {
    &Easing::Quad::easeOut,
    &Easing::Linear,
    &Easing::Sine::easeIn,     &Easing::Sine::easeOut,     &Easing::Sine::easeInOut,
    &Easing::Quad::easeIn,     &Easing::Quad::easeOut,     &Easing::Quad::easeInOut,
    &Easing::Cubic::easeIn,    &Easing::Cubic::easeOut,    &Easing::Cubic::easeInOut,
    &Easing::Quart::easeIn,    &Easing::Quart::easeOut,    &Easing::Quart::easeInOut,
    &Easing::Quint::easeIn,    &Easing::Quint::easeOut,    &Easing::Quint::easeInOut,
    &Easing::Expo::easeIn,     &Easing::Expo::easeOut,     &Easing::Expo::easeInOut,
    &Easing::Circ::easeIn,     &Easing::Circ::easeOut,     &Easing::Circ::easeInOut,
    &ElasticIn,                &ElasticOut,                &ElasticInOut,
    &BackIn,                   &BackOut,                   &BackInOut,
    &Easing::Bounce::easeIn,   &Easing::Bounce::easeOut,   &Easing::Bounce::easeInOut,
};
// Compares the counts only. The order is not checked, so a new ease needs its curve at the same
// position as its enumerator.
static_assert(std::size(kEaseFns) == std::size(kEaseNames), "one curve per ease");

// A value beyond the table, such as one cast from a bad number, falls back on the default ease
// instead of reading past the end.
EaseFn EaseFunction(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < std::size(kEaseFns) ? kEaseFns[i] : kEaseFns[static_cast<std::size_t>(kDefaultEase)];
}

}  // namespace

// The curve from 0 to 1 over d, which must not be 0. Back and elastic curves leave that range on
// the way, so a caller that needs a bounded fraction has to clamp it.
float EaseFraction(Ease ease, float t, float d) { return EaseFunction(ease)(t, 0.0f, 1.0f, d); }

namespace detail {

// Tweens killed or nested so far, in any engine; a manager sweeps its list when this moved.
namespace {
// Only ever counts up and is compared for change, never used as a number of live tweens. A
// departure in another engine merely costs this one an extra sweep.
std::uint64_t g_Departures = 0;
}  // namespace

// A tween's state flags, packed so that the frame loop tests the common case at once.
struct TweenFlags {
  // Final: nothing clears it, handles then act as if empty, and the next sweep drops the core.
  bool killed : 1 = false;
  // On from the start, so a new tween runs without a call to Play; Pause and Finish clear it.
  bool playing : 1 = true;
  // The end value has been set. Restart clears it, and so does a sequence going back to its start.
  bool completed : 1 = false;
  bool nested : 1 = false;  // stepped by a sequence
  bool unscaled : 1 = false;
  // The start value has been read. It stays set through a restart, which therefore reuses the
  // first start value instead of reading a new one.
  bool begun : 1 = false;
  // Checked each step; off while the target is the transform the tween moves, which Apply checks anyway.
  bool watchTarget : 1 = false;
  // Until the first step, duration then holds units per second; TweenManager::Begin turns it into
  // seconds.
  bool speedBased : 1 = false;
  // On by default, so a finished top-level tween is killed and can't be restarted unless
  // SetAutoKill(false) was called before.
  bool autoKill : 1 = true;
  // Keeps OnComplete to one call per run; a restart allows it again.
  bool completeCalled : 1 = false;
  // Lets Kill and Complete find the tween by its target. Unlike watchTarget, it does not end the
  // tween when that target goes.
  bool hasTarget : 1 = false;
  std::uint16_t spare : 5 = 0;  // every bit defined, so the flags read as one word
};
// Eleven flags and five spare bits make sixteen. A new flag has to take its bit from spare, or the
// cast to one word no longer compiles.
static_assert(sizeof(TweenFlags) == sizeof(std::uint16_t));
// One word for a set of flags; folds to a constant for literal flags.
inline std::uint16_t FlagWord(const TweenFlags& flags) { return std::bit_cast<std::uint16_t>(flags); }

// The state that steps a tween, plus the virtual calls that read and write its value. The manager
// and SequenceCore decide when to call them; a subclass only knows what is being changed.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Reads the start value at the first step; the distance to the end, for speed-based tweens.
  virtual float Begin() { return 0.0f; }
  // Sets the value at `elapsed` seconds into the tween (0 <= elapsed < duration); false when what it sets
  // is gone.
  virtual bool Apply(float elapsed) = 0;
  // Sets the end value itself rather than the curve's result at the end, so rounding in the curve
  // leaves no trace.
  virtual void ApplyEnd() = 0;
  // Back to the value read at Begin.
  virtual void ApplyStart() = 0;
  // The transform it moves is gone.
  virtual bool SubjectLost() const { return false; }

  // Every way out of the manager's list goes through here or through nesting, so that the list is only
  // swept after a frame in which something left it.
  void MarkKilled() {
    f.killed = true;
    ++g_Departures;
  }

  // What a tween reads outside its step lives apart from what it steps with, so that a transform tween's
  // stepped state (this part and its subject, start and end) fills one cache line.
  struct Cold {
    // The full delay, kept apart from delayLeft so that a restart can wait for it again.
    float delay = 0;
    engine::Ref<engine::Object> target;
    // Behind a pointer, so a tween without a callback pays for one pointer and not for a whole
    // std::function.
    std::unique_ptr<std::function<void()>> onComplete;
  };
  virtual Cold& cold() = 0;
  const Cold& cold() const { return const_cast<TweenCore*>(this)->cold(); }

  // Top level, begun, playing and not watching a separate target: a step only moves it on. One test of the
  // packed flags.
  bool Running() const {
    // Flags not named take their defaults, so autoKill, which defaults to true, must be switched
    // off here and below. Otherwise it would become part of the test, and tweens with
    // SetAutoKill(false) would miss the quick path.
    const std::uint16_t mask = FlagWord({.killed = true, .playing = true, .completed = true, .nested = true,
                                         .begun = true, .watchTarget = true, .autoKill = false});
    return (FlagWord(f) & mask) == FlagWord({.killed = false, .playing = true, .begun = true, .autoKill = false});
  }

  // For sequences, whose children do not pass through Step and its own checks.
  bool TargetLost() const { return (f.watchTarget && cold().target.Get() == nullptr) || SubjectLost(); }

  EaseFn easeFn = EaseFunction(kDefaultEase);
  float duration = 0;  // the speed, for speed-based tweens before their first step
  // Counted after the delay. A nested tween is placed by its sequence's position, so this stays
  // put until Finish sets it.
  float elapsed = 0;
  // Counted down by Step alone; a sequence works from the full delay in Cold instead.
  float delayLeft = 0;
  TweenFlags f;
  // Which transform tween this is, so that the frame loop can step the common ones without a virtual call.
  std::uint8_t kind = 0;
};
// Half a cache line, so that a transform tween's subject, start and end share the line.
static_assert(sizeof(TweenCore) <= 32);

namespace {

// k may lie outside 0 to 1 and then goes past the ends, which back and elastic curves rely on:
// from 2 to 6 with k = 1.1 gives 6.4.
template <class V>
V LerpValue(const V& a, const V& b, float k) {
  return a + (b - a) * k;
}
float Distance(float a, float b) { return std::fabs(b - a); }
float Distance(const engine::Vector2& a, const engine::Vector2& b) { return (b - a).magnitude(); }
float Distance(const engine::Vector3& a, const engine::Vector3& b) { return (b - a).magnitude(); }
// Treats a colour as a point in four dimensions, so a speed-based change from opaque black to
// opaque white covers sqrt(3), about 1.73.
float Distance(const engine::Color& a, const engine::Color& b) {
  const engine::Color d = b - a;
  return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}

// Tweens one value of type V through Access, which supplies Get, Set and Lost. Set returns false
// once the thing it writes to is gone. The class is final, so that ApplyByKind can reach Apply
// without a virtual call.
template <class V, class Access>
class alignas(64) ValueTween final : public TweenCore {
 public:
  ValueTween(Access access, V end) : m_Access(std::move(access)), m_End(end) {}

  // Called at the first step and not at creation, so a delayed tween starts from wherever the
  // value stands by then.
  float Begin() override {
    m_Start = m_Access.Get();
    return Distance(m_Start, m_End);
  }
  // Needs a duration above 0, as the curve divides by it; the manager and the sequence finish a
  // tween with none instead of calling this.
  bool Apply(float at) override {
    return m_Access.Set(LerpValue(m_Start, m_End, easeFn(at, 0.0f, 1.0f, duration)));
  }
  void ApplyEnd() override { m_Access.Set(m_End); }
  void ApplyStart() override { m_Access.Set(m_Start); }
  bool SubjectLost() const override { return m_Access.Lost(); }
  Cold& cold() override { return m_Cold; }

 private:
  Access m_Access;
  V m_Start{};
  V m_End;
  // Declared last, so that what a step touches stays together at the front.
  Cold m_Cold;
};

enum class EPart { Position, LocalPosition, Scale };

template <EPart P>
engine::Vector3 Read(const engine::Transform& t) {
  if constexpr (P == EPart::Position) return t.position();
  if constexpr (P == EPart::LocalPosition) return t.localPosition();
  if constexpr (P == EPart::Scale) return t.localScale();
}
template <EPart P>
void Write(engine::Transform& t, const engine::Vector3& v) {
  if constexpr (P == EPart::Position) t.SetPosition(v);
  if constexpr (P == EPart::LocalPosition) t.SetLocalPosition(v);
  if constexpr (P == EPart::Scale) t.SetLocalScale(v);
}

// Looks the transform up through its Ref on every call, so one destroyed in mid-tween shows up as
// null: Set then returns false and the caller kills the tween.
template <EPart P>
struct TransformVector {
  engine::Ref<engine::Transform> transform;
  engine::Vector3 Get() const {
    engine::Transform* t = transform.Get();
    return t != nullptr ? Read<P>(*t) : engine::Vector3();
  }
  bool Set(const engine::Vector3& v) const {
    engine::Transform* t = transform.Get();
    if (t == nullptr) return false;
    Write<P>(*t, v);
    return true;
  }
  bool Lost() const { return transform.Get() == nullptr; }
};

enum EKind : std::uint8_t { kOther, kPosition, kLocalPosition, kScale };

// Has to agree with the casts in ApplyByKind: a value tween of a new common kind needs an entry in
// EKind, here and there. Anything else is kOther and takes the virtual call.
template <class V, class Access>
constexpr std::uint8_t KindOf() {
  if constexpr (std::is_same_v<V, engine::Vector3> && std::is_same_v<Access, TransformVector<EPart::Position>>)
    return kPosition;
  if constexpr (std::is_same_v<V, engine::Vector3> && std::is_same_v<Access, TransformVector<EPart::LocalPosition>>)
    return kLocalPosition;
  if constexpr (std::is_same_v<V, engine::Vector3> && std::is_same_v<Access, TransformVector<EPart::Scale>>)
    return kScale;
  return kOther;
}

template <EPart P>
using VectorTween = ValueTween<engine::Vector3, TransformVector<P>>;

// The final class's Apply, called directly for the common kinds.
inline bool ApplyByKind(TweenCore& t, float at) {
  // The casts are unchecked, so kind must name the exact class. Make guarantees it by taking kind
  // from the same template arguments it builds the tween with.
  switch (t.kind) {
    case kPosition: return static_cast<VectorTween<EPart::Position>&>(t).Apply(at);
    case kLocalPosition: return static_cast<VectorTween<EPart::LocalPosition>&>(t).Apply(at);
    case kScale: return static_cast<VectorTween<EPart::Scale>&>(t).Apply(at);
    default: return t.Apply(at);
  }
}

template <EPart P, int Axis>
struct TransformAxis {
  engine::Ref<engine::Transform> transform;
  float Get() const {
    engine::Transform* t = transform.Get();
    return t != nullptr ? Read<P>(*t)[Axis] : 0.0f;
  }
  bool Set(float value) const {
    engine::Transform* t = transform.Get();
    if (t == nullptr) return false;
    // Reads the whole vector anew and changes one component, so tweens on x and y of the same
    // transform can run side by side without undoing each other.
    engine::Vector3 v = Read<P>(*t);
    v[Axis] = value;
    Write<P>(*t, v);
    return true;
  }
  bool Lost() const { return transform.Get() == nullptr; }
};

// Value access through the caller's functions. It can't tell whether what they capture still
// exists, so Lost is always false; captured objects must outlive the tween, or be given to
// SetTarget so that their end stops it.
template <class V>
struct Functions {
  std::function<V()> get;
  std::function<void(V)> set;
  // An empty getter starts the tween from a default value; an empty setter below makes it run
  // without effect.
  V Get() const { return get ? get() : V{}; }
  bool Set(const V& v) const {
    if (set) set(v);
    return true;
  }
  bool Lost() const { return false; }
};

enum class ERectPart { AnchoredPosition, SizeDelta };

template <ERectPart P>
engine::Vector2 Read(const engine::RectTransform& r) {
  if constexpr (P == ERectPart::AnchoredPosition) return r.anchoredPosition();
  if constexpr (P == ERectPart::SizeDelta) return r.sizeDelta();
}
template <ERectPart P>
void Write(engine::RectTransform& r, const engine::Vector2& v) {
  if constexpr (P == ERectPart::AnchoredPosition) r.SetAnchoredPosition(v);
  if constexpr (P == ERectPart::SizeDelta) r.SetSizeDelta(v);
}

// Axis -1 is the whole vector.
template <ERectPart P, int Axis>
struct RectValue {
  using Value = std::conditional_t<(Axis < 0), engine::Vector2, float>;
  engine::Ref<engine::RectTransform> rect;
  Value Get() const {
    engine::RectTransform* r = rect.Get();
    if (r == nullptr) return Value{};
    if constexpr (Axis < 0)
      return Read<P>(*r);
    else
      return Read<P>(*r)[Axis];
  }
  bool Set(const Value& value) const {
    engine::RectTransform* r = rect.Get();
    if (r == nullptr) return false;
    // As with transforms, a single axis is written back into a freshly read vector, which keeps
    // the other axis as others left it.
    if constexpr (Axis < 0) {
      Write<P>(*r, value);
    } else {
      engine::Vector2 v = Read<P>(*r);
      v[Axis] = value;
      Write<P>(*r, v);
    }
    return true;
  }
  bool Lost() const { return rect.Get() == nullptr; }
};

struct GraphicColor {
  engine::Ref<engine::Graphic> graphic;
  engine::Color Get() const {
    engine::Graphic* g = graphic.Get();
    return g != nullptr ? g->color() : engine::Color();
  }
  bool Set(const engine::Color& c) const {
    engine::Graphic* g = graphic.Get();
    if (g == nullptr) return false;
    g->SetColor(c);
    return true;
  }
  bool Lost() const { return graphic.Get() == nullptr; }
};

struct GraphicAlpha {
  engine::Ref<engine::Graphic> graphic;
  float Get() const {
    engine::Graphic* g = graphic.Get();
    return g != nullptr ? g->color().a : 0.0f;
  }
  bool Set(float a) const {
    engine::Graphic* g = graphic.Get();
    if (g == nullptr) return false;
    // Only alpha is replaced in the current colour, so a change of red, green or blue made
    // meanwhile survives the fade.
    engine::Color c = g->color();
    c.a = a;
    g->SetColor(c);
    return true;
  }
  bool Lost() const { return graphic.Get() == nullptr; }
};

struct GroupAlpha {
  engine::Ref<engine::CanvasGroup> group;
  float Get() const {
    engine::CanvasGroup* g = group.Get();
    return g != nullptr ? g->alpha : 0.0f;
  }
  bool Set(float a) const {
    engine::CanvasGroup* g = group.Get();
    if (g == nullptr) return false;
    g->alpha = a;
    return true;
  }
  bool Lost() const { return group.Get() == nullptr; }
};

// The bytes of the rich-text tag starting at `at`, or 0: the tags the text generator reads.
std::size_t TagLength(std::string_view s, std::size_t at) {
  for (std::string_view plain : {"<b>", "</b>", "<i>", "</i>", "</color>", "</size>"})
    if (s.substr(at, plain.size()) == plain) return plain.size();
  for (std::string_view open : {"<color=", "<size="}) {
    if (s.substr(at, open.size()) != open) continue;
    std::size_t i = at + open.size();
    while (i < s.size() && s[i] != '>' && s[i] != '\n' && s[i] != '<') ++i;
    // Needs a closing bracket and a value that is not empty: "<size=20>" is 9 bytes long, while
    // "<size=>" gives 0 and is shown as ordinary text.
    if (i < s.size() && s[i] == '>' && i > at + open.size()) return i + 1 - at;
  }
  return 0;
}

// Where the text is cut after each count of code points, 0 to all of them: a cut inside a tag moves past it.
std::vector<std::size_t> TextCuts(std::string_view s) {
  // One entry more than there are code points. "<b>Hi</b>" gives 0, 3, 3, 3, 4, 5, 9, 9, 9, 9:
  // cuts inside the opening tag move to 3, those inside the closing one to 9.
  std::vector<std::size_t> cuts{0};
  std::size_t tagEnd = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (i >= tagEnd && s[i] == '<') {
      if (const std::size_t n = TagLength(s, i); n > 0) tagEnd = i + n;
    }
    // Steps over UTF-8 continuation bytes (10xxxxxx), so that a cut falls between characters: a
    // two-byte letter adds one entry, not two.
    std::size_t next = i + 1;
    while (next < s.size() && (static_cast<unsigned char>(s[next]) & 0xC0) == 0x80) ++next;
    i = next;
    cuts.push_back(std::max(i, tagEnd));
  }
  return cuts;
}

// Types out the end text by showing ever longer beginnings of it. The old text is replaced at once
// and not blended; it is kept only for a restart.
class TextTween final : public TweenCore {
 public:
  // m_Cuts is computed from m_End, which works because m_End is declared before it and so is
  // initialised first.
  TextTween(engine::Text* text, std::string end) : m_Text(text), m_End(std::move(end)), m_Cuts(TextCuts(m_End)) {}

  float Begin() override {
    if (engine::Text* t = m_Text.Get()) m_Start = t->text();
    // The distance is the number of code points, those in tags included, so a speed-based text
    // runs in characters per second: 20 at speed 10 take 2 seconds.
    return static_cast<float>(m_Cuts.size() - 1);
  }
  bool Apply(float at) override {
    engine::Text* t = m_Text.Get();
    if (t == nullptr) return false;
    const std::size_t count = m_Cuts.size() - 1;
    // Back and elastic curves leave 0 to 1, which would index outside m_Cuts.
    const float k = std::clamp(easeFn(at, 0.0f, 1.0f, duration), 0.0f, 1.0f);
    // Rounds down, so a character appears once its share of the curve is complete; the last one
    // may wait for ApplyEnd.
    const std::size_t shown = std::min(static_cast<std::size_t>(k * static_cast<float>(count)), count);
    // Only a change of length rewrites the text, which would dirty its mesh.
    if (shown != m_Shown) {
      m_Shown = shown;
      t->SetText(m_End.substr(0, m_Cuts[shown]));
    }
    return true;
  }
  void ApplyEnd() override { Write(m_End, m_Cuts.size() - 1); }
  // kNone as the shown length makes the next Apply write its text even if it has the same length
  // as before.
  void ApplyStart() override { Write(m_Start, kNone); }
  bool SubjectLost() const override { return m_Text.Get() == nullptr; }
  Cold& cold() override { return m_Cold; }

 private:
  // No real length equals this, so the first Apply writes even when nothing is to be shown yet,
  // which clears the old text.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  void Write(const std::string& value, std::size_t shown) {
    m_Shown = shown;
    if (engine::Text* t = m_Text.Get()) t->SetText(value);
  }

  engine::Ref<engine::Text> m_Text;
  std::string m_End;
  std::string m_Start;
  std::vector<std::size_t> m_Cuts;
  std::size_t m_Shown = kNone;
  Cold m_Cold;
};

}  // namespace

// A tween whose value is a position in time, at which it places its children. It shares ownership
// of them, so they live as long as it does, even after finishing, and it is itself stepped by the
// manager like any other tween.
class SequenceCore final : public TweenCore {
 public:
  struct Item {
    std::shared_ptr<TweenCore> tween;
    // Where the child's own delay begins, in seconds of the sequence; its value starts to move
    // after that delay.
    float start;
  };

  // The sequence's ease bends the time its children see, so the default has to be linear to leave
  // their own curves unchanged.
  SequenceCore() { easeFn = EaseFunction(Ease::Linear); }

  float Begin() override { return 0.0f; }
  // Returns true even when children are lost: GoTo kills those one by one, and the rest play on.
  bool Apply(float at) override {
    GoTo(easeFn(at, 0.0f, 1.0f, duration) * duration, false);
    return true;
  }
  void ApplyEnd() override { GoTo(duration, true); }
  // Goes backwards so that the earliest start value is written last. If one child moved x from 0
  // to 5 and the next from 5 to 9, x becomes 5 and then 0.
  void ApplyStart() override {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      TweenCore& t = *it->tween;
      if (t.f.killed) continue;
      if (t.f.begun) t.ApplyStart();
      // Clearing these lets GoTo play the child again; begun stays set, so its start value is
      // kept.
      t.elapsed = 0;
      t.f.completed = false;
      t.f.completeCalled = false;
    }
  }

  void Add(const std::shared_ptr<TweenCore>& tween, float start) {
    tween->f.nested = true;
    // Being nested takes the child off the manager's list, so the count has to move for the sweep
    // to notice. The items entry keeps it alive from then on.
    ++g_Departures;
    tween->f.playing = true;
    items.push_back({tween, start});
    lastStart = start;
    // A child at 2 s with a delay of 0.5 s and a length of 1 s stretches the sequence to at least
    // 3.5 s; a shorter one leaves the length as it is.
    duration = std::max(duration, start + tween->cold().delay + std::max(tween->duration, 0.0f));
  }

  Cold& cold() override { return m_Cold; }

  std::vector<Item> items;
  // Where Join places its tween: the start of the one added last, or the end of the last interval.
  float lastStart = 0;
  float end = 0;

 private:
  Cold m_Cold;
  void GoTo(float position, bool finish);
};

// Owns the top-level tweens of one engine and steps them in its Tweens phase. Cores are added at
// any time but removed only in the sweep at the end of Update, so a pass can walk the list while
// callbacks change it.
class TweenManager {
 public:
  // The hook captures this, which is why the destructor removes it and the class can't be copied.
  explicit TweenManager(engine::Engine& engine) : m_Engine(engine) {
    m_Hook = engine.AddPhaseHook(engine::EFramePhase::Tweens, 0, "Tweens", [this] { Update(); });
  }
  ~TweenManager() { m_Engine.RemovePhaseHook(m_Hook); }
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Without a running engine this logs and returns null; the builders then return an empty handle,
  // on which further calls do nothing.
  static TweenManager* Current() {
    engine::Engine* e = engine::Engine::Current();
    if (e == nullptr) {
      engine::Debug::LogError("Tweens need a running engine");
      return nullptr;
    }
    return &e->Service<TweenManager>();
  }

  // The weak pointer is taken before the core is moved into the list, which becomes its owner. A
  // duration of 0 or less is allowed and ends the tween at its first step.
  Tween Add(std::shared_ptr<TweenCore> core, float duration) {
    core->duration = duration;
    std::weak_ptr<TweenCore> weak = core;
    m_Tweens.push_back(std::move(core));
    return Tween(std::move(weak));
  }

  void Update() {
    const engine::TimeState& time = m_Engine.time();
    // Counts passes within passes. Only the outermost one sweeps, since erasing in an inner one
    // would shift the list under the loop outside.
    ++m_Depth;
    // Tweens made while this runs (in an OnComplete) take their first step in this pass too.
    for (std::size_t i = 0; i < m_Tweens.size(); ++i) {
      // A plain pointer is enough: a callback may grow the list and move its entries, but the core
      // itself stays where it is, and nothing is erased during the pass.
      TweenCore* t = m_Tweens[i].get();
      // The tweens live apart from one another; ask for the next ones' state while this one steps.
      if (i + kPrefetchAhead < m_Tweens.size()) __builtin_prefetch(m_Tweens[i + kPrefetchAhead].get());
      const float dt = t->f.unscaled ? time.unscaledDeltaTime : time.deltaTime;
      // Most frames of most tweens: running, past its delay and its first step, and not ending now. This is
      // Step's own path for that case, without its other checks.
      if (t->Running() && t->delayLeft <= 0) {
        const float at = t->elapsed + dt;
        if (t->duration > 0 && at < t->duration) {
          t->elapsed = at;
          if (!ApplyByKind(*t, at)) t->MarkKilled();  // its transform was destroyed: stop without a word
          continue;
        }
      }
      // A tween just put into a sequence stays in the list until the sweep; stepping it here as
      // well would move it twice.
      if (t->f.nested) continue;
      Step(*t, dt);
    }
    // Skips the walk over the list in frames where nothing left it. Tweens killed between passes
    // are caught too, as the count has moved since the last sweep.
    if (--m_Depth == 0 && m_SweptAt != g_Departures) {
      m_SweptAt = g_Departures;
      std::erase_if(m_Tweens, [](const std::shared_ptr<TweenCore>& t) { return t->f.killed || t->f.nested; });
    }
  }

  const std::vector<std::shared_ptr<TweenCore>>& tweens() const { return m_Tweens; }

  // The full step, in a fixed order: state, target, delay, first-step start value, then time. Time
  // spent on the delay never counts towards the tween.
  static void Step(TweenCore& t, float dt) {
    if (t.f.killed || !t.f.playing || t.f.completed) return;
    if (t.f.watchTarget && t.cold().target.Get() == nullptr) {
      t.MarkKilled();
      return;
    }
    if (t.delayLeft > 0) {
      if (dt < t.delayLeft) {
        t.delayLeft -= dt;
        return;
      }
      // The rest of the frame goes into the tween: with 0.04 s of delay left and a frame of 0.1 s,
      // it starts 0.06 s in.
      dt -= t.delayLeft;
      t.delayLeft = 0;
    }
    if (!t.f.begun) {
      // Checked before the start value is read, because an accessor whose subject is gone gives a
      // default value instead of failing.
      if (t.SubjectLost()) {
        t.MarkKilled();
        return;
      }
      Begin(t);
    }
    t.elapsed += dt;
    if (t.duration <= 0 || t.elapsed >= t.duration) {
      // A tween whose subject is gone ends without OnComplete, even in the very frame that would
      // have finished it.
      if (t.SubjectLost())
        t.MarkKilled();
      else
        Finish(t);
    } else if (!t.Apply(t.elapsed)) {
      t.MarkKilled();  // its transform was destroyed: stop without a word
    }
  }

  static void Begin(TweenCore& t) {
    t.f.begun = true;
    const float distance = t.Begin();
    // A distance of 10 at speed 4 becomes 2.5 seconds. A speed of 0 or less gives 0, so the tween
    // jumps to its end.
    if (t.f.speedBased) t.duration = t.duration > 0 ? distance / t.duration : 0.0f;
  }

  // The end value, then OnComplete once.
  static void Finish(TweenCore& t) {
    // Finishing early still needs the start value for a later Restart, and a speed-based tween
    // needs its length in seconds.
    if (!t.f.begun) Begin(t);
    t.elapsed = std::max(t.duration, 0.0f);
    t.ApplyEnd();
    // The state is settled before the callback runs, so the handle already reads as complete
    // there, and a Restart made inside it is not overwritten afterwards.
    t.f.completed = true;
    t.f.playing = false;
    // A sequenced tween lives as long as its sequence, which may restart it.
    if (t.f.autoKill && !t.f.nested) t.MarkKilled();
    if (t.f.completeCalled) return;
    t.f.completeCalled = true;
    const auto& onComplete = t.cold().onComplete;
    if (!onComplete || !*onComplete) return;
    // A copy: the callback may replace or drop the tween's own.
    std::function<void()> fn = *onComplete;
    // What a callback throws is reported here, so the pass goes on with the other tweens.
    try {
      fn();
    } catch (const std::exception& e) {
      engine::Engine::ReportException("Tween.OnComplete", e.what());
    } catch (...) {
      engine::Engine::ReportException("Tween.OnComplete", "unknown exception");
    }
  }

 private:
  engine::Engine& m_Engine;
  int m_Hook = 0;
  static constexpr std::size_t kPrefetchAhead = 4;
  int m_Depth = 0;
  std::uint64_t m_SweptAt = 0;
  std::vector<std::shared_ptr<TweenCore>> m_Tweens;
};

// Places the children for a position in the sequence; with finish, whatever is still open gets its
// end value in the order it was added, including children whose start was not reached. Defined
// here because it needs TweenManager.
void SequenceCore::GoTo(float position, bool finish) {
  // By index, since a child's OnComplete may append to this sequence and move the items.
  for (std::size_t i = 0; i < items.size(); ++i) {
    TweenCore& t = *items[i].tween;
    if (t.f.killed || t.f.completed) continue;
    if (t.TargetLost()) {
      t.MarkKilled();
      continue;
    }
    // At position 3, a child starting at 2 with a delay of 0.5 is 0.5 seconds into its own curve;
    // a negative result means its turn has not come.
    const float local = position - items[i].start - t.cold().delay;
    if (!finish && local < 0) continue;
    if (!t.f.begun) TweenManager::Begin(t);
    if (finish || t.duration <= 0 || local >= t.duration)
      TweenManager::Finish(t);
    else if (!t.Apply(local))
      t.MarkKilled();
  }
}

}  // namespace detail

using detail::TweenCore;
using detail::TweenManager;

// ---------------------------------------------------------------------------------------------
// Handle

TweenCore* Tween::Core() const {
  std::shared_ptr<TweenCore> core = m_Core.lock();
  // The manager (or a sequence) owns it; the lock only tells whether it still exists.
  return core && !core->f.killed ? core.get() : nullptr;
}

// Takes effect at the next step even in mid-run, where the value may jump to the new curve.
Tween& Tween::SetEase(Ease ease) {
  if (TweenCore* c = Core()) {
    c->easeFn = EaseFunction(ease == Ease::Unset ? kDefaultEase : ease);
  }
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (TweenCore* c = Core()) {
    c->cold().delay = std::max(seconds, 0.0f);
    // Once begun, the tween is not held up again; the new delay is used by a Restart that includes
    // it.
    if (!c->f.begun) c->delayLeft = c->cold().delay;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
  if (TweenCore* c = Core()) c->f.unscaled = unscaled;
  return *this;
}
Tween& Tween::SetSpeedBased(bool speedBased) {
  // Refused after the first step, when duration already holds seconds and would be misread as a
  // speed.
  if (TweenCore* c = Core(); c != nullptr && !c->f.begun) c->f.speedBased = speedBased;
  return *this;
}
// Replaces the target the builder set, so Kill and Complete no longer find the tween by the old
// one. The new target is also watched: once it is gone, the tween stops without OnComplete. Null
// removes both.
Tween& Tween::SetTarget(engine::Object* target) {
  if (TweenCore* c = Core()) {
    c->f.hasTarget = target != nullptr;
    c->f.watchTarget = target != nullptr;
    c->cold().target = target;
  }
  return *this;
}
// An empty function removes the callback.
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenCore* c = Core())
    c->cold().onComplete = fn ? std::make_unique<std::function<void()>>(std::move(fn)) : nullptr;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenCore* c = Core()) c->f.autoKill = autoKill;
  return *this;
}

// With complete set, the end value and OnComplete come first, then the kill. On a tween already
// killed this does nothing.
void Tween::Kill(bool complete) {
  TweenCore* c = Core();
  if (c == nullptr) return;
  if (complete && !c->f.completed) TweenManager::Finish(*c);
  c->MarkKilled();
}
// Jumps to the end and calls OnComplete. Whether the tween survives that is up to autoKill.
void Tween::Complete() {
  TweenCore* c = Core();
  if (c != nullptr && !c->f.completed) TweenManager::Finish(*c);
}
void Tween::Restart(bool includeDelay) {
  TweenCore* c = Core();
  if (c == nullptr) return;
  // Only a tween that has begun has a start value to go back to; one still waiting has changed
  // nothing.
  if (c->f.begun) c->ApplyStart();
  c->elapsed = 0;
  c->delayLeft = includeDelay ? c->cold().delay : 0.0f;
  c->f.completed = false;
  c->f.completeCalled = false;
  c->f.playing = true;
}
void Tween::Pause() {
  if (TweenCore* c = Core()) c->f.playing = false;
}
void Tween::Play() {
  // A completed tween does not run again through Play; Restart has to clear its state first.
  if (TweenCore* c = Core(); c != nullptr && !c->f.completed) c->f.playing = true;
}
bool Tween::IsActive() const { return Core() != nullptr; }
bool Tween::IsPlaying() const {
  const TweenCore* c = Core();
  return c != nullptr && c->f.playing && !c->f.completed;
}
// Reads past the killed flag that Core checks, so a tween killed by its own completion still reads
// as complete until the sweep frees it, and as false after that.
bool Tween::IsComplete() const {
  std::shared_ptr<TweenCore> c = m_Core.lock();
  return c && c->f.completed;
}
float Tween::Duration() const {
  std::shared_ptr<TweenCore> c = m_Core.lock();
  // A speed-based tween that has not begun holds its speed here, so 0 is returned rather than a
  // wrong length.
  return c && (!c->f.speedBased || c->f.begun) ? c->duration : 0.0f;
}
float Tween::Elapsed() const {
  std::shared_ptr<TweenCore> c = m_Core.lock();
  return c ? c->elapsed : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Sequence

Sequence& Sequence::Append(Tween tween) {
  // The cast is unchecked and relies on Sequence handles being made from a SequenceCore, as
  // Tweens::Sequence does.
  auto* seq = static_cast<detail::SequenceCore*>(Core());
  std::shared_ptr<TweenCore> child = tween.m_Core.lock();
  // A child must not have begun, so that its start value is read at its turn in the sequence, and
  // must belong to one sequence only. A refused tween is left as it was and keeps running on its
  // own.
  if (seq == nullptr || child == nullptr || child->f.killed || child->f.begun || child->f.nested ||
      child.get() == seq) {
    engine::Debug::LogWarning("Sequence.Append: the tween is inactive, started or already in a sequence");
    return *this;
  }
  seq->Add(child, seq->end);
  // The next Append waits for everything so far, a longer joined tween included.
  seq->end = seq->duration;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto* seq = static_cast<detail::SequenceCore*>(Core());
  if (seq == nullptr || seq->f.begun) return *this;
  seq->end += std::max(seconds, 0.0f);
  // A Join after an interval starts once the interval is over and not together with the tween
  // before it.
  seq->lastStart = seq->end;
  seq->duration = std::max(seq->duration, seq->end);
  return *this;
}

// Starts the tween together with the one added last. After appending 2 s and joining 3 s, both
// start at 0 and the next Append begins at 3.
Sequence& Sequence::Join(Tween tween) {
  auto* seq = static_cast<detail::SequenceCore*>(Core());
  std::shared_ptr<TweenCore> child = tween.m_Core.lock();
  if (seq == nullptr || child == nullptr || child->f.killed || child->f.begun || child->f.nested ||
      child.get() == seq) {
    engine::Debug::LogWarning("Sequence.Join: the tween is inactive, started or already in a sequence");
    return *this;
  }
  seq->Add(child, seq->lastStart);
  seq->end = std::max(seq->end, seq->duration);
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Builders

namespace {

// The common path of the value builders. V is named by the caller and Access deduced; subject is
// null when the value is reached through functions, and such a tween has no target until SetTarget
// gives it one.
template <class V, class Access>
Tween Make(Access access, const V& end, float duration, engine::Object* subject) {
  TweenManager* m = TweenManager::Current();
  if (m == nullptr) return {};
  auto core = std::make_shared<detail::ValueTween<V, Access>>(std::move(access), end);
  core->kind = detail::KindOf<V, Access>();
  // A transform tween targets its transform for Kill and Complete; its own check covers its life.
  if (subject != nullptr) {
    core->f.hasTarget = true;
    core->cold().target = subject;
  }
  return m->Add(std::move(core), duration);
}

template <detail::EPart P>
Tween MoveVector(engine::Transform* t, const engine::Vector3& end, float duration) {
  if (t == nullptr) {
    engine::Debug::LogError("Tweens: no transform to move");
    return {};
  }
  return Make<engine::Vector3>(detail::TransformVector<P>{t}, end, duration, static_cast<engine::Object*>(t));
}

template <detail::EPart P, int Axis>
Tween MoveAxis(engine::Transform* t, float end, float duration) {
  if (t == nullptr) {
    engine::Debug::LogError("Tweens: no transform to move");
    return {};
  }
  return Make<float>(detail::TransformAxis<P, Axis>{t}, end, duration, static_cast<engine::Object*>(t));
}

}  // namespace

Tween Tweens::Move(engine::Transform* t, const engine::Vector3& end, float d) {
  return MoveVector<detail::EPart::Position>(t, end, d);
}
Tween Tweens::LocalMove(engine::Transform* t, const engine::Vector3& end, float d) {
  return MoveVector<detail::EPart::LocalPosition>(t, end, d);
}
Tween Tweens::MoveX(engine::Transform* t, float end, float d) {
  return MoveAxis<detail::EPart::Position, 0>(t, end, d);
}
Tween Tweens::MoveY(engine::Transform* t, float end, float d) {
  return MoveAxis<detail::EPart::Position, 1>(t, end, d);
}
Tween Tweens::MoveZ(engine::Transform* t, float end, float d) {
  return MoveAxis<detail::EPart::Position, 2>(t, end, d);
}
Tween Tweens::LocalMoveX(engine::Transform* t, float end, float d) {
  return MoveAxis<detail::EPart::LocalPosition, 0>(t, end, d);
}
Tween Tweens::LocalMoveY(engine::Transform* t, float end, float d) {
  return MoveAxis<detail::EPart::LocalPosition, 1>(t, end, d);
}
Tween Tweens::LocalMoveZ(engine::Transform* t, float end, float d) {
  return MoveAxis<detail::EPart::LocalPosition, 2>(t, end, d);
}
Tween Tweens::Scale(engine::Transform* t, const engine::Vector3& end, float d) {
  return MoveVector<detail::EPart::Scale>(t, end, d);
}
// One factor for all three axes; it still moves the whole vector, so unequal scales converge on
// the same value.
Tween Tweens::Scale(engine::Transform* t, float end, float d) {
  return MoveVector<detail::EPart::Scale>(t, engine::Vector3(end, end, end), d);
}

namespace {

// V has to fit the axis: Vector2 with -1 for both, float with 0 for x or 1 for y.
template <detail::ERectPart P, int Axis, class V>
Tween MoveRect(engine::RectTransform* r, const V& end, float duration) {
  if (r == nullptr) {
    engine::Debug::LogError("Tweens: no rectangle to change");
    return {};
  }
  return Make<V>(detail::RectValue<P, Axis>{r}, end, duration, static_cast<engine::Object*>(r));
}

}  // namespace

Tween Tweens::AnchorPos(engine::RectTransform* r, const engine::Vector2& end, float d) {
  return MoveRect<detail::ERectPart::AnchoredPosition, -1>(r, end, d);
}
Tween Tweens::AnchorPosX(engine::RectTransform* r, float end, float d) {
  return MoveRect<detail::ERectPart::AnchoredPosition, 0>(r, end, d);
}
Tween Tweens::AnchorPosY(engine::RectTransform* r, float end, float d) {
  return MoveRect<detail::ERectPart::AnchoredPosition, 1>(r, end, d);
}
Tween Tweens::SizeDelta(engine::RectTransform* r, const engine::Vector2& end, float d) {
  return MoveRect<detail::ERectPart::SizeDelta, -1>(r, end, d);
}

// Alpha moves along with the colour; Fade changes alpha alone.
Tween Tweens::Color(engine::Graphic* g, const engine::Color& end, float d) {
  if (g == nullptr) {
    engine::Debug::LogError("Tweens: no graphic to colour");
    return {};
  }
  return Make<engine::Color>(detail::GraphicColor{g}, end, d, g);
}
Tween Tweens::Fade(engine::Graphic* g, float end, float d) {
  if (g == nullptr) {
    engine::Debug::LogError("Tweens: no graphic to fade");
    return {};
  }
  return Make<float>(detail::GraphicAlpha{g}, end, d, g);
}
Tween Tweens::Fade(engine::CanvasGroup* group, float end, float d) {
  if (group == nullptr) {
    engine::Debug::LogError("Tweens: no canvas group to fade");
    return {};
  }
  return Make<float>(detail::GroupAlpha{group}, end, d, group);
}

Tween Tweens::Text(engine::Text* text, std::string end, float d) {
  if (text == nullptr) {
    engine::Debug::LogError("Tweens: no text to type");
    return {};
  }
  TweenManager* m = TweenManager::Current();
  if (m == nullptr) return {};
  // A text tween is not a ValueTween, so it bypasses Make and sets its target by hand in the same
  // way, without watching it, as SubjectLost covers the text.
  auto core = std::make_shared<detail::TextTween>(text, std::move(end));
  core->f.hasTarget = true;
  core->cold().target = static_cast<engine::Object*>(text);
  return m->Add(std::move(core), d);
}

// The getter is called once, at the first step, and the setter at each step after that and at the
// end.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float d) {
  return Make<float>(detail::Functions<float>{std::move(get), std::move(set)}, end, d, nullptr);
}
Tween Tweens::To(std::function<engine::Vector2()> get, std::function<void(engine::Vector2)> set,
                 const engine::Vector2& end, float d) {
  return Make<engine::Vector2>(detail::Functions<engine::Vector2>{std::move(get), std::move(set)}, end, d, nullptr);
}
Tween Tweens::To(std::function<engine::Vector3()> get, std::function<void(engine::Vector3)> set,
                 const engine::Vector3& end, float d) {
  return Make<engine::Vector3>(detail::Functions<engine::Vector3>{std::move(get), std::move(set)}, end, d, nullptr);
}
Tween Tweens::To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, const engine::Color& end,
                 float d) {
  return Make<engine::Color>(detail::Functions<engine::Color>{std::move(get), std::move(set)}, end, d, nullptr);
}

// Starts with no length and grows with each child. It is on the manager's list at once, and an
// empty one completes at its first step, so children have to be added before the next pass.
pkg::Sequence Tweens::Sequence() {
  TweenManager* m = TweenManager::Current();
  if (m == nullptr) return {};
  Tween t = m->Add(std::make_shared<detail::SequenceCore>(), 0.0f);
  return pkg::Sequence(std::weak_ptr<TweenCore>(t.m_Core));
}

namespace {
// Runs fn on the live top-level tweens of a target and returns how many matched. Tweens inside a
// sequence are passed over, as their sequence decides about them.
template <class F>
int ForTarget(engine::Object* target, F&& fn) {
  engine::Engine* e = engine::Engine::Current();
  if (e == nullptr || target == nullptr) return 0;
  const engine::Ref<engine::Object> ref(target);
  // Snapshot the matches: a completion callback may add or kill tweens.
  std::vector<std::shared_ptr<TweenCore>> found;
  for (const auto& t : e->Service<TweenManager>().tweens())
    if (!t->f.killed && !t->f.nested && t->f.hasTarget && t->cold().target == ref) found.push_back(t);
  for (const auto& t : found) fn(*t);
  return static_cast<int>(found.size());
}
}  // namespace

int Tweens::Kill(engine::Object* target, bool complete) {
  return ForTarget(target, [complete](TweenCore& t) {
    if (complete && !t.f.completed) TweenManager::Finish(t);
    t.MarkKilled();
  });
}

// The count includes tweens that were already complete but kept by SetAutoKill(false), though
// nothing is done to those.
int Tweens::Complete(engine::Object* target) {
  return ForTarget(target, [](TweenCore& t) {
    if (!t.f.completed) TweenManager::Finish(t);
  });
}

// Paused tweens count, and so do finished ones that were kept; a sequence counts as one whatever
// it holds. Killed tweens waiting for the sweep are left out.
int Tweens::ActiveCount() {
  engine::Engine* e = engine::Engine::Current();
  if (e == nullptr) return 0;
  int n = 0;
  for (const auto& t : e->Service<TweenManager>().tweens()) n += !t->f.killed && !t->f.nested ? 1 : 0;
  return n;
}

}  // namespace pkg
