/*
 * Keeps two static tables, build-area markers and audio areas, that components enter from Awake
 * and other code reads by a key of name, underscore and number. Marker children are looked up by
 * fixed names when first needed and then cached, and the show, hide and animation calls go through
 * those lookups. The level code instead destroys and recreates named children to match stored
 * values.
 */
#include "ui/world/BuildAreaInfo.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace HuntGame {

namespace {

int StartParameter() {
  // Hashed once, at the first call; Register makes that call, so PlayAnimation normally finds the
  // id ready.
  static const int id = engine::Animator::StringToHash("Start");
  return id;
}

engine::Transform* Child(engine::Transform* parent, std::string_view name) {
  if (parent == nullptr) return nullptr;
  // Searches direct children only; the first match in sibling order wins.
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* c = parent->GetChild(i);
    if (c->gameObject()->name == name) return c;
  }
  return nullptr;
}

template <class T, class F>
T* Cached(engine::Ref<T>& slot, F&& find) {
  // A null result leaves the slot empty, so children added later can still be found.
  if (!slot) slot = find();
  return slot.Get();
}

}  // namespace

std::string BuildAreaInfo::GenerateKey(std::string_view areaName, int number) {
  // Area "North" with number 3 gives "North_3"; lookups must use the same form.
  return std::string(areaName) + "_" + std::to_string(number);
}

BuildAreaInfo* BuildAreaInfo::GetAreaInfo(std::string_view areaName, int number) {
  return GetAreaInfo(GenerateKey(areaName, number));
}

BuildAreaInfo* BuildAreaInfo::GetAreaInfo(const std::string& key) {
  auto it = s_Areas.find(key);
  BuildAreaInfo* marker = it != s_Areas.end() ? it->second.Get() : nullptr;
  if (marker == nullptr) engine::Debug::LogError("BuildAreaInfo > GetAreaInfo > can't find info by " + key);
  return marker;
}

void BuildAreaInfo::Add(const std::string& key, BuildAreaInfo* marker) {
  // emplace never overwrites: on a duplicate key the first marker stays and the newcomer is only
  // logged.
  if (!s_Areas.emplace(key, marker).second) engine::Debug::LogError("BuildAreaInfo > Add > " + key + " exist ~");
}

void BuildAreaInfo::Register() {
  StartParameter();
  Add(GenerateKey(area, serial), this);
}

void BuildAreaInfo::OnDestroy() {
  if (!s_Areas.empty()) s_Areas.clear();
}

engine::Transform* BuildAreaInfo::Focus() {
  return Cached(_FocusTrans, [&] { return Child(transform(), "Pos"); });
}

engine::Transform* BuildAreaInfo::UnlockTrans() {
  return Cached(_UnlockTrans, [&] {
    engine::Transform* own = Child(transform(), "Unlock");
    // The marker's own child wins over one shared through its parent. Child accepts a null parent,
    // so a root marker simply gets null.
    return own != nullptr ? own : Child(transform()->parent(), "Unlock");
  });
}

engine::Transform* BuildAreaInfo::TextTrans() {
  return Cached(_TextTrans, [&] {
    engine::Transform* own = Child(transform(), "Text");
    return own != nullptr ? own : Child(transform()->parent(), "Text");
  });
}

engine::Transform* BuildAreaInfo::ArrowTrans() {
  return Cached(_ArrowTrans, [&] { return Child(UnlockTrans(), "Arrow"); });
}

engine::Animator* BuildAreaInfo::UnlockAnimator() {
  return Cached(_UnlockAnimator, [&]() -> engine::Animator* {
    engine::Transform* unlock = UnlockTrans();
    return unlock != nullptr ? unlock->GetComponent<engine::Animator>() : nullptr;
  });
}

void BuildAreaInfo::PlayAnimation(bool play) {
  engine::Animator* animator = UnlockAnimator();
  // Both objects must be active in the hierarchy; otherwise the request is dropped, not remembered
  // for later.
  if (animator == nullptr || !animator->gameObject()->activeInHierarchy() || !gameObject()->activeInHierarchy()) return;
  animator->SetBool(StartParameter(), play);
}

void BuildAreaInfo::ArrowActive(bool active) {
  if (engine::Transform* arrow = ArrowTrans()) arrow->gameObject()->SetActive(active);
}

void BuildAreaInfo::PlusActive(bool active) {
  engine::Transform* unlock = UnlockTrans();
  // Without an Unlock child the text is left as it was too.
  if (unlock == nullptr) return;
  unlock->gameObject()->SetActive(active);
  if (engine::Transform* text = TextTrans()) text->gameObject()->SetActive(active);
}

void BuildAreaInfo::Active(bool active) { gameObject()->SetActive(active); }

// --- UpgradePrefabLevel ---

void UpgradePrefabLevel::AddPoint(const std::string& name, bool on) {
  // The old point goes first, so switching on twice leaves one fresh point at local zero, not two.
  if (engine::Transform* old = Child(transform(), name)) engine::DestroyImmediate(old->gameObject());
  if (!on) return;
  engine::GameObject* point = engine::GameObject::Create(name);
  point->transform()->SetParent(transform(), false);
  point->transform()->SetLocalPosition(engine::Vector3::zero());
}

void UpgradePrefabLevel::UpdateLevelData() {
  engine::Transform* self = transform();
  // Runs backwards because each DestroyImmediate shifts the later siblings down; the indices still
  // to visit stay valid.
  for (int i = self->childCount() - 1; i >= 0; --i) {
    engine::Transform* c = self->GetChild(i);
    if (c->gameObject()->name != "Points") engine::DestroyImmediate(c->gameObject());
  }
  // The bound is inclusive: level 2.5 creates "0", "1" and "2", level 0 creates "0", and a
  // negative level creates none.
  for (int n = 0; static_cast<float>(n) <= _Level; ++n) {
    engine::GameObject* step = engine::GameObject::Create(std::to_string(n));
    step->transform()->SetParent(self, false);
    step->transform()->SetLocalPosition(engine::Vector3::zero());
  }
}

// --- AudioAreaRange ---

void AudioAreaRange::Awake() {
  SetRange();
  areaRanges[Category + "_" + std::to_string(Serial)] = this;
}

AudioAreaRange* AudioAreaRange::GetRange(const std::string& key) {
  auto it = areaRanges.find(key);
  return it != areaRanges.end() ? it->second.Get() : nullptr;
}

void AudioAreaRange::SetRange() {
  Range.clear();
  // A missing corner becomes the zero point, so Range keeps one entry per transform.
  for (const auto& corner : RangeTransforms) Range.push_back(corner ? corner->position() : engine::Vector3::zero());
  // Repeats the first corner to close the outline: A, B, C becomes A, B, C, A. With no corners,
  // Range holds a single zero point.
  Range.push_back(Range.empty() ? engine::Vector3::zero() : Range.front());
}

}  // namespace HuntGame
