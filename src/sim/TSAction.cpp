/*
 * Connects a tree task to a script that does its work, and lets another task write a result into
 * the behaviour's record.
 */
#include "sim/TSAction.h"

#include "bridge/TSBridge.h"
#include "platform/engine/Time.h"
#include "sim/BehaviorInfo.h"

namespace HuntSim {

void TSAction::OnStart() {
  if (HuntGame::TSBridge::TsScriptAction.IsSet()) HuntGame::TSBridge::TsScriptAction(ScriptName.Get(), this);
}

bt::TaskStatus TSAction::OnUpdate() {
  // Runs before Status is read, so a status the script sets in this call is answered in the same
  // update.
  if (UpdateAction.IsSet()) UpdateAction(engine::Time::deltaTime());
  return Status;
}

void TSAction::OnRunComplete() { UpdateAction = nullptr; }

bt::Value TSAction::GetVariable(const std::string& name) const {
  bt::Value found;
  for (const bt::NamedVariable& v : Variables)
    if (v.name == name && v.variable) found = v.variable->GetValue();
  return found;
}

void SetCompletedResultAction::OnStart() {
  if (BehaviorInfo* info = Info()) info->CompletedResult = CompletedResult;
}

}  // namespace HuntSim
