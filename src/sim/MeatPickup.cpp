/*
 * Collects a piece of meat at most once, whether tapped or taken by the clock, since both ways end
 * in MeatObjClicked. The animal's flag list, indexed by seq, decides whether the piece still
 * counts. After that the coins are shown, the animal is told, the piece is hidden and the click
 * counters go up.
 */
#include "sim/MeatPickup.h"

#include "bridge/TSBridge.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "sim/AnimalActor.h"
#include "util/RayManager.h"

namespace HuntSim {

using HuntGame::TSBridge;

void MeatPickup::Start() {
  HuntGame::RayManager* rays = HuntGame::RayManager::Instance.Get();
  if (rays == nullptr || rays->Has("MeatObj", "MeatClick")) return;
  rays->Register("MeatObj", "MeatClick", &MeatPickup::MeatObjClicked);
  isReg = true;
}

void MeatPickup::Update() {
  // The time starts at the largest float, so nothing is collected by the clock until someone sets
  // it.
  if (autoClickedMeat || static_cast<float>(engine::Time::time()) < autoClickMeatTime) return;
  autoClickedMeat = true;
  MeatObjClicked(transform());
}

void MeatPickup::MeatObjClicked(engine::Transform* t) {
  MeatPickup* piece = t != nullptr ? t->GetComponent<MeatPickup>() : nullptr;
  AnimalActor* animal = piece != nullptr ? piece->animal.Get() : nullptr;
  if (animal == nullptr || !animal->meatObjsIsClicked) return;
  auto& clicked = *animal->meatObjsIsClicked;
  // Checked before the cast, because a negative seq would turn into a huge index.
  if (piece->seq < 0 || piece->seq >= static_cast<int>(clicked.size())) return;
  if (clicked[static_cast<std::size_t>(piece->seq)]) return;
  // Marked before the calls below, so a click arriving during them pays nothing more.
  clicked[static_cast<std::size_t>(piece->seq)] = true;

  const engine::Ref<MeatPickup> self(piece);
  const int seq = piece->seq;
  const float rate = TSBridge::CollectBodyMoneyRate(animal->Id());
  // A rate of 10 over 4 pieces gives 2.5 each; the cast keeps the fraction.
  const float share = rate / static_cast<float>(TSBridge::MeatCount(animal->Id(), animal->stars));
  animal->ShowCoin(share, seq);
  animal->SetMeatCollectedAndCheckNotifyDisappeared(seq);

  // The notice may have let the scripts remove the animal and its pieces.
  if (MeatPickup* p = self.Get()) {
    p->gameObject()->SetActive(false);
    if (p->par != nullptr) engine::Instantiate(*p->par, nullptr, p->transform()->position(), engine::Quaternion::identity());
    p->gameObject()->name = "MeatObjClicked";
  }
  TSBridge::clickedMeatCount += 1;
  TSBridge::SetClickedMeatCount(TSBridge::GetClickedMeatCount(0) + 1);
}

}  // namespace HuntSim
