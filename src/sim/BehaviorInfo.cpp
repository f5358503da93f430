/*
 * Passes a run's result on to the record's callbacks and gives scripts plain-typed entry points to
 * its tags. Each tag helper fixes the template type, so the function called chooses the slot and
 * the value does not: SetTagInt and SetTagFloat with one key write two separate tags. The
 * ammunition and item checks compare a used count with an amount, both kept as int tags on the
 * same board.
 */
#include "sim/BehaviorInfo.h"

#include "sim/HuntTuning.h"

namespace HuntSim {

void BehaviorInfo::OnFinish(const std::string& cr) {
  // A callback may replace the other one while it runs.
  if (FinishCallback sub = SubFinish) sub(cr);
  // TotalFinish is read only after the sub callback has returned, so one that the callback set or
  // cleared is what counts here.
  if (FinishCallback total = TotalFinish) total(cr);
}

void BehaviorInfoHelper::SetTagString(BehaviorInfo& b, const std::string& key, const std::string& val) {
  b.SetTag<std::string>(key, val);
}
void BehaviorInfoHelper::SetTagInt(BehaviorInfo& b, const std::string& key, int val) { b.SetTag<int>(key, val); }
void BehaviorInfoHelper::SetTagBool(BehaviorInfo& b, const std::string& key, bool val) { b.SetTag<bool>(key, val); }
void BehaviorInfoHelper::SetTagFloat(BehaviorInfo& b, const std::string& key, float val) { b.SetTag<float>(key, val); }
void BehaviorInfoHelper::SetTagGameObject(BehaviorInfo& b, const std::string& key, engine::GameObject* val) {
  b.SetTag<engine::Ref<engine::GameObject>>(key, engine::Ref<engine::GameObject>(val));
}
void BehaviorInfoHelper::SetTagAction(BehaviorInfo& b, const std::string& key, const TagAction& val) {
  b.SetTag<TagAction>(key, val);
}
void BehaviorInfoHelper::SetTagVector3(BehaviorInfo& b, const std::string& key, const engine::Vector3& val) {
  b.SetTag<engine::Vector3>(key, val);
}
void BehaviorInfoHelper::SetTagArrInt(BehaviorInfo& b, const std::vector<std::string>& keys,
                                      const std::vector<int>& vals) {
  SetTagArr<int>(b, keys, vals);
}
void BehaviorInfoHelper::SetTagArrFloat(BehaviorInfo& b, const std::vector<std::string>& keys,
                                        const std::vector<float>& vals) {
  SetTagArr<float>(b, keys, vals);
}
void BehaviorInfoHelper::SetTagArrString(BehaviorInfo& b, const std::vector<std::string>& keys,
                                         const std::vector<std::string>& vals) {
  SetTagArr<std::string>(b, keys, vals);
}
std::string BehaviorInfoHelper::GetTagString(BehaviorInfo& b, const std::string& key, const std::string& defVal) {
  return b.GetTag<std::string>(key, defVal);
}
int BehaviorInfoHelper::GetTagInt(BehaviorInfo& b, const std::string& key, int defVal) {
  return b.GetTag<int>(key, defVal);
}
engine::GameObject* BehaviorInfoHelper::GetTagGameObject(BehaviorInfo& b, const std::string& key,
                                                         engine::GameObject* defVal) {
  return b.GetTag<engine::Ref<engine::GameObject>>(key, engine::Ref<engine::GameObject>(defVal)).Get();
}
void BehaviorInfoHelper::CallTagAction(BehaviorInfo& b, const std::string& key) {
  // GetTag returns a copy, so the action may replace its own tag while it runs. Asking for an
  // absent key leaves an unset action under it.
  if (TagAction action = b.GetTag<TagAction>(key, TagAction())) action();
}

bool CustomerBehaviorInfoHelper::HaveWeaponBullet(BehaviorInfo& bInfo) {
  // With neither tag set the test is 0 < -1, which is false, and the global setting decides.
  // Amount 6 with 5 used gives true at once.
  const int amount = bInfo.GetTag<int>("WeaponBulletAmount", -1);
  const int used = bInfo.GetTag<int>("WeaponBulletUsed", 0);
  if (used < amount) return true;
  return HuntTuning::_UnlimitedBullet;
}

bool CustomerBehaviorInfoHelper::HaveItem(BehaviorInfo& bInfo, const std::string& ItemType) {
  // For "Bullet" the keys are "ItemBulletAmount" and "ItemBulletUsed". Unlike the weapon check, no
  // setting can override an exhausted count.
  const int amount = bInfo.GetTag<int>("Item" + ItemType + "Amount", -1);
  const int used = bInfo.GetTag<int>("Item" + ItemType + "Used", 0);
  return used < amount;
}

bool CustomerBehaviorInfoHelper::HaveWeaponBulletOrItemBullet(BehaviorInfo& bInfo) {
  return HaveWeaponBullet(bInfo) || HaveItem(bInfo, "Bullet");
}

}  // namespace HuntSim
