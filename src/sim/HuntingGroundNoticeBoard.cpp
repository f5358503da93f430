/*
 * Shows customer and animal counts as text and bars, and keeps a static map from serial to board.
 * Awake enters the board and OnDestroy takes it out, so serial must be set before Awake and stay
 * the same until the end. The setters look up their widgets by child path and skip those that are
 * absent, so an incomplete board still shows the rest.
 */
#include "sim/HuntingGroundNoticeBoard.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"

namespace HuntSim {
namespace {

// Avoids dividing by zero: 3 of 12 gives 0.25, and a max of 0 gives 0.
float Fill(int cur, int max) { return max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f; }

}  // namespace

engine::GameObject* HuntingGroundNoticeBoard::Child(const std::string& path) {
  engine::Transform* t = transform()->Find(path);
  // insert reports true only for a path not yet in the set, which keeps a setter called often from
  // flooding the log.
  if (t == nullptr && m_Warned.insert(path).second)
    engine::Debug::LogWarning("HuntingGroundNoticeBoard: no " + path + " on " + gameObject()->name);
  return t != nullptr ? t->gameObject() : nullptr;
}

// A miss leaves the cache empty, so the next call searches again and finds a child added later.
template <class T>
T* HuntingGroundNoticeBoard::Widget(engine::Ref<T>& cache, const std::string& path) {
  if (T* found = cache.Get()) return found;
  engine::GameObject* go = Child(path);
  cache = go != nullptr ? go->GetComponent<T>() : nullptr;
  return cache.Get();
}

engine::Text* HuntingGroundNoticeBoard::CustomerText() {
  return Widget(_CustomerText, "HunterProgressCanvas/CustomerText");
}
engine::Text* HuntingGroundNoticeBoard::AnimalText() { return Widget(_AnimalText, "AnimalProgressCanvas/AnimalText"); }
engine::Image* HuntingGroundNoticeBoard::HunterProgressFillImage() {
  return Widget(_HunterProgressFillImage, "HunterProgressCanvas/BG/Fill");
}
engine::Image* HuntingGroundNoticeBoard::AnimalProgressFillImage() {
  return Widget(_AnimalProgressFillImage, "AnimalProgressCanvas/BG/Fill");
}
engine::GameObject* HuntingGroundNoticeBoard::AnimalWarning() {
  if (engine::GameObject* found = _AnimalWarning.Get()) return found;
  _AnimalWarning = Child("AnimalWarning");
  return _AnimalWarning.Get();
}

HuntingGroundNoticeBoard* HuntingGroundNoticeBoard::GetHuntingGroundNoticeBoard(int serial) {
  const auto it = sNoticeBoardDict.find(serial);
  return it != sNoticeBoardDict.end() ? it->second.Get() : nullptr;
}

void HuntingGroundNoticeBoard::SetCustomer(int cur, int max) {
  if (engine::Text* text = CustomerText()) text->SetText(std::to_string(cur));
  if (engine::Image* fill = HunterProgressFillImage()) fill->SetFillAmount(Fill(cur, max));
}

void HuntingGroundNoticeBoard::SetAnimal(int cur, int max) {
  if (engine::Text* text = AnimalText()) text->SetText(std::to_string(cur));
  if (engine::Image* fill = AnimalProgressFillImage()) {
    fill->SetFillAmount(Fill(cur, max));
    // Full means exactly max: 12 of 12 turns on the warning color and the warning object together.
    fill->SetColor(cur == max ? warningColor : normalColor);
  }
  if (engine::GameObject* warning = AnimalWarning()) warning->SetActive(cur == max);
}

void HuntingGroundNoticeBoard::Awake() {
  // try_emplace leaves an existing entry alone, so the first board with a serial keeps it.
  m_Registered = sNoticeBoardDict.try_emplace(serial, this).second;
}

void HuntingGroundNoticeBoard::OnDestroy() {
  // Without this test, destroying a duplicate would erase the entry of the board that owns the
  // serial.
  if (m_Registered) sNoticeBoardDict.erase(serial);
  m_Registered = false;
}

}  // namespace HuntSim
