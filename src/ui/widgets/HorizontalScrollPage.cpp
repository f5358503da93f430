#include "ui/widgets/HorizontalScrollPage.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/TextAnchor.h"

namespace HuntGame {

void HorizontalScrollPage::Awake() {
  IsUseAni = true;
  Smooting = NormalSmooting;
  Srect = GetComponent<engine::ScrollRect>();
  engine::ScrollRect* scroll = Srect.Get();
  Content = scroll != nullptr ? scroll->content() : nullptr;
  engine::RectTransform* content = Content.Get();
  if (content == nullptr) return;
  auto* group = content->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
  if (group == nullptr) group = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);

  const int children = content->childCount();
  if (children == 0) return;
  ItemList.clear();
  for (int i = 0; i < children; ++i) ItemList.emplace_back(content->GetChild(i)->gameObject()->GetComponent<engine::Image>());
  // Zero or negative PageCount, or more per page than there are children, makes no page.
  const int count = static_cast<int>(ItemList.size());
  const int pages = PageCount > 0 ? count / PageCount : 0;
  PageIndex = static_cast<float>(pages - 1);
  PageValueList.clear();
  if (pages == 1) {
    PageValueList.push_back(0);  // a single page lies at the start (0 / 0 is not a position)
  } else {
    for (int k = 0; k < pages; ++k) PageValueList.push_back(static_cast<float>(k) / PageIndex);
  }
  // Without pages there is nothing to jump to; the view stays where the scroll view puts it.
  if (!PageValueList.empty()) TurningToNoAnima(0);
}

void HorizontalScrollPage::Update() {
  engine::ScrollRect* scroll = Srect.Get();
  if (!IsUseAni) {
    if (scroll != nullptr) scroll->SetHorizontalNormalizedPosition(TargetPos);
    IsUseAni = true;
    EndEvent.Invoke();
    return;
  }
  if (IsDrag) return;
  if (scroll != nullptr) {
    const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * Smooting);
    scroll->SetHorizontalNormalizedPosition(
        engine::Mathf::Lerp(scroll->horizontalNormalizedPosition(), TargetPos, t));
  }
  if (EventFinish) {
    EventFinish = false;
    EndEvent.Invoke();
  }
}

void HorizontalScrollPage::OnBeginDrag(engine::PointerEventData&) {
  RaiseStart();
  IsDrag = true;
  if (engine::ScrollRect* scroll = Srect.Get()) BeginDragPos = scroll->horizontalNormalizedPosition();
}

void HorizontalScrollPage::OnEndDrag(engine::PointerEventData&) {
  EventFinish = true;
  IsDrag = false;
  engine::ScrollRect* scroll = Srect.Get();
  float p = scroll != nullptr ? scroll->horizontalNormalizedPosition() : 0;
  p += p > BeginDragPos ? Sensitivity : -Sensitivity;
  int best = 0;
  for (int i = 1; i < static_cast<int>(PageValueList.size()); ++i)
    if (std::fabs(PageValueList[i] - p) < std::fabs(PageValueList[best] - p)) best = i;
  NowIndex = static_cast<float>(best);
  TargetPos = PageValueAt(NowIndex);
}

void HorizontalScrollPage::BtnLeftGo() {
  RaiseStart();
  TurnClamped(static_cast<int>(NowIndex) - 1);
}

void HorizontalScrollPage::BtnRightGo() {
  RaiseStart();
  TurnClamped(static_cast<int>(NowIndex) + 1);
}

void HorizontalScrollPage::NormalSmootingTurningTo(int num) {
  RaiseStart();
  Smooting = 15;
  TurnClamped(num);
}

// The given smoothing is written and the normal one restored before returning, so the glide runs at the
// normal smoothing; the callers give no rule for how long another one should last.
void HorizontalScrollPage::SetSmootingTurningTo(int num, float speed) {
  RaiseStart();
  Smooting = speed;
  TurnClamped(num);
  Smooting = NormalSmooting;
}

void HorizontalScrollPage::MaxSmootingTurningTo(int num) {
  RaiseStart();
  Smooting = MaxSmooting;
  TurnClamped(num);
  Smooting = NormalSmooting;
}

void HorizontalScrollPage::TurningToNoAnima(int num) {
  RaiseStart();
  IsUseAni = false;
  NowIndex = static_cast<float>(num);
  TargetPos = PageValueAt(NowIndex);
}

void HorizontalScrollPage::RaiseStart() { StartEvent.Invoke(); }

void HorizontalScrollPage::TurnClamped(int num) {
  NowIndex = engine::Mathf::Clamp(static_cast<float>(num), 0.0f, PageIndex);
  TargetPos = PageValueAt(NowIndex);
}

float HorizontalScrollPage::PageValueAt(float index) const {
  const float rounded = std::nearbyint(index);  // ties to even under the default rounding mode
  if (!(rounded >= 0) || rounded >= static_cast<float>(PageValueList.size()))
    throw engine::IndexError("Index was out of range. Must be non-negative and less than the size of the collection.");
  return PageValueList[static_cast<std::size_t>(rounded)];
}

}  // namespace HuntGame
