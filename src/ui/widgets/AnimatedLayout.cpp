/*
 * Moves and animates UI elements. The layout group lets children it already knows glide to their
 * new row and puts new ones there directly. The VContent and VElement pair stacks elements
 * recursively: a parent initialises each active child with its offset, the child lays out its own
 * children first, and the summed heights travel back up to size the parent. The remaining classes
 * are independent effects: light tweens, a scale pop-up, tablet insets and a scrolling texture.
 */
#include "ui/widgets/AnimatedLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "ui/screen/UIAdapter.h"
#include "ui/widgets/SmallUtilities.h"

namespace HuntGame {

using engine::RectTransform;
using engine::Vector2;

namespace {
void AnchorTopLeft(RectTransform* rect) {
  if (rect->anchorMin() != Vector2(0.0f, 1.0f)) rect->SetAnchorMin(Vector2(0.0f, 1.0f));
  if (rect->anchorMax() != Vector2(0.0f, 1.0f)) rect->SetAnchorMax(Vector2(0.0f, 1.0f));
}
}  // namespace

void AnimationVerticalLayoutGroup::SetLayoutVertical() {
  VerticalLayoutGroup::SetLayoutVertical();
  // Rebuilt after the base pass, so children new in that pass were still unknown while being
  // placed, and children that have left are forgotten.
  m_ExistChildSet.clear();
  for (engine::Transform* t : transform()->children()) m_ExistChildSet.insert(t->GetInstanceID());
}

void AnimationVerticalLayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) {
  if (axis != 1 || rect == nullptr) {
    VerticalLayoutGroup::SetChildAlongAxis(rect, axis, pos, scaleFactor);
    return;
  }
  AnchorTopLeft(rect);
  const float size = rect->sizeDelta().y;
  // Converts a distance from the top edge into a pivot position, with y pointing up: pos 100, size
  // 40, pivot 0.5 and scale 1 give -100 - 20 = -120.
  PlaceVertically(rect, -pos - size * (1.0f - rect->pivot().y) * scaleFactor);
}

void AnimationVerticalLayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size,
                                                     float scaleFactor) {
  if (axis != 1 || rect == nullptr) {
    VerticalLayoutGroup::SetChildAlongAxis(rect, axis, pos, size, scaleFactor);
    return;
  }
  AnchorTopLeft(rect);
  Vector2 sd = rect->sizeDelta();
  // The size changes at once; only the position can glide.
  if (sd.y != size) {
    sd.y = size;
    rect->SetSizeDelta(sd);
  }
  PlaceVertically(rect, -pos - size * (1.0f - rect->pivot().y) * scaleFactor);
}

void AnimationVerticalLayoutGroup::PlaceVertically(RectTransform* rect, float anchoredY) {
  // The target keeps the current x, so this step moves the child only vertically.
  const Vector2 target(rect->anchoredPosition().x, anchoredY);
  if (m_ExistChildSet.count(rect->GetInstanceID()) != 0) {
    // A glide already under way is left running; the newer one overrides it frame by frame.
    pkg::Tweens::AnchorPos(rect, target, m_Duration).SetEase(m_Ease).SetUpdate(!m_ScaledTime);
    return;
  }
  // A child seen for the first time jumps to its row, instead of gliding in from wherever it was
  // created.
  if (rect->anchoredPosition() != target) rect->SetAnchoredPosition(target);
  m_ExistChildSet.insert(rect->GetInstanceID());
}

float VElement::LayOutChildren(engine::Transform* parent, std::vector<engine::Ref<VElement>>& out) {
  out.clear();
  float y = 0;
  const auto& children = parent->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    engine::Transform* child = children[i];
    // Inactive children take up no room: heights of 50 and 30 with an inactive child between them
    // give offsets 0 and 50 and a total of 80. The index passed on still counts skipped children.
    if (!child->gameObject()->activeSelf()) continue;
    VElement* element = child->gameObject()->GetComponent<VElement>();
    if (element == nullptr) continue;
    element->Init(y, static_cast<int>(i));
    out.emplace_back(element);
    // Read after Init, because Init may recompute the child's Height from its own children.
    y += element->GetTotalHeight();
  }
  return y;
}

void VContent::RefreshContent() {
  const float height = VElement::LayOutChildren(transform(), _childs);
  RectTransform* rt = RectTransform::Of(transform());
  if (rt == nullptr) return;
  Vector2 sd = rt->sizeDelta();
  if (sd.y != height) {
    sd.y = height;
    rt->SetSizeDelta(sd);
  }
}

void VElement::Awake() {
  // Start values outside the normal range: any height from 0 up exceeds -1 and any position from 0
  // down lies below 1, so the first Init places the element without animation.
  sizeT.target = Vector2(-1, -1);
  posT.target = Vector2(1, 1);
}

void VElement::Init(float y, int /*index*/) {
  _y = y;
  RectTransform* rt = RectTransform::Of(transform());
  if (rt == nullptr) return;
  const Vector2 topCentre(0.5f, 1.0f);
  if (rt->pivot() != topCentre) rt->SetPivot(topCentre);
  if (rt->anchorMin() != topCentre) rt->SetAnchorMin(topCentre);
  if (rt->anchorMax() != topCentre) rt->SetAnchorMax(topCentre);

  // Children come before the element's own height, which may be their sum.
  LayOutChildren(transform(), _childs);

  if (ChildsControlHeight) {
    // A limit of 0 means no limit. With 5 children a limit of 3 sums the first three, and a limit
    // of 8 sums all five; children beyond the limit are still laid out.
    const std::size_t n = MaxShowChildSize != 0 && static_cast<std::size_t>(std::max(MaxShowChildSize, 0)) < _childs.size()
                              ? static_cast<std::size_t>(std::max(MaxShowChildSize, 0))
                              : _childs.size();
    float h = 0;
    for (std::size_t i = 0; i < n; ++i) h += _childs[i]->GetTotalHeight();
    Height = h;
  }

  const float w = rt->sizeDelta().x;
  const Vector2 size(w, Height);
  const Vector2 d = size - sizeT.target;
  if (d.x * d.x + d.y * d.y > 1e-10f) {
    // Shrinking is animated, growing is immediate: 300 to 200 glides, 200 to 300 is written at
    // once. The comparison uses the last target, not the live size, so a refresh during the glide
    // does not restart it.
    if (Height < sizeT.target.y) {
      sizeT.tweener.Kill();
      sizeT.tweener = pkg::Tweens::SizeDelta(rt, size, kAnimDuration).SetEase(pkg::Ease::Linear).SetUpdate(true);
    } else if (Height != sizeT.target.y) {
      rt->SetSizeDelta(size);
    }
    sizeT.target = size;
  }

  const float wantedY = -(_y + PaddingTop);
  if (wantedY != posT.target.y) {
    const float x = rt->anchoredPosition().x;
    // Moving up glides and moving down jumps: from -160 to -110 is a move up. Duration and easing
    // equal those of the shrinking above, so elements below a collapsing one follow its edge.
    if (posT.target.y < wantedY) {
      posT.tweener.Kill();
      posT.tweener = pkg::Tweens::AnchorPosY(rt, wantedY, kAnimDuration).SetEase(pkg::Ease::Linear).SetUpdate(true);
    } else {
      rt->SetAnchoredPosition(Vector2(x, wantedY));
    }
    posT.target = Vector2(x, wantedY);
  }

  if (ControlInView && content) {
    // How far the content must be scrolled for the element's bottom edge to show: Height 200 at y
    // -300 in a view of 400 gives 200 + 300 - 400 = 100. The content is only ever raised to that
    // value, not lowered.
    const float bottom = Height - rt->anchoredPosition().y - viewHeight;
    Vector2 p = content->anchoredPosition();
    if (p.y < bottom) {
      p.y = bottom;
      content->SetAnchoredPosition(p);
    }
  }
}

// Only stores the view; the scrolling itself happens in the next Init.
void VElement::StartControlInView(float height, RectTransform* scrolled) {
  viewHeight = height;
  content = scrolled;
  ControlInView = true;
}

// Without a CanvasGroup nothing fades and the callback is not called.
void VElement::Fade(float endValue, float duration, script::Delegate<void()> callback) {
  auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) return;
  pkg::Tweens::Fade(group, endValue, duration)
      .SetEase(pkg::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([cb = std::move(callback)] {
        if (cb) cb();
      });
}

pkg::Tween LightTweenExtension::DOColor(engine::Light* light, const engine::Color& endValue, float duration) {
  if (light == nullptr) throw engine::NullReferenceError("light is null");
  // The tween can outlive the light, so both lambdas hold a checked reference: once the light is
  // gone, reads give a default and writes do nothing.
  engine::Ref<engine::Light> ref(light);
  return pkg::Tweens::To([ref] { return ref ? ref->color : engine::Color(); },
                         [ref](engine::Color c) {
                           if (ref) ref->color = c;
                         },
                         endValue, duration)
      .SetTarget(light);
}

pkg::Tween LightTweenExtension::DOIntensity(engine::Light* light, float endValue, float duration) {
  if (light == nullptr) throw engine::NullReferenceError("light is null");
  engine::Ref<engine::Light> ref(light);
  return pkg::Tweens::To([ref] { return ref ? ref->intensity : 0.0f; },
                         [ref](float v) {
                           if (ref) ref->intensity = v;
                         },
                         endValue, duration)
      .SetTarget(light);
}

void RUFLevelUpVFX::Start() {
  _Img = gameObject()->GetComponent<engine::Image>();
  engine::Transform* t = transform();
  t->SetLocalScale(engine::Vector3::zero());
  pkg::Sequence seq = pkg::Tweens::Sequence();
  seq.Append(pkg::Tweens::Scale(t, endScale, forwardDuration).SetEase(forwardEase))
      .AppendInterval(stayDuration)
      .Append(pkg::Tweens::Scale(t, 0.0f, backwardDuration).SetEase(backwardEase));
  // Without auto-kill the finished sequence survives and Play can restart it; OnDestroy has to end
  // it for that reason. Pausing it keeps the object at scale zero until the first Play.
  seq.SetAutoKill(false).SetTarget(this);
  seq.Pause();
  _Seq = seq;
}

void RUFLevelUpVFX::OnDestroy() { _Seq.Kill(); }

void RUFLevelUpVFX::Play() { _Seq.Restart(true); }

// Jumps to the end of the sequence, where the scale is 0, so the effect disappears at once.
void RUFLevelUpVFX::Stop() { _Seq.Complete(); }

void RUFLeftRightLayout::Start() {
  // Instance is set at the end of the scaler component's Start, so that must have run before this
  // one; otherwise the template's margins stay.
  CanvasScalerAutoMatch* match = CanvasScalerAutoMatch::Instance.Get();
  if (match == nullptr || !match->isIPad()) return;
  RectTransform* rt = RectTransform::Of(transform());
  if (rt == nullptr) return;
  RectTransformExtensions::SetLeft(rt, leftRightForIpad.x);
  RectTransformExtensions::SetRight(rt, leftRightForIpad.y);
}

void UVOffset::Start() {
  // An image assigned beforehand is kept.
  if (!tex) tex = gameObject()->GetComponent<engine::Image>();
}

void UVOffset::Update() {
  if (!tex) return;
  const std::shared_ptr<engine::Material>& material = tex->material();
  if (!material) return;
  const float s = engine::Time::timeScale();
  // Paused game time: the texture stands where it was instead of taking an infinite offset.
  if (s == 0.0f) return;
  const float t = static_cast<float>(engine::Time::time());
  // Worked out from the total time, not accumulated: time 10, scale 2 and speed 0.1 give an offset
  // of 0.5.
  material->SetMainTextureOffset(Vector2(USpeed * t / s, VSpeed * t / s));
}

}  // namespace HuntGame
