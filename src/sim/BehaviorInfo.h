#pragma once
// The record that follows one actor through a hunting ground, with its typed tag blackboard, and the static
// helpers the scripts use on it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/script/Delegate.h"
#include "sim/BehaviorRef.h"
#include "sim/HuntGroundTypes.h"

namespace HuntSim {

class HuntActor;

using FinishCallback = script::Delegate<void(std::string)>;
using TagAction = script::Delegate<void()>;

// Seven type slots, each a map from tag name (ordinal order) to value; a slot exists once first used and
// nothing is ever removed. A tag is the pair (slot, name): an int tag and a float tag of one name are two.
class TagBoard {
 public:
  template <class T>
  using Map = std::map<std::string, T, std::less<>>;

  std::optional<Map<bool>> boolTags;
  std::optional<Map<int>> intTags;
  std::optional<Map<float>> floatTags;
  std::optional<Map<engine::Vector3>> vectorTags;
  std::optional<Map<std::string>> stringTags;
  std::optional<Map<engine::Ref<engine::GameObject>>> objectTags;
  std::optional<Map<TagAction>> actionTags;

  template <class T>
  std::optional<Map<T>>& Slot() {
    if constexpr (std::is_same_v<T, bool>) {
      return boolTags;
    } else if constexpr (std::is_same_v<T, int>) {
      return intTags;
    } else if constexpr (std::is_same_v<T, float>) {
      return floatTags;
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
      return vectorTags;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return stringTags;
    } else if constexpr (std::is_same_v<T, engine::Ref<engine::GameObject>>) {
      return objectTags;
    } else {
      static_assert(std::is_same_v<T, TagAction>, "no tag slot for this type");
      return actionTags;
    }
  }
  // The scripts' names of the slots: "bool", "int", "float", "vector3", "string", "object", "action".
  template <class T>
  static constexpr const char* SlotName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, engine::Vector3>) return "vector3";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, engine::Ref<engine::GameObject>>) return "object";
    else return "action";
  }
};

class BehaviorInfo {
 public:
  BehaviorInfo() = default;
  BehaviorInfo(const BehaviorInfo&) = delete;
  BehaviorInfo& operator=(const BehaviorInfo&) = delete;

  engine::Ref<HuntActor> player;
  std::string actorType;
  std::string behaviorTypePreparing;
  std::string behaviorTypeActing;
  BehaviorRef behaviorPreparing;
  BehaviorRef behaviorActing;
  int HuntGroundId = 0;
  int AttributeId = 0;
  int UID = 0;
  std::string ExtraDisc;
  std::string CompletedResult;
  FinishCallback TotalFinish;
  FinishCallback SubFinish;
  bool isFree = true;
  std::unique_ptr<TagBoard> tags;
  int WeaponId = 0;
  HuntSim::EHGType EHGType = HuntSim::EHGType::Customers;
  HuntSim::EHuntType EHuntType = static_cast<HuntSim::EHuntType>(0);

  // SubFinish (cr), then TotalFinish (cr), each when set.
  void OnFinish(const std::string& cr);

  // Creates the tag with `def` when absent; an existing value is left alone.
  template <class T>
  void ChkTag(std::string_view key, T def) {
    if (!tags) tags = std::make_unique<TagBoard>();
    auto& slot = tags->Slot<T>();
    if (!slot) slot.emplace();
    if (slot->find(key) == slot->end()) slot->emplace(std::string(key), std::move(def));
  }
  // Stores `def` when absent, so the first reader fixes the value later readers see.
  template <class T>
  T GetTag(std::string_view key, T def) {
    ChkTag<T>(key, def);
    return tags->Slot<T>()->find(key)->second;
  }
  template <class T>
  void SetTag(std::string_view key, T value) {
    ChkTag<T>(key, value);
    tags->Slot<T>()->find(key)->second = std::move(value);
  }
  std::string GetTag(std::string_view key, const char* def) { return GetTag<std::string>(key, std::string(def)); }
  void SetTag(std::string_view key, const char* value) { SetTag<std::string>(key, std::string(value)); }
};

// The scripts' access to tags.
class BehaviorInfoHelper {
 public:
  static void SetTagString(BehaviorInfo& b, const std::string& key, const std::string& val);
  static void SetTagInt(BehaviorInfo& b, const std::string& key, int val);
  static void SetTagBool(BehaviorInfo& b, const std::string& key, bool val);
  static void SetTagFloat(BehaviorInfo& b, const std::string& key, float val);
  static void SetTagGameObject(BehaviorInfo& b, const std::string& key, engine::GameObject* val);
  static void SetTagAction(BehaviorInfo& b, const std::string& key, const TagAction& val);
  static void SetTagVector3(BehaviorInfo& b, const std::string& key, const engine::Vector3& val);
  // keys[i] gets vals[i]; with fewer vals than keys the paired prefix is written, then std::out_of_range.
  template <class T>
  static void SetTagArr(BehaviorInfo& b, const std::vector<std::string>& keys, const std::vector<T>& vals) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i >= vals.size())
        throw std::out_of_range("SetTagArr: " + std::to_string(keys.size()) + " keys but " +
                                std::to_string(vals.size()) + " values");
      b.SetTag<T>(keys[i], vals[i]);
    }
  }
  static void SetTagArrInt(BehaviorInfo& b, const std::vector<std::string>& keys, const std::vector<int>& vals);
  static void SetTagArrFloat(BehaviorInfo& b, const std::vector<std::string>& keys, const std::vector<float>& vals);
  static void SetTagArrString(BehaviorInfo& b, const std::vector<std::string>& keys,
                              const std::vector<std::string>& vals);
  static std::string GetTagString(BehaviorInfo& b, const std::string& key, const std::string& defVal);
  static int GetTagInt(BehaviorInfo& b, const std::string& key, int defVal);
  static engine::GameObject* GetTagGameObject(BehaviorInfo& b, const std::string& key, engine::GameObject* defVal);
  // Reads the action tag with an absent default and calls it when set.
  static void CallTagAction(BehaviorInfo& b, const std::string& key);
};

class CustomerBehaviorInfoHelper {
 public:
  // "WeaponBulletUsed" (0) below "WeaponBulletAmount" (-1), else the unlimited-bullets setting.
  static bool HaveWeaponBullet(BehaviorInfo& bInfo);
  // "Item" + type + "Used" (0) below "Item" + type + "Amount" (-1).
  static bool HaveItem(BehaviorInfo& bInfo, const std::string& ItemType);
  static bool HaveWeaponBulletOrItemBullet(BehaviorInfo& bInfo);
};

}  // namespace HuntSim
