#pragma once
// Hands a task's work to a script function: at start the script is told (script name, task), installs
// UpdateAction and sets Status; each update runs UpdateAction and answers Status.
#include <functional>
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

  // The script bridge's TsScriptAction slot, held here until the bridge's own slot serves the task.
  static inline std::function<void(const std::string& scriptName, TSAction* task)> TsScriptAction;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  // The update work belongs to one run.
  void OnRunComplete() override;
  // The value of the last variable with that name; empty when none.
  bt::Value GetVariable(const std::string& name) const;

  static void ResetStatics() { TsScriptAction = nullptr; }
};

// Sets the behaviour's record's CompletedResult when it starts; succeeds.
class SetCompletedResultAction : public BTActionBase {
 public:
  std::string CompletedResult;
  void OnStart() override;
};

}  // namespace HuntSim
