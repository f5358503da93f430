/*
 * Has the resource component initialise its resources, then records this build's number in the
 * settings and moves on to the scripts. The completion callback only raises a flag, because the
 * state change needs the owner that OnUpdate receives.
 */
#include "launch/ProcedureInitResources.h"

#include "launch/GameEntry.h"
#include "launch/ProcedureLaunchTsEnv.h"
#include "platform/framework/Log.h"

namespace HuntGame {

void ProcedureInitResources::OnEnter(framework::ProcedureOwner&) {
  _InitComplete = false;
  const HuntGame::BuildInfo* build = GameEntry::BuiltinData->BuildInfo();
  if (build == nullptr) {
    framework::Log::Error("ProcedureInitResources: there is no build record.");
    return;
  }
  framework::SettingComponent& setting = *GameEntry::Setting;
  const int stored = setting.Has(_InternalResourceVersionKey) ? setting.GetInt(_InternalResourceVersionKey) : -1;
  // Keeps the number about to be replaced: stored 5 under build 7 records 5, while a first start
  // records 7.
  if (stored != build->InternalGameVersion)
    setting.SetInt(_PreInternalResourceVersionKey, stored < 0 ? build->InternalGameVersion : stored);
  GameEntry::Resource->InitResources([this] { InitResourceComplete(); });
}

void ProcedureInitResources::InitResourceComplete() {
  const HuntGame::BuildInfo* build = GameEntry::BuiltinData->BuildInfo();
  framework::SettingComponent& setting = *GameEntry::Setting;
  // Written only on completion; the mark and the matching number together let ProcedureLaunch skip
  // unpacking next time.
  setting.SetBool(_BaseFileDecompressedKey, true);
  setting.SetInt(_InternalResourceVersionKey, build != nullptr ? build->InternalGameVersion : 0);
  setting.Save();
  _InitComplete = true;
}

void ProcedureInitResources::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  if (_InitComplete) ChangeState<ProcedureLaunchTsEnv>(owner);
}

}  // namespace HuntGame
