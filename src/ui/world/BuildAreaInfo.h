#pragma once
// World-side markers of a hunting-ground scene: build-area markers the scripts find by area and serial,
// the level layout of upgradable objects, and the audio areas' corner polygons.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace engine {
class Animator;
}

namespace HuntGame {

class BuildAreaInfo : public engine::Behaviour {
  ENGINE_COMPONENT(BuildAreaInfo, engine::Behaviour)

  BuildAreaInfo() = default;

  static inline std::unordered_map<std::string, engine::Ref<BuildAreaInfo>> s_Areas;
  static void ResetStatics() { s_Areas.clear(); }

  std::string area;
  int serial = 0;
  float targetSize = 0;

  void Awake() override { Register(); }
  // Any marker's end clears the whole table (the scene is going away with it).
  void OnDestroy() override;

  static std::string GenerateKey(std::string_view area, int serial);
  static BuildAreaInfo* GetAreaInfo(std::string_view area, int serial);
  static BuildAreaInfo* GetAreaInfo(const std::string& key);
  static void Add(const std::string& key, BuildAreaInfo* marker);
  void Register();

  engine::Transform* Focus();
  void PlayAnimation(bool play);
  void ArrowActive(bool active);
  void PlusActive(bool active);
  void Active(bool active);

 private:
  // Direct children by name; a miss is looked up again at the next use.
  engine::Transform* UnlockTrans();
  engine::Transform* TextTrans();
  engine::Transform* ArrowTrans();
  engine::Animator* UnlockAnimator();

  engine::Ref<engine::Transform> _FocusTrans;
  engine::Ref<engine::Transform> _UnlockTrans;
  engine::Ref<engine::Transform> _TextTrans;
  engine::Ref<engine::Transform> _ArrowTrans;
  engine::Ref<engine::Animator> _UnlockAnimator;
};

class UpgradePrefabLevel : public engine::Behaviour {
  ENGINE_COMPONENT(UpgradePrefabLevel, engine::Behaviour)

  UpgradePrefabLevel() = default;

  // Template fields: stored values only; the properties below rebuild the children.
  bool _unlockPersonPoint = true;
  bool _upgradeEffectPoint = true;
  bool _unlockEffectPoint = true;
  bool _areaUnlockPoint = true;
  bool _childUpgradeUnlockPoint = false;
  float _Level = 0;

  bool unlockPersonPoint() const { return _unlockPersonPoint; }
  void SetUnlockPersonPoint(bool v) { AddPoint("personPoint", _unlockPersonPoint = v); }
  bool upgradeEffectPoint() const { return _upgradeEffectPoint; }
  void SetUpgradeEffectPoint(bool v) { AddPoint("upgradeEffect", _upgradeEffectPoint = v); }
  bool unlockEffectPoint() const { return _unlockEffectPoint; }
  void SetUnlockEffectPoint(bool v) { AddPoint("unlockEffect", _unlockEffectPoint = v); }
  bool areaUnlockPoint() const { return _areaUnlockPoint; }
  void SetAreaUnlockPoint(bool v) { AddPoint("areaunlock", _areaUnlockPoint = v); }
  bool childUpgradeUnlockPoint() const { return _childUpgradeUnlockPoint; }
  void SetChildUpgradeUnlockPoint(bool v) { AddPoint("childUnlock", _childUpgradeUnlockPoint = v); }
  float Level() const { return _Level; }
  void SetLevel(float v) {
    _Level = v;
    UpdateLevelData();
  }

  void AddPoint(const std::string& name, bool on);
  void UpdateLevelData();
};

class AudioAreaRange : public engine::Behaviour {
  ENGINE_COMPONENT(AudioAreaRange, engine::Behaviour)

  AudioAreaRange() = default;

  static inline std::unordered_map<std::string, engine::Ref<AudioAreaRange>> areaRanges;
  static void ResetStatics() { areaRanges.clear(); }

  std::string Category;
  int Serial = 0;
  std::vector<engine::Ref<engine::Transform>> RangeTransforms;
  std::vector<engine::Vector3> Range;

  // A reloaded scene's area takes over a taken key.
  void Awake() override;
  // None for an unknown key or an area since destroyed.
  static AudioAreaRange* GetRange(const std::string& key);
  void SetRange();
};

}  // namespace HuntGame
