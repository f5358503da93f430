#pragma once
// Customers spreading over a ground's row of stand points, and the guards the trees use around batches:
// who is ready, who is left, the machine gun, the aiming animation.
#include <string>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/Vector.h"
#include "sim/BehaviorInfo.h"
#include "sim/TaskBases.h"

namespace HuntSim {

namespace v2 {
// Free and armed (weapon bullets or item bullets), as CustomerBehaviorInfoHelper says, without building keys.
bool CanShoot(BehaviorInfo& customer);
// `value` brought into 0..m − 1; m ≥ 1.
int Wrap(int value, int m);
// The stand point after `cur` on the way to `target` over a row of m points.
int NextSpreadStep(int cur, int target, int m);
}  // namespace v2

class GetSpreadOutPos : public BTActionBase {
 public:
  bt::SharedVector3 SpreadOutStepPos;
  bt::SharedFloat around{5.0f};
  bt::SharedFloat chkAround{7.0f};
  bt::SharedInt sparedOutMax{12};

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  std::string m_Base;
  int m_BaseGround = 0;
  std::string m_Path;
  bool m_Warned = false;
};

class RandomNewSpreadOutPos : public BTActionBase {
 public:
  int sparedOutMax = 12;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Done = false;
};

class SetSpreadBackTarget : public BTActionBase {
 public:
  bt::SharedInt sparedOutMax{12};

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Done = false;
};

class SetCustomerPreparedToBatch : public BTActionBase {
 public:
  int batch = 0;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class WaitAllAliveCustomerPreparedToBatch : public BTActionBase {
 public:
  int batch = 0;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  std::string m_Key;
};

class CheckAllAliveCustomerPreparedToBatch : public BTActionBase {
 public:
  bt::SharedInt batch;

  bt::TaskStatus OnUpdate() override;

 private:
  std::string m_Key;
};

class CheckHasAliveAnimal : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

class CheckHasAliveCustomer : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

class CheckHasAnyCustomer : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

class CheckCustoemrNotUseMachinegun : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

class GetAimAnimName : public BTActionBase {
 public:
  bt::SharedString aimAnimName;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

void RegisterSpreadTasks();

}  // namespace HuntSim
