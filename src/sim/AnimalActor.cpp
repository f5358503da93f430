/*
 * Runs one animal's health, marks, visual effects, materials and meat, and reports money and
 * disappearance to the scripts through TSBridge. Effects are borrowed from static pools shared
 * between animals, and go back by timed coroutines or early when the body is hidden. Pool and
 * asset callbacks hold a Ref to the animal, because it may be gone when they run. SetId loads the
 * health, OnUpdate drives the fade and the lock marker, and collecting the last meat piece leads
 * to NotifyDisappeared, which clears Uid; whatever needs Uid has to come before that.
 */
#include "sim/AnimalActor.h"

#include <algorithm>
#include <cmath>

#include "bridge/TSBridge.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Shader.h"
#include "platform/packages/Tween.h"
#include "sim/HuntDog.h"
#include "sim/HuntTrap.h"
#include "sim/HunterActor.h"
#include "sim/MeatBlocker.h"
#include "sim/MeatPickup.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"
#include "util/SceneObjectExtension.h"

namespace HuntSim {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using HuntGame::ResourceLoader;
using HuntGame::TSBridge;

int AnimalActor::BaseColor = engine::Shader::PropertyToID("_BaseColor");

namespace {

std::string NameOf(const engine::Component* c) {
  return c != nullptr && c->gameObject() != nullptr ? c->gameObject()->name : std::string("null");
}

void Detach(Transform* t) {
  if (t != nullptr) t->SetParent(nullptr, true);
}

// Material loads hand back the asset; a wrong type reads as none.
std::shared_ptr<engine::Material> AsMaterial(const std::shared_ptr<engine::Asset>& asset) {
  return std::dynamic_pointer_cast<engine::Material>(asset);
}

}  // namespace

float AnimalActor::Now() { return static_cast<float>(engine::Time::time()); }

// The object is moved to the anchor first and parented after. The scale is set last, so the given
// value stands as the scale relative to the anchor. Without an anchor the object keeps its place
// and parent and just takes the scale.
void AnimalActor::AttachTo(Transform* obj, Transform* anchor, const Vector3& scale) {
  if (anchor != nullptr) {
    obj->SetPosition(anchor->position());
    obj->SetParent(anchor, true);
  }
  obj->SetLocalScale(scale);
}

// The null tests in OnAwake and EnsurePools look at bloodPool alone, so it stands for the whole
// set: a new pool has to be made here and dropped in ResetStatics together with the others.
void AnimalActor::MakePools() {
  const std::string particle = "Assets/_Project_Assets/Particle/";
  bloodPool = std::make_unique<ParticlePool>(particle + "Blood.prefab");
  goldBloodPool = std::make_unique<ParticlePool>(particle + "GlodBlood.prefab");
  shockPool = std::make_unique<ParticlePool>(particle + "tanhao.prefab");
  poofPool = std::make_unique<ParticlePool>(particle + "Poof.prefab");
  alertPool = std::make_unique<TransformPool>("Assets/_Project_Assets/Prefabs/prefabs/Alert range.prefab");
  arrowPool = std::make_unique<TransformPool>("Assets/_Project_Assets/Prefabs/Effect/WeaponEffect/Arrow.prefab");
  angryPool = std::make_unique<ParticlePool>(particle + "Angry.prefab");
  goldStarPool = std::make_unique<ParticlePool>(particle + "GlodStar.prefab");
  sleepPool = std::make_unique<ParticlePool>(particle + "ZZZ.prefab");
}

void AnimalActor::EnsurePools() {
  // A display-only animal made before any other still gets its effects.
  if (bloodPool == nullptr) MakePools();
}

void AnimalActor::ResetStatics() {
  bloodPool.reset();
  goldBloodPool.reset();
  shockPool.reset();
  poofPool.reset();
  alertPool.reset();
  arrowPool.reset();
  angryPool.reset();
  goldStarPool.reset();
  sleepPool.reset();
}

// ---- Actor

void AnimalActor::OnAwake() {
  HuntActor::OnAwake();
  // With noRunBehavior set, the skins, anchors and agent below are not looked up, so the effect
  // methods have to cope with empty refs and call EnsurePools themselves.
  if (noRunBehavior) return;
  defaultScale = transform()->localScale();
  IsHurtOnce = false;
  state = AnimalState::Initializing;
  _isInitBlood = false;
  skin = gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  changeGoldSkins.clear();
  // The list holds the skinned meshes found below the animal, while skin holds a single one.
  // LookSkins prefers the list and falls back on skin when the list is empty.
  for (auto* s : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) changeGoldSkins.emplace_back(s);
  highlightEffect = gameObject()->GetComponentInChildren<pkg::OutlineHighlight>();
  lockUIPos = transform()->Find("Point");
  bloodPos = transform()->Find("BloodPoint");
  shockPos = transform()->Find("ShcokPoint");
  if (Transform* shadow = transform()->Find("Shadowround")) {
    shadowObj = shadow->gameObject();
  } else {
    engine::Debug::LogWarning("动物没有阴影, 名字=" + gameObject()->name);
  }
  // The marker's rest position. LockDrift adds its random offset to this value and not to the
  // current position, so the marker stays near its place instead of wandering off.
  if (Transform* lock = lockUIPos.Get()) lockOriPos = lock->localPosition();
  arrowScale = Vector3(0.7f, 0.7f, 0.7f);
  agent = gameObject()->GetComponent<engine::NavMeshAgent>();
  if (bloodPool == nullptr) MakePools();
}

void AnimalActor::OnUpdate() {
  HuntActor::OnUpdate();
  if (noRunBehavior) return;
  // Once the begin time has passed this runs on every update, also after the fade is complete,
  // until ClearFadeOut puts the begin time out of reach.
  if (Now() >= fadeOutBegin) DoFadeOut();
  LockDrift();
}

// Alternates between two steps while the lock marker shows: one update picks a random goal and
// saves the start position, the following updates move towards it. When the move time is exceeded
// the next update picks again.
void AnimalActor::LockDrift() {
  Transform* lock = lockUIPos.Get();
  if (!isShowingLockUI || lock == nullptr) return;
  if (isChangeLockPos) {
    lockTimer += engine::Time::deltaTime();
    // Half a second into a move of 2 seconds gives t = 0.25. A move time of 0 or less goes
    // straight to the goal instead of dividing by it.
    const float t = LockUIMoveTime > 0 ? engine::Mathf::Clamp01(lockTimer / LockUIMoveTime) : 1.0f;
    lock->SetLocalPosition(Vector3::Lerp(lockOldPos, lockTargetPos, t));
    if (lockTimer > LockUIMoveTime) isChangeLockPos = false;
    return;
  }
  lockOldPos = lock->localPosition();
  const Vector3 offset = engine::Random::insideUnitSphere() * LockUIMaxOffset;
  const Vector3 goal = lockOriPos + offset;
  // The whole goal, rest position included, is divided by the animal's scale: on an axis of scale
  // 2 a goal of 3 becomes a local 1.5, which the scale brings back to 3.
  const Vector3 scale = transform()->localScale();
  // An axis of scale 0 keeps its coordinate rather than going infinite.
  lockTargetPos = Vector3(scale.x != 0 ? goal.x / scale.x : lockOldPos.x, scale.y != 0 ? goal.y / scale.y : lockOldPos.y,
                          scale.z != 0 ? goal.z / scale.z : lockOldPos.z);
  isChangeLockPos = true;
  lockTimer = 0;
}

void AnimalActor::InterruptBehavior() {
  HuntActor::InterruptBehavior();
  // Goes through HP_Decrease, so the health still left is paid for like a hit and the blood bar
  // closes. It has to precede the finish callback, since the payment carries Uid and
  // NotifyDisappeared clears it.
  HP_Zero();
  // With run id 0 there is no behaviour to finish, and the notice, the poof and the closing of the
  // lock marker are skipped.
  if (behavior.RunId() == 0) return;
  const engine::Ref<AnimalActor> self(this);
  behavior.ForceFinish([self] {
    AnimalActor* a = self.Get();
    if (a == nullptr) return;
    a->NotifyDisappeared();
    a->ShowPoofHideBody();
    if (a->OnCloseLockUI.IsSet()) a->OnCloseLockUI();
    a->isShowingLockUI = false;
    if (Transform* shock = a->shockPos.Get()) shock->gameObject()->SetActive(false);
  });
}

void AnimalActor::OnRemoveFromHuntGround(int) { engine::Destroy(gameObject()); }

void AnimalActor::OnDisable() { ForceCloseShock(); }

// ---- Properties, health and money

void AnimalActor::SetId(int v) {
  _Id = v;
  // The health query goes by id, so it waits until the id is set. _isInitBlood lets it run once
  // after OnAwake; a later id leaves the health as it is.
  InitBlood();
}

void AnimalActor::HP_Setup(int hp) {
  _MaxHP = hp;
  _CurHP = hp;
}

// Takes health down to 0 at the lowest and pays for the health really lost. With 10 of 100 left, a
// hit of 30 takes 10; at a money rate of 0.5 and a multiplier of 1 the share is 0.5 * 10 / 100 =
// 0.05.
int AnimalActor::HP_Decrease(int hp, const std::string& hitInfo) {
  const int old = _CurHP;
  _CurHP = std::max(old - hp, 0);
  const int lost = std::max(0, old - _CurHP);
  // An animal with a maximum of 1 has no blood bar; InitBlood makes the same test before showing
  // one. At 0 the bar is closed instead of refreshed.
  if (_MaxHP > 1)
    TSBridge::OperateBloodProgress(_CurHP > 0 ? _RefreshBlood : _CloseBlood, bloodPos, _MaxHP, _CurHP);
  const float mul = hitInfo == "ClickSpeedup_Clicked" ? TSBridge::ShootingClickSpeedupCircleMoneyMul(_Id) : 1.0f;
  // The share of a maximum of 0 or less is not a number.
  if (_MaxHP <= 0) return _CurHP;
  const float rate = TSBridge::GunShotMoneyRate(_Id);
  const float percent = mul * ((rate * static_cast<float>(lost)) / static_cast<float>(_MaxHP));
  // A share of 0 brings no coin, so a hit on an animal that has no health left pays nothing.
  if (percent > std::numeric_limits<float>::denorm_min()) ShowCoin(percent, -1);
  return _CurHP;
}

void AnimalActor::HP_Zero() { HP_Decrease(_MaxHP, ""); }

void AnimalActor::InitBlood() {
  if (_isInitBlood) return;
  _isInitBlood = true;
  _MaxHP = _CurHP = TSBridge::QueryBlood(_Id);
  if (_MaxHP > 1 && bloodPos) TSBridge::OperateBloodProgress(_ShowBlood, bloodPos, _MaxHP, _CurHP);
}

// The coin appears at meat piece meatSeq if that piece still exists, otherwise at the animal.
// Callers without a piece pass -1.
void AnimalActor::ShowCoin(float percent, int meatSeq) {
  Vector3 position = transform()->position();
  if (meatSeq >= 0 && meatObjs && meatSeq < static_cast<int>(meatObjs->size())) {
    if (GameObject* piece = (*meatObjs)[static_cast<std::size_t>(meatSeq)].Get())
      position = piece->transform()->position();
  }
  TSBridge::AddAnimalProfit(HuntGroundId, _Id, Uid, static_cast<int>(DeathReason), percent, position, 0, "Money", -1);
}

float AnimalActor::GetFightValue() { return TSBridge::AnimalFight(_Id, Uid, level); }

// ---- Marks

void AnimalActor::Mark(HunterActor* hunter) {
  // A mark still held by a hunter is logged and then overwritten. A null hunter is accepted:
  // Attract passes one when there is no trap, and the animal counts as marked all the same.
  if (HunterActor* old = MarkHunter.Get())
    engine::Debug::LogError("MarkHunter != null old :" + NameOf(old) + "   new : " + NameOf(hunter));
  MarkHunter = hunter;
  if (hunter != nullptr) {
    hunter->debugTargetName = gameObject()->name;
    hunter->debugHuntType = "标记";
  }
  IsMarked = true;
  InnerMark();
}

void AnimalActor::InnerMark() {
  HideAlertRange();
  ShowHighlight();
}

void AnimalActor::Attract(HuntTrap* trap) {
  MarkTrap = trap;
  IsMarked = true;
  // Listeners run when MarkTrap and IsMarked are already set but MarkHunter is not yet that of the
  // trap.
  if (OnAttracted.IsSet()) OnAttracted();
  Mark(trap != nullptr ? trap->Hunter() : nullptr);
  InnerMark();
}

void AnimalActor::BeingTrack(HuntDog* dog) {
  MarkDog = dog;
  IsMarked = true;
  InnerMark();
}

void AnimalActor::RemoveHunterMark(HunterActor* hunter) {
  // Only the hunter that holds the mark can take it away, so one that gives up late does not clear
  // the mark of its successor.
  if (!IsMarked || engine::Ref<HunterActor>(hunter) != MarkHunter) return;
  RemoveHunterMark();
}

// Clears the hunter's mark and the highlight but leaves MarkDog and MarkTrap set; RemoveAllMark
// drops those too.
void AnimalActor::RemoveHunterMark() {
  IsMarked = false;
  MarkHunter = nullptr;
  CloseHighlight();
}

void AnimalActor::RemoveAllMark() {
  IsMarked = false;
  MarkHunter = nullptr;
  MarkDog = nullptr;
  MarkTrap = nullptr;
  CloseHighlight();
}

void AnimalActor::Standoff() {
  state = AnimalState::Standoff;
  if (OnStandoff.IsSet()) OnStandoff();
}

// ---- Behaviour and lifetime

void AnimalActor::EscapeRunCooldown() {
  IsEscapeRunCooldown = true;
  // Stays true when the cooldown ends, whereas IsEscapeRunCooldown falls back after 3 seconds.
  WasEscapeRun = true;
  StartCoroutine(EscapeCooldownEnd());
}

engine::Routine AnimalActor::EscapeCooldownEnd() {
  co_await engine::WaitForSeconds{3};
  IsEscapeRunCooldown = false;
}

// Tells the scripts once that the animal is gone. Uid becomes -1 afterwards, so a second call, for
// instance an interrupt after the last meat was collected, logs a warning and sends nothing.
void AnimalActor::NotifyDisappeared() {
  if (Uid < 0) {
    engine::Debug::LogWarning("动物 Uid 已被清除, 它在之前已被通知删除死亡计数");
  } else if (TSBridge::NotifyAnimalDisappeared.IsSet()) {
    TSBridge::NotifyAnimalDisappeared(HuntGroundId, _Id, Uid);
  }
  Uid = -1;
  RecyleArrowOnDestroy();
}

void AnimalActor::HandleBodyAnim(GameObject*, float) {
  engine::Debug::LogError("意外的HandleBodyAnim, " + gameObject()->name);
}

// ---- Lock marker, highlight, alert range

void AnimalActor::ShowLockUI() {
  // An earlier marker is closed before a new one is requested, so that two do not show for one
  // animal.
  if (isShowingLockUI) {
    if (OnCloseLockUI.IsSet()) OnCloseLockUI();
    isShowingLockUI = false;
  }
  TSBridge::LockAnimalUI(lockUIPos, this);
  isShowingLockUI = true;
}

void AnimalActor::CloseLockUI() {
  if (OnCloseLockUI.IsSet()) OnCloseLockUI();
  isShowingLockUI = false;
}

void AnimalActor::ShowHighlight() {
  if (pkg::OutlineHighlight* h = highlightEffect.Get()) {
    h->highlighted = true;
    return;
  }
  engine::Debug::LogWarning("找不到 highlightEffect, id:" + std::to_string(_Id) + ", 动物=" + gameObject()->name);
}

void AnimalActor::CloseHighlight() {
  if (pkg::OutlineHighlight* h = highlightEffect.Get()) {
    h->highlighted = false;
    return;
  }
  engine::Debug::LogWarning("找不到 highlightEffect, id:" + std::to_string(_Id) + ", 动物=" + gameObject()->name);
}

// isLoadAlert is true from the request until the disc goes back to its pool, which keeps a second
// request from taking another disc. isCancelAlert notes a hide that came while the disc was still
// loading; a new show in that time withdraws it.
void AnimalActor::ShowAlertRange(float radius) {
  EnsurePools();
  if (!isLoadAlert) {
    alertRadius = radius;
    isLoadAlert = true;
    const engine::Ref<AnimalActor> self(this);
    alertPool->Pop([self](Transform* disc) {
      AnimalActor* a = self.Get();
      if (a == nullptr) {
        alertPool->Push(disc);
        return;
      }
      if (a->isCancelAlert) {
        alertPool->Push(disc);
        a->isLoadAlert = false;
        a->isCancelAlert = false;
        return;
      }
      a->alert = disc;
      Transform* root = a->transform();
      disc->SetPosition(root->childCount() > 0 ? root->GetChild(0)->position() : root->position());
      // A radius of 14 gives a scale of 2 on x and z, while the height stays 1. It is set before
      // the disc becomes a child of the animal.
      disc->SetLocalScale(Vector3(a->alertRadius / 7, 1, a->alertRadius / 7));
      disc->SetParent(root, true);
    });
  } else if (isCancelAlert) {
    isCancelAlert = false;
  }
}

void AnimalActor::HideAlertRange() {
  if (Transform* disc = alert.Get()) {
    Detach(disc);
    alertPool->Push(disc);
    isLoadAlert = false;
    alert = nullptr;
  } else if (isLoadAlert) {
    // The disc has not arrived yet, so there is nothing to push back. The callback in
    // ShowAlertRange sees the flag, returns the disc and clears both flags.
    isCancelAlert = true;
  }
}

// Finds the eye by name and keeps it for later calls. A failed search is not remembered, so the
// next call searches again; a side other than "L" or "R" gives null.
Transform* AnimalActor::GetEye(const std::string& lr) {
  TransformRef* slot = lr == "L" ? &eyeL : lr == "R" ? &eyeR : nullptr;
  if (slot == nullptr) return nullptr;
  if (!*slot) {
    const std::string name = lr == "L" ? "Animal_NightEye_L" : "Animal_NightEye_R";
    *slot = HuntGame::SceneObjectExtension::FindChild(
        transform(), [&name](Transform* t) { return t != nullptr && t->gameObject()->name == name; }, true);
  }
  return slot->Get();
}

void AnimalActor::SetEyeLight(bool active) {
  for (const char* lr : {"L", "R"})
    if (Transform* eye = GetEye(lr)) eye->gameObject()->SetActive(active);
}

void AnimalActor::SetBodyLightOnNight(bool on) {
  const int layer = on ? 15 : 0;
  gameObject()->SetLayer(layer);
  HuntGame::SceneObjectExtension::SetLayerAllChildren(transform(), layer, true);
}

void AnimalActor::ShowShadow(bool show) {
  if (GameObject* shadow = shadowObj.Get()) shadow->SetActive(show);
}

// ---- Particles and arrows

engine::Routine AnimalActor::ReturnAfter(float seconds, engine::Ref<Particle> particle, ParticlePool* pool) {
  co_await engine::WaitForSeconds{seconds};
  RecycleParticleNow(particle.Get(), pool);
}

// Takes the particle off the animal before it goes back to the pool, so it does not stay a child
// of an animal that may be destroyed. A null particle or pool is ignored, which lets timers and
// ForceCloseShock call it without a test.
void AnimalActor::RecycleParticleNow(Particle* particle, ParticlePool* pool) {
  if (particle == nullptr || pool == nullptr) return;
  Detach(particle->transform());
  particle->Stop();
  pool->Push(particle);
  // The shock mark also has to clear its flag. Were isLoadShock left true with no particle,
  // ShowShock would take the mark for one still loading and show nothing more.
  if (engine::Ref<Particle>(particle) == shockParticle) {
    shockParticle = nullptr;
    isLoadShock = false;
  }
}

void AnimalActor::ShowBlood() {
  EnsurePools();
  // Chosen now and captured, so the particle returns to the pool it came from even if the animal
  // turns gold or back while it loads or plays.
  ParticlePool* pool = isGold ? goldBloodPool.get() : bloodPool.get();
  const engine::Ref<AnimalActor> self(this);
  pool->Pop([self, pool](Particle* p) {
    AnimalActor* a = self.Get();
    if (a == nullptr) {
      p->Stop();
      pool->Push(p);
      return;
    }
    AttachTo(p->transform(), a->bloodPos.Get(), Vector3::one());
    p->Play();
    a->StartCoroutine(a->ReturnAfter(0.3f, p, pool));
  });
}

void AnimalActor::ShowShock() {
  EnsurePools();
  // A mark already up is replayed and its 3 seconds start anew; the old return has to be stopped,
  // or it would take the mark away early. While the mark is still loading there is nothing to
  // restart, and the call ends.
  if (isLoadShock) {
    if (Particle* p = shockParticle.Get()) {
      p->Stop();
      p->Play();
      StopCoroutine(shockCoroutine);
      shockCoroutine = StartCoroutine(ReturnAfter(3, p, shockPool.get()));
    }
    return;
  }
  isLoadShock = true;
  const engine::Ref<AnimalActor> self(this);
  shockPool->Pop([self](Particle* p) {
    AnimalActor* a = self.Get();
    if (a == nullptr) {
      p->Stop();
      shockPool->Push(p);
      return;
    }
    AttachTo(p->transform(), a->shockPos.Get(), Vector3(0.8f, 0.8f, 0.8f));
    p->Play();
    a->shockParticle = p;
    a->shockCoroutine = a->StartCoroutine(a->ReturnAfter(3, p, shockPool.get()));
  });
}

// Returns the shock mark now instead of at the end of its 3 seconds. The timer is stopped first:
// left running, it would push the same particle a second time, perhaps while another animal shows
// it.
void AnimalActor::ForceCloseShock() {
  if (shockCoroutine) StopCoroutine(shockCoroutine);
  shockCoroutine = engine::Coroutine();
  RecycleParticleNow(shockParticle.Get(), shockPool.get());
}

void AnimalActor::ShowAngry() {
  EnsurePools();
  const engine::Ref<AnimalActor> self(this);
  angryPool->Pop([self](Particle* p) {
    AnimalActor* a = self.Get();
    if (a == nullptr) {
      p->Stop();
      angryPool->Push(p);
      return;
    }
    Transform* t = p->transform();
    // Written out instead of calling AttachTo, because offsetV3 is added to the anchor's position.
    if (Transform* anchor = a->shockPos.Get()) {
      t->SetPosition(anchor->position() + a->offsetV3);
      t->SetParent(anchor, true);
    }
    t->SetLocalScale(Vector3::one());
    p->Play();
    a->StartCoroutine(a->ReturnAfter(2, p, angryPool.get()));
  });
}

void AnimalActor::ShowSleep() {
  EnsurePools();
  const engine::Ref<AnimalActor> self(this);
  sleepPool->Pop([self](Particle* p) {
    AnimalActor* a = self.Get();
    if (a == nullptr) {
      p->Stop();
      sleepPool->Push(p);
      return;
    }
    AttachTo(p->transform(), a->shockPos.Get(), Vector3::one());
    // Stopping only the earlier return would leave that mark playing for good.
    if (a->sleepCoroutine.IsRunning()) {
      a->StopCoroutine(a->sleepCoroutine);
      a->RecycleParticleNow(a->_sleep.Get(), sleepPool.get());
    }
    a->_sleep = p;
    p->Play();
    a->sleepCoroutine = a->StartCoroutine(a->ReturnAfter(2.8f, p, sleepPool.get()));
  });
}

engine::Routine AnimalActor::PoofReturn(engine::Ref<Particle> poof) {
  co_await engine::WaitForSeconds{2};
  if (Particle* p = poof.Get()) {
    // No Detach is needed here: ShowPoofHideBody places the poof at the lock point without
    // parenting it to the animal.
    p->Stop();
    poofPool->Push(p);
  }
}

void AnimalActor::ShowPoofHideBody() {
  EnsurePools();
  const engine::Ref<AnimalActor> self(this);
  poofPool->Pop([self](Particle* p) {
    AnimalActor* a = self.Get();
    if (a == nullptr) {
      p->Stop();
      poofPool->Push(p);
      return;
    }
    if (Transform* lock = a->lockUIPos.Get()) p->transform()->SetPosition(lock->position());
    p->Play();
    a->StartCoroutine(a->PoofReturn(p));
  });
  // The body, the shadow and the arrows go at once, without waiting for the poof to arrive from
  // its pool.
  if (engine::SkinnedMeshRenderer* s = skin.Get()) s->gameObject()->SetActive(false);
  if (Transform* shadow = transform()->Find("Shadowround")) shadow->gameObject()->SetActive(false);
  RecyleArrowOnDestroy();
}

void AnimalActor::ShowArrow() {
  EnsurePools();
  if (arrowCount != 0 && arrowCount != 1) return;
  // Counted at the request and not at the arrival, so arrows still loading keep a third from being
  // asked for.
  ++arrowCount;
  const engine::Ref<AnimalActor> self(this);
  arrowPool->Pop([self](Transform* arrow) {
    if (AnimalActor* a = self.Get()) {
      a->OnArrow(arrow);
    } else {
      arrowPool->Push(arrow);
    }
  });
}

// Puts an arrow into the first free slot and starts its return timer. Pooled arrows are used
// again, so the object itself cannot tell one shot from the next; the serial ties the timer to
// this shot.
void AnimalActor::OnArrow(Transform* arrow) {
  const std::uint64_t serial = ++m_ArrowSerial;
  // The slot picks the anchor path: if the first arrow has gone back while the second still
  // sticks, the next arrow takes the first place again.
  const bool first = !arrow1;
  const std::string path = (first ? TSBridge::ArrowPos01(_Id) : TSBridge::ArrowPos02(_Id)).value_or("");
  Transform* anchor = path.empty() ? nullptr : transform()->Find(path);
  if (anchor == nullptr) {
    engine::Debug::LogWarning("找不到 arrowPos, id:" + std::to_string(_Id) + "   " + path);
    // An arrow without an anchor is still on loan from the pool. Kept here, it can be found by its
    // timer or by RecyleArrowOnDestroy.
    m_LooseArrows.emplace_back(arrow, serial);
  } else {
    arrow->SetPosition(anchor->position());
    arrow->SetLocalRotation(engine::Quaternion::identity());
    arrow->SetParent(anchor, true);
    if (first) {
      arrow1 = arrow;
      m_Arrow1Serial = serial;
    } else {
      arrow2 = arrow;
      m_Arrow2Serial = serial;
    }
  }
  StartCoroutine(ArrowReturn(serial));
}

void AnimalActor::ReturnArrow(Transform* arrow) {
  if (arrow == nullptr || arrowPool == nullptr) return;
  Detach(arrow);
  // OnArrow sets position and rotation but no scale, so the scale has to be right before the arrow
  // is handed out again.
  arrow->SetLocalScale(arrowScale);
  arrowPool->Push(arrow);
}

engine::Routine AnimalActor::ArrowReturn(std::uint64_t serial) {
  co_await engine::WaitForSeconds{2.5};
  Transform* arrow = nullptr;
  // Suppose shot 5 was returned early and the same arrow came back as shot 6: the timer of 5 finds
  // no serial 5, leaves by co_return, and neither takes arrow 6 away nor lowers the count.
  if (arrow1 && m_Arrow1Serial == serial) {
    arrow = arrow1.Get();
    arrow1 = nullptr;
  } else if (arrow2 && m_Arrow2Serial == serial) {
    arrow = arrow2.Get();
    arrow2 = nullptr;
  } else {
    auto it = std::find_if(m_LooseArrows.begin(), m_LooseArrows.end(),
                           [serial](const auto& loose) { return loose.second == serial; });
    if (it == m_LooseArrows.end()) co_return;  // already returned with the others
    arrow = it->first.Get();
    m_LooseArrows.erase(it);
  }
  ReturnArrow(arrow);
  arrowCount = std::max(0, arrowCount - 1);
}

// Hands back the arrows and the gold star before their timers or HideGold do. The refs are emptied
// as well, so the repeated calls from ShowMeat, NotifyDisappeared and HandleBody push nothing
// twice.
void AnimalActor::RecyleArrowOnDestroy() {
  ReturnArrow(arrow1.Get());
  ReturnArrow(arrow2.Get());
  for (const auto& loose : m_LooseArrows) ReturnArrow(loose.first.Get());
  arrow1 = nullptr;
  arrow2 = nullptr;
  m_LooseArrows.clear();
  arrowCount = 0;
  if (Particle* star = goldStarParticle.Get(); star != nullptr && goldStarPool != nullptr) {
    star->Stop();
    Detach(star->transform());
    goldStarPool->Push(star);
  }
  goldStarParticle = nullptr;
}

// ---- Materials and fade

std::vector<engine::SkinnedMeshRenderer*> AnimalActor::LookSkins() const {
  std::vector<engine::SkinnedMeshRenderer*> out;
  if (!changeGoldSkins.empty()) {
    for (const auto& s : changeGoldSkins)
      if (s) out.push_back(s.Get());
  } else if (skin) {
    out.push_back(skin.Get());
  }
  return out;
}

void AnimalActor::ShowMatEffect(const std::string& mat, bool replace, float scaleSize) {
  const engine::Ref<AnimalActor> self(this);
  ResourceLoader::LoadAsset<engine::Material>(
      mat,
      [self, replace, scaleSize](const std::string&, const std::shared_ptr<engine::Asset>& asset) {
        AnimalActor* a = self.Get();
        std::shared_ptr<engine::Material> loaded = AsMaterial(asset);
        if (a == nullptr || loaded == nullptr) return;
        const bool many = !a->changeGoldSkins.empty();
        const std::vector<engine::SkinnedMeshRenderer*> skins = a->LookSkins();
        if (replace) {
          // A second replacement keeps the first saved skin, so one hide brings the original back.
          if (many && !a->changeGoldSkinsMatsOld) {
            std::vector<std::shared_ptr<engine::Material>> old;
            // A lost skin still gets an entry, since HideMatEffect pairs saved materials and skins
            // by index.
            for (const auto& s : a->changeGoldSkins) old.push_back(s ? s->sharedMaterial() : nullptr);
            a->changeGoldSkinsMatsOld = std::move(old);
          } else if (!many && a->skinMatOld == nullptr && !skins.empty()) {
            a->skinMatOld = skins.front()->sharedMaterial();
          }
          for (auto* s : skins) s->SetSharedMaterial(loaded);
        } else {
          // Rebuilds the list from the skin's own material and the new one, so a repeat does not
          // pile up layers. Nothing has to be saved: HideMatEffect(false) goes back to the one
          // material.
          for (auto* s : skins) s->SetSharedMaterials({s->sharedMaterial(), loaded});
        }
        // A size of 0 or less, such as the -1 from ShowGold, leaves the ghost values of the
        // material alone.
        if (scaleSize > 0) {
          const float since = static_cast<float>(engine::Time::timeSinceLevelLoad());
          for (auto* s : skins) {
            if (s->sharedMaterials().empty() || s->sharedMaterials().back() == nullptr) continue;
            s->sharedMaterials().back()->SetFloat("_GhostScaleTo", scaleSize);
            s->sharedMaterials().back()->SetFloat("_GhostBeginTime", since);
          }
        }
      },
      [](const std::string&, const std::string& errorMessage) { engine::Debug::LogError(errorMessage); });
}

void AnimalActor::HideMatEffect(bool replace) {
  if (!replace) {
    for (auto* s : LookSkins()) s->SetSharedMaterials({s->sharedMaterial()});
    return;
  }
  if (!changeGoldSkins.empty()) {
    if (!changeGoldSkinsMatsOld) return;
    for (std::size_t i = 0; i < changeGoldSkins.size() && i < changeGoldSkinsMatsOld->size(); ++i)
      if (auto* s = changeGoldSkins[i].Get()) s->SetSharedMaterial((*changeGoldSkinsMatsOld)[i]);
    // Dropping the saved materials turns a second hide into a no-op and lets the next replacement
    // save the current look.
    changeGoldSkinsMatsOld.reset();
  } else if (skinMatOld != nullptr) {
    if (auto* s = skin.Get()) s->SetSharedMaterial(skinMatOld);
    skinMatOld = nullptr;
  }
}

void AnimalActor::ShowSliver(float scaleSize) { ShowMatEffect(kSliverMat, true, scaleSize); }

void AnimalActor::HideSliver() { HideMatEffect(true); }

void AnimalActor::ShowGold() {
  EnsurePools();
  if (!isGold) {
    ShowMatEffect(kGoldMat, false, -1);
    // Set first: a pooled star arrives at once and checks it.
    isGold = true;
    const engine::Ref<AnimalActor> self(this);
    goldStarPool->Pop([self](Particle* star) {
      AnimalActor* a = self.Get();
      // A star for an animal that is gone, no longer gold or already starred goes straight back.
      if (a == nullptr || !a->isGold || a->goldStarParticle) {
        star->Stop();
        goldStarPool->Push(star);
        return;
      }
      a->goldStarParticle = star;
      AttachTo(star->transform(), a->lockUIPos.Get(), Vector3::one());
      star->Play();
    });
    // Does nothing while there are no pieces. SpawnMeat asks for the gold look itself when the
    // animal turned gold before its meat arrived.
    MeatShowEffect(kGoldMat);
  }
  isGold = true;
}

void AnimalActor::HideGold() {
  if (isGold) {
    HideMatEffect(false);
    if (Particle* star = goldStarParticle.Get()) {
      star->Stop();
      Detach(star->transform());
      goldStarPool->Push(star);
    }
    MeatHideEffect();
    goldStarParticle = nullptr;
  }
  // Also deals with a star that is still loading: the callback in ShowGold finds isGold false and
  // sends it straight back.
  isGold = false;
}

void AnimalActor::MeatShowEffect(const std::string& mat) {
  const engine::Ref<AnimalActor> self(this);
  ResourceLoader::LoadAsset<engine::Material>(
      mat,
      [self](const std::string&, const std::shared_ptr<engine::Asset>& asset) {
        AnimalActor* a = self.Get();
        std::shared_ptr<engine::Material> loaded = AsMaterial(asset);
        if (a == nullptr || loaded == nullptr || !a->loadedMeat || !a->meatObjs) return;
        for (const auto& piece : *a->meatObjs) {
          if (!piece) continue;
          if (auto* r = piece->GetComponentInChildren<engine::MeshRenderer>(true))
            r->SetSharedMaterials({r->sharedMaterial(), loaded});
        }
      },
      [](const std::string&, const std::string& errorMessage) { engine::Debug::LogError(errorMessage); });
}

void AnimalActor::MeatHideEffect() {
  if (!loadedMeat || !meatObjs) return;
  for (const auto& piece : *meatObjs) {
    if (!piece) continue;
    if (auto* r = piece->GetComponentInChildren<engine::MeshRenderer>(true)) r->SetSharedMaterials({r->sharedMaterial()});
  }
}

// Plans the fade, which OnUpdate then carries out. FadeOutAfter(2, 0.5) called at time 10 begins
// at 12, reaches alpha 0.5 at 12.25 and alpha 0 at 12.5.
void AnimalActor::FadeOutAfter(float after, float duration) {
  if (!fadeMr) fadeMr = gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  fadeOutBegin = Now() + after;
  fadeOutDuration = duration;
}

void AnimalActor::ClearFadeOut() {
  if (!fadeMr) fadeMr = gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  // A begin time this far ahead clamps the progress to 0, so the DoFadeOut call below writes alpha
  // 1 back at once and OnUpdate stops calling it.
  fadeOutBegin = std::numeric_limits<float>::max();
  fadeOutDuration = 1;
  DoFadeOut();
}

void AnimalActor::DoFadeOut() {
  const float now = Now();
  // A duration of 0 or less is complete once due.
  const float progress = fadeOutDuration > 0 ? engine::Mathf::Clamp01((now - fadeOutBegin) / fadeOutDuration)
                                             : (now >= fadeOutBegin ? 1.0f : 0.0f);
  engine::SkinnedMeshRenderer* mr = fadeMr.Get();
  if (mr == nullptr) {
    engine::Debug::LogWarning("fadeMr为空, obj=" + gameObject()->name);
    return;
  }
  for (const auto& m : mr->materials()) {
    if (m == nullptr) continue;
    engine::Color c = m->GetColor(BaseColor);
    c.a = 1 - progress;
    m->SetColor(BaseColor, c);
  }
}

// ---- Meat

void AnimalActor::ShowMeat(float, float) {
  // Has to come before the pieces exist: it switches off mesh renderers found below the animal,
  // and SpawnMeat makes the pieces its children.
  HideBody();
  RecyleArrowOnDestroy();
  int count = TSBridge::MeatCount(_Id, stars);
  if (TSBridge::guideMeatCount > 0) count = TSBridge::guideMeatCount;
  const HuntGame::Text model = TSBridge::GetMeatModel(_Id);
  // The lists get their full size before the load starts, so a piece is known by its index from
  // the outset and the collected flags all start out false.
  meatObjs = std::vector<engine::Ref<GameObject>>(static_cast<std::size_t>(count));
  meatObjsIsClicked = std::vector<bool>(static_cast<std::size_t>(count), false);
  meatObjsIsCollected = std::vector<bool>(static_cast<std::size_t>(count), false);

  const engine::Ref<AnimalActor> self(this);
  const auto fail = [](const std::string&, const std::string& errorMessage) { engine::Debug::LogError(errorMessage); };
  ResourceLoader::LoadAsset<engine::ObjectTemplate>(
      HuntGame::AssetUtility::GetPrefabAsset("Animals/meat/meatblocker"),
      [self](const std::string&, const std::shared_ptr<engine::Asset>& asset) {
        AnimalActor* a = self.Get();
        auto tpl = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset);
        if (a == nullptr || tpl == nullptr) return;
        GameObject* copy = engine::Instantiate(*tpl, nullptr);
        if (copy == nullptr) return;
        if (auto* blocker = copy->GetComponent<MeatBlocker>()) blocker->animal = a;
        copy->transform()->SetPosition(a->transform()->position());
      },
      fail);

  if (!model || model->empty()) {
    engine::Debug::LogError("动物没有肉块模型, id=" + std::to_string(_Id) + ", 动物=" + gameObject()->name);
    return;
  }
  ResourceLoader::LoadAsset<engine::ObjectTemplate>(
      HuntGame::AssetUtility::GetPrefabAsset(*model),
      [self, count](const std::string&, const std::shared_ptr<engine::Asset>& asset) {
        AnimalActor* a = self.Get();
        auto tpl = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset);
        if (a != nullptr && tpl != nullptr) a->SpawnMeat(*tpl, count);
      },
      fail);
}

void AnimalActor::SpawnMeat(const engine::ObjectTemplate& tpl, int count) {
  // The count was captured when the load began. If the lists are gone or have another size by now,
  // this answer belongs to an older ShowMeat and the indices would not fit.
  if (!meatObjs || static_cast<int>(meatObjs->size()) != count) return;
  const engine::Ref<AnimalActor> self(this);
  for (int i = 0; i < count; ++i) {
    GameObject* copy = engine::Instantiate(tpl, nullptr);
    if (copy == nullptr) continue;
    (*meatObjs)[static_cast<std::size_t>(i)] = copy;
    if (auto* pickup = copy->GetComponent<MeatPickup>()) {
      pickup->animal = this;
      pickup->seq = i;
      // After a helicopter kill piece i gets a time 20 + 0.2 * i seconds ahead, so piece 5 is due
      // after 21 seconds, shortly after piece 4. For other deaths the time is out of reach.
      pickup->autoClickMeatTime = DeathReason == HuntSim::DeathReason::Helicopter
                                      ? Now() + 20 + 0.2f * static_cast<float>(i)
                                      : std::numeric_limits<float>::max();
    }
    copy->name = "MeatObj";
    Transform* t = copy->transform();
    t->SetParent(transform(), true);
    t->SetRotation(engine::Quaternion::Euler(0, static_cast<float>(engine::Random::Range(0, 360)), 0));
    const float range = engine::Random::Range(2.0f, 3.5f);
    // Gives each piece its own sector of the circle, shifted by up to half a sector either way:
    // with 4 pieces, piece 1 lands between 45 and 135 degrees, so the pieces spread out around the
    // animal.
    const float angle =
        2 * engine::Mathf::PI * (static_cast<float>(i) + engine::Random::Range(-0.5f, 0.5f)) / static_cast<float>(count);
    const float cosA = std::cos(angle);
    const float sinA = std::sin(angle);
    // The rise covers 0.3 of the way and the fall the rest, in proportional times: a range of 3
    // takes 0.45 seconds up and 1.05 seconds down.
    const float riseTime = range * 0.3f * 0.5f;
    const float fallTime = range * 0.7f * 0.5f;
    const Vector3 at = transform()->position();
    t->SetPosition(at);
    pkg::Tweens::MoveX(t, at.x + 0.3f * range * cosA, riseTime).SetEase(pkg::Ease::Linear);
    pkg::Tweens::MoveZ(t, at.z + 0.3f * range * sinA, riseTime).SetEase(pkg::Ease::Linear);
    const engine::Ref<Transform> piece(t);
    // The rise height is the angle itself.
    pkg::Tweens::MoveY(t, at.y + angle, riseTime)
        .SetEase(pkg::Ease::OutCubic)
        .OnComplete([self, piece, range, cosA, sinA, fallTime] {
          AnimalActor* a = self.Get();
          Transform* p = piece.Get();
          if (a == nullptr || p == nullptr) return;
          // Read again, since the animal may have moved during the rise; the piece then lands
          // around where the animal is now.
          const Vector3 now = a->transform()->position();
          pkg::Tweens::MoveX(p, now.x + range * cosA, fallTime).SetEase(pkg::Ease::Linear);
          pkg::Tweens::MoveZ(p, now.z + range * sinA, fallTime).SetEase(pkg::Ease::Linear);
          pkg::Tweens::MoveY(p, now.y, fallTime).SetEase(pkg::Ease::OutBounce);
        });
  }
  if (isGold) MeatShowEffect(kGoldMat);
  loadedMeat = true;
}

// Switches off one renderer's object at a time and searches again; the search passes over what is
// now inactive and comes to the next one. The break is for a renderer on the animal's own object,
// which the search could otherwise return without end.
void AnimalActor::HideBody() {
  while (auto* s = gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>()) {
    s->gameObject()->SetActive(false);
    if (s->gameObject() == gameObject()) break;
  }
  while (auto* m = gameObject()->GetComponentInChildren<engine::MeshRenderer>()) {
    m->gameObject()->SetActive(false);
    if (m->gameObject() == gameObject()) break;
  }
}

void AnimalActor::SetMeatCollectedAndCheckNotifyDisappeared(int meatId) {
  if (!meatObjsIsCollected || meatId < 0 || meatId >= static_cast<int>(meatObjsIsCollected->size())) {
    engine::Debug::LogError("肉块序号无效, 动物=" + gameObject()->name + ", 序号=" + std::to_string(meatId));
    return;
  }
  (*meatObjsIsCollected)[static_cast<std::size_t>(meatId)] = true;
  TryNotifyDisappearedIfAllMeatCollected();
}

// Sends the disappearance notice when the last collected flag is set. Before ShowMeat there is no
// list, and the call does nothing.
void AnimalActor::TryNotifyDisappearedIfAllMeatCollected() {
  if (!meatObjsIsCollected) return;
  if (!std::all_of(meatObjsIsCollected->begin(), meatObjsIsCollected->end(), [](bool b) { return b; })) return;
  // Set before the notice, so whoever handles it can already see the flag.
  if (DeathReason == HuntSim::DeathReason::Helicopter) isCollectedMeat = true;
  NotifyDisappeared();
}

void AnimalActor::SetAllMeatCollectedAndNotifyDisappeared() {
  if (meatObjsIsCollected) {
    engine::Debug::LogWarning("正在设置已有块数的肉, 动物=" + gameObject()->name +
                              ", 块数=" + std::to_string(meatObjsIsCollected->size()));
  } else {
    // An empty list is enough: all_of over no entries is true, so a body that was not cut into
    // pieces passes the check and is reported.
    meatObjsIsCollected.emplace();
  }
  std::fill(meatObjsIsCollected->begin(), meatObjsIsCollected->end(), true);
  TryNotifyDisappearedIfAllMeatCollected();
}

void AnimalActor::HandleBody() {
  // The money comes first because it is booked under Uid, which the next call sets to -1.
  ShowCoin(TSBridge::CollectBodyMoneyRate(_Id), -1);
  SetAllMeatCollectedAndNotifyDisappeared();
  RecyleArrowOnDestroy();
}

}  // namespace HuntSim
