#pragma once
// Hands a task's work to a script function: at start the bridge's TsScriptAction is told (script name, task),
// and the script installs UpdateAction and sets Status; each update runs UpdateAction and answers Status.
#include <memory>
#include <string>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskStatus.h"
#include "platform/bt/Value.h"
#include "platform/script/Delegate.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class TSAction : public BTActionBase {
 public:
  bt::SharedString ScriptName;
  std::vector<bt::NamedVariable> Variables;
  script::Delegate<void(float)> UpdateAction;
  // Kept across runs: the script sets it again at each start.
  bt::TaskStatus Status = bt::TaskStatus::Running;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  // The update work belongs to one run.
  void OnRunComplete() override;
  // The value of the last variable with that name; empty when none.
  bt::Value GetVariable(const std::string& name) const;
};

// Sets the behaviour's record's CompletedResult when it starts; succeeds.
class SetCompletedResultAction : public BTActionBase {
 public:
  std::string CompletedResult;
  void OnStart() override;
};

}  // namespace HuntSim
