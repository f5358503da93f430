#pragma once
// The customer's items: the gate before an item, and the bullet, bandage, dart and trap uses, each of which
// uses up one item. None of them pays money.
#include <memory>
#include <string>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "sim/BehaviorInfo.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class CheckItemAction : public BTActionBase {
 public:
  std::string CheckItem;

  // Whether the unlock tip may be shown for CheckItem.
  bool CheckItemDialogExtra();

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  std::string m_AmountKey;
  std::string m_UsedKey;
};

class UseItemBulletAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class UseItemBandageAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class UseItemAnestheticAction : public BTActionBase {
 public:
  bt::SharedBool alwaysLookAt{false};
  bt::SharedBool playAimAnim{true};
  bt::SharedBool useIk{false};

  // Run state.
  std::shared_ptr<BehaviorInfo> animal;
  engine::Ref<engine::GameObject> oldWeapon;
  engine::Ref<engine::GameObject> newWeapon;
  float aimUsedTime = 0;
  float shotUsedTime = -1;
  bool shotResult = false;

  std::shared_ptr<BehaviorInfo> FindMyAiming();
  // The dart, which always hits.
  void Shot();

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  void UndoSwap();
  bool m_WarnedGone = false;
};

class UseItemTrapAction : public BTActionBase {
 public:
  bt::SharedFloat minH{3.0f};
  bt::SharedFloat maxH{6.0f};
  bt::SharedFloat trapHorSpeed{30.0f};
  bt::SharedFloat trapAnimDuration{1.0f};

  // Run state.
  std::shared_ptr<BehaviorInfo> animal;
  engine::Ref<engine::GameObject> trapObj;
  float h = 0;
  float trapDuration = 0;
  float trapRemain = 0;
  float trapAnimRemain = 0;

  std::shared_ptr<BehaviorInfo> FindMyAiming();

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  void Recycle();
  bool m_Recycled = true;
  bool m_WarnedGone = false;
};

void RegisterItemTasks();

}  // namespace HuntSim
