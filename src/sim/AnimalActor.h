#pragma once
// One animal on a hunting ground: its state and hit points with the blood bar, the money paid for damage, who
// hunts it, its markers and effects, its material looks and fade, and the meat pieces its body turns into.
// The tasks, the hunters and the scripts share it.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/packages/OutlineHighlight.h"
#include "platform/script/Delegate.h"
#include "sim/AssetObjectPool.h"
#include "sim/HuntActor.h"

namespace HuntSim {

class HunterActor;
class HuntTrap;
class HuntDog;

enum class AnimalState : int {
  LookForFood = 0,
  MoveToTrap = 1,
  EscapeCustomer = 2,
  EscapeGunShot = 3,
  HurtAndRun = 4,
  FightBackAndRun = 5,
  Dead = 6,
  Standoff = 7,
  EatBait = 8,
  Initializing = 9,
  Dying = 10,
  EscapeTrapDeath = 11,
};

enum class DeathReason : int {
  NormalShot = 0,
  Tool = 1,
  Dog = 2,
  Vehicle = 3,
  Bunker = 4,
  ToolShoot = 5,
  Helicopter = 6,
  HelicopterNoMarked = 7,
};

class AnimalActor : public HuntActor {
  ENGINE_COMPONENT(AnimalActor, HuntActor)

  using Callback = script::Delegate<void()>;
  using Particle = engine::ParticleSystem;
  using TransformRef = engine::Ref<engine::Transform>;
  using ParticlePool = AssetObjectPool<engine::ParticleSystem>;
  using TransformPool = AssetObjectPool<engine::Transform>;

  AnimalActor() = default;
  AnimalActor(const AnimalActor& other) = default;

  static constexpr const char* kGoldMat = "Assets/_Project_Assets/Materials/Effect/Gold.mat";
  static constexpr const char* kSliverMat = "Assets/_Project_Assets/Materials/Effect/Shaking.mat";

  // What the animal's tree reads every tick comes first, in one cache line: the state, the mark and the ring.
  AnimalState state = AnimalState::LookForFood;
  bool IsMarked = false;
  bool isLoadAlert = false;
  bool isCancelAlert = false;
  TransformRef alert;
  int HuntGroundId = 0;
  int _Id = 0;

  Callback OnCloseLockUI;
  Callback OnAttracted;
  Callback OnStandoff;
  engine::Ref<HunterActor> MarkHunter;
  bool IsHurtOnce = false;
  engine::Ref<HuntTrap> MarkTrap;
  engine::Ref<HuntDog> MarkDog;
  bool IsEscapeRunCooldown = false;
  int _MaxHP = 3;
  int _CurHP = 3;
  bool isHitting = false;
  bool _isInitBlood = false;
  int Uid = 0;
  bool IsEatMeat = false;
  bool IsBornInBox = false;
  HuntSim::DeathReason DeathReason = HuntSim::DeathReason::NormalShot;
  bool WasEscapeRun = false;
  float MoveSpeed = 0;
  engine::Vector3 MovePosition;
  engine::Quaternion Rotation{0, 0, 0, 0};
  float HurtWaitTime = 0;
  float LockUIMaxOffset = 1;
  float LockUIMoveTime = 1;
  std::string killerName;
  std::string fightBackName;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::SkinnedMeshRenderer> skin;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> changeGoldSkins;
  std::shared_ptr<engine::Material> skinMatOld;
  // Empty while nothing is saved.
  std::optional<std::vector<std::shared_ptr<engine::Material>>> changeGoldSkinsMatsOld;
  engine::Ref<pkg::OutlineHighlight> highlightEffect;
  TransformRef lockUIPos;
  TransformRef bloodPos;
  TransformRef shockPos;
  bool isLoadShock = false;
  engine::Ref<Particle> shockParticle;
  engine::Coroutine shockCoroutine;
  float alertRadius = 0;
  int arrowCount = 0;
  TransformRef arrow1;
  TransformRef arrow2;
  engine::Ref<Particle> goldStarParticle;
  bool isGold = false;
  engine::Vector3 lockOriPos;
  engine::Vector3 lockOldPos;
  engine::Vector3 lockTargetPos;
  bool isChangeLockPos = false;
  float lockTimer = 0;
  bool isShowingLockUI = false;
  engine::Vector3 arrowScale{0.7f, 0.7f, 0.7f};

  static inline std::unique_ptr<ParticlePool> bloodPool;
  static inline std::unique_ptr<ParticlePool> goldBloodPool;
  static inline std::unique_ptr<ParticlePool> shockPool;
  static inline std::unique_ptr<ParticlePool> poofPool;
  static inline std::unique_ptr<TransformPool> alertPool;
  static inline std::unique_ptr<TransformPool> arrowPool;
  static inline std::unique_ptr<ParticlePool> angryPool;
  static inline std::unique_ptr<ParticlePool> goldStarPool;
  static inline std::unique_ptr<ParticlePool> sleepPool;

  // Blood-bar operation codes for TSBridge.OperateBloodProgress.
  static constexpr int _ShowBlood = 1;
  static constexpr int _RefreshBlood = 2;
  static constexpr int _CloseBlood = 3;

  int stars = 0;
  int level = 0;
  engine::Vector3 offsetV3{2, 2, 0};
  int formAttackNums = 1;
  engine::Ref<engine::GameObject> shadowObj;
  float fadeOutBegin = std::numeric_limits<float>::max();
  float fadeOutDuration = 1;
  engine::Ref<engine::SkinnedMeshRenderer> fadeMr;
  engine::Vector3 defaultScale;
  engine::Ref<Particle> _sleep;
  engine::Coroutine sleepCoroutine;
  // Empty until ShowMeat or SetAllMeatCollectedAndNotifyDisappeared makes them.
  std::optional<std::vector<engine::Ref<engine::GameObject>>> meatObjs;
  std::optional<std::vector<bool>> meatObjsIsClicked;
  std::optional<std::vector<bool>> meatObjsIsCollected;
  bool loadedMeat = false;
  engine::Vector3 leaveTreePos;
  bool isFlyAnimal = false;
  bool isCollectedMeat = false;
  bool showInfo = false;
  bool noRunBehavior = false;
  static int BaseColor;
  TransformRef eyeL;
  TransformRef eyeR;

  // ---- Actor
  void OnAwake() override;
  void OnUpdate() override;
  void InterruptBehavior() override;
  void OnRemoveFromHuntGround(int huntGroundId) override;
  // Returns the shock mark at once.
  void OnDisable() override;

  // ---- Properties
  int MaxHP() const { return _MaxHP; }
  void SetMaxHP(int v) { _MaxHP = v; }
  int CurHP() const { return _CurHP; }
  void SetCurHP(int v) { _CurHP = v; }
  AnimalState State() const { return state; }
  void SetState(AnimalState v) { state = v; }
  int Id() const { return _Id; }
  // Loads the hit points the first time.
  void SetId(int v);
  bool firstAttack() const { return formAttackNums < 2; }
  engine::Transform* LockUIPos() const { return lockUIPos.Get(); }
  engine::Transform* ScaredUIPos() const { return shockPos.Get(); }
  bool ShowBloodProgress() const { return _MaxHP > 1; }

  // ---- Health and money
  void HP_Setup(int hp);
  // MaxHP <= 0 pays nothing.
  int HP_Decrease(int hp, const std::string& hitInfo);
  void HP_Zero();
  void InitBlood();
  // At the animal, or at meat piece meatSeq when it exists.
  void ShowCoin(float percent, int meatSeq);
  float GetFightValue();

  // ---- Marks
  // Without a hunter the hunter's texts are skipped.
  void Mark(HunterActor* hunter);
  void Attract(HuntTrap* trap);
  void BeingTrack(HuntDog* dog);
  void InnerMark();
  void RemoveHunterMark(HunterActor* hunter);
  void RemoveHunterMark();
  void RemoveAllMark();
  void ResetData() { RemoveAllMark(); }
  void Standoff();

  // ---- Behaviour and lifetime
  void EscapeRunCooldown();
  void NotifyDisappeared();
  void SetLeaveTreePos(const engine::Vector3& pos) { leaveTreePos = pos; }

  // For their callers only.
  void ShowFightSlider(int, float) {}
  void CloseFightSlider() {}
  void HideScared() {}
  void HideSleep() {}
  void RecordMessage(const std::string&) {}
  void LogSpeed(int, float) {}
  void HandleBodyAnim(engine::GameObject* target, float time);

  // ---- Lock marker, highlight, alert range, eyes, light, shadow
  void ShowLockUI();
  void CloseLockUI();
  void ShowHighlight();
  void CloseHighlight();
  void ShowAlertRange(float radius);
  void HideAlertRange();
  // "L" or "R"; a failed search is tried again on the next call.
  engine::Transform* GetEye(const std::string& lr);
  void SetEyeLight(bool active);
  void SetBodyLightOnNight(bool on);
  void ShowShadow(bool show);

  // ---- Particles and arrows
  void ShowBlood();
  void ShowShock();
  // Also stops the pending return, which would push the mark a second time.
  void ForceCloseShock();
  void ShowAngry();
  // An earlier mark still out goes back to its pool at once.
  void ShowSleep();
  void ShowPoofHideBody();
  void ShowArrow();
  void RecycleParticleNow(Particle* particle, ParticlePool* pool);
  void RecyleArrowOnDestroy();

  // ---- Materials and fade
  void ShowMatEffect(const std::string& mat, bool replace, float scaleSize);
  // A replacing hide with nothing saved restores nothing.
  void HideMatEffect(bool replace);
  void ShowSliver(float scaleSize);
  void HideSliver();
  void ShowGold();
  void HideGold();
  void MeatShowEffect(const std::string& mat);
  void MeatHideEffect();
  void FadeOutAfter(float after, float duration);
  void ClearFadeOut();
  void DoFadeOut();

  // ---- Meat
  void ShowMeat(float radiusMin, float radiusMax);
  void HideBody();
  // Without arrays or with an index outside them: logged, nothing done.
  void SetMeatCollectedAndCheckNotifyDisappeared(int meatId);
  void TryNotifyDisappearedIfAllMeatCollected();
  void SetAllMeatCollectedAndNotifyDisappeared();
  void HandleBody();

  // Drops the nine pools.
  static void ResetStatics();

 private:
  static void MakePools();
  static void EnsurePools();
  static float Now();
  // Places obj at the anchor, makes it the anchor's child keeping its world position, then scales it.
  static void AttachTo(engine::Transform* obj, engine::Transform* anchor, const engine::Vector3& scale);
  std::vector<engine::SkinnedMeshRenderer*> LookSkins() const;
  void LockDrift();
  engine::Routine ReturnAfter(float seconds, engine::Ref<Particle> particle, ParticlePool* pool);
  engine::Routine PoofReturn(engine::Ref<Particle> poof);
  engine::Routine ArrowReturn(std::uint64_t serial);
  engine::Routine EscapeCooldownEnd();
  void OnArrow(engine::Transform* arrow);
  void ReturnArrow(engine::Transform* arrow);
  void SpawnMeat(const engine::ObjectTemplate& tpl, int count);

  // Which arrival each slot holds, so a late timed return cannot take back a reused arrow.
  std::uint64_t m_ArrowSerial = 0;
  std::uint64_t m_Arrow1Serial = 0;
  std::uint64_t m_Arrow2Serial = 0;
  // Arrows whose anchor was missing: out of the pool, in no slot.
  std::vector<std::pair<TransformRef, std::uint64_t>> m_LooseArrows;
};

}  // namespace HuntSim
