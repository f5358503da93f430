/*
 * Fills the behaviour tree library's registries with everything a tree asset of this simulation
 * can name. It sets up the standard tasks and the asset type, then the two variable types, then
 * the abstract bases and the concrete tasks that name them as parents, and last the resolver that
 * turns a tree name into a tree. Tasks are registered here directly or through the Register
 * functions of the other task sources.
 */
#include "sim/SimTasks.h"

#include "platform/bt/StandardTasks.h"
#include "sim/AnimationTasks.h"
#include "sim/BTManager.h"
#include "sim/BehaviorTreeAsset.h"
#include "sim/CreateGameObjectAction.h"
#include "sim/DirectMoveTasks.h"
#include "sim/FeedTasks.h"
#include "sim/GenericTasks.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundTasks.h"
#include "sim/MoveTasks.h"
#include "sim/NavMoveTasks.h"
#include "sim/RandomPosTasks.h"
#include "sim/RotateTasks.h"
#include "sim/SightTasks.h"
#include "sim/SnapshotAction.h"
#include "sim/SubBehaviorAction.h"
#include "sim/TSAction.h"

namespace HuntSim {

void RegisterSimTasks() {
  bt::RegisterStandardTasks();
  RegisterTreeAssetType();
  // The reader accepts null alone and reports failure for other JSON, since an actor exists only
  // at run time and cannot be written in an asset.
  bt::VariableTypes::Register<engine::Ref<HuntActor>>(
      "Huntable",
      [](const nlohmann::json& j, engine::Ref<HuntActor>& out) {
        if (!j.is_null()) return false;
        out = nullptr;
        return true;
      },
      "an actor, only null (bound at run time)", [](const engine::Ref<HuntActor>&) { return std::string("null"); });
  bt::VariableTypes::Register<StringList>(
      "StringList",
      [](const nlohmann::json& j, StringList& out) {
        // Null and an empty array stay different: null gives no list, [] gives a list with no
        // strings.
        if (j.is_null()) {
          out = nullptr;
          return true;
        }
        if (!j.is_array()) return false;
        // Filled aside and handed over only when each item has passed, so ["a", 3] fails and
        // leaves out as it was.
        auto list = std::make_shared<std::vector<std::string>>();
        for (const auto& item : j) {
          if (!item.is_string()) return false;
          list->push_back(item.get<std::string>());
        }
        out = std::move(list);
        return true;
      },
      "a list of strings, or null", [](const StringList& list) { return list ? bt::ValueText(*list) : std::string("null"); });

  // These carry no name for assets; they place the two bases under the library's Action and
  // Conditional, so the tasks below can give them as parent.
  bt::TaskFactory::RegisterAbstract<BTActionBase, bt::Action>();
  bt::TaskFactory::RegisterAbstract<BTConditionalBase, bt::Conditional>();
  // The quoted names are what assets are matched against, while the member pointers are checked by
  // the compiler. Renaming a member therefore needs no change to its string, and changing a string
  // breaks assets that use it.
  bt::TaskFactory::Register<SubBehaviorAction, BTActionBase>("SubBehaviorAction")
      .Field("ExternalBehavior", &SubBehaviorAction::ExternalBehavior)
      .Field("InterVal", &SubBehaviorAction::InterVal);
  bt::TaskFactory::Register<TSAction, BTActionBase>("TSAction")
      .Field("ScriptName", &TSAction::ScriptName)
      .Field("Variables", &TSAction::Variables)
      .Field("Status", &TSAction::Status);
  bt::TaskFactory::Register<SetCompletedResultAction, BTActionBase>("SetCompletedResultAction")
      .Field("CompletedResult", &SetCompletedResultAction::CompletedResult);
  bt::TaskFactory::Register<SnapshotAction, BTActionBase>("SnapshotAction")
      .Field("Actor", &SnapshotAction::Actor)
      .Field("Destroy", &SnapshotAction::Destroy)
      .Field("Position", &SnapshotAction::Position)
      .Field("Animator", &SnapshotAction::Animator)
      .Field("NavAgent", &SnapshotAction::NavAgent)
      .Field("isActive", &SnapshotAction::isActive);
  RegisterHuntGroundTasks();
  RegisterGenericTasks();
  RegisterFeedTasks();
  RegisterAnimationTasks();
  RegisterSightTasks();
  RegisterMoveTasks();
  RegisterNavMoveTasks();
  RegisterDirectMoveTasks();
  RegisterRotateTasks();
  RegisterRandomPosTasks();
  bt::TaskFactory::Register<CreateGameObjectAction, BTActionBase>("CreateGameObjectAction")
      .Field("Prefab", &CreateGameObjectAction::Prefab)
      .Field("CreatPos", &CreateGameObjectAction::CreatPos)
      .Field("storedValue", &CreateGameObjectAction::storedValue)
      .Field("Revertible", &CreateGameObjectAction::Revertible)
      .Field("assetPath", &CreateGameObjectAction::assetPath)
      .Field("usedAb", &CreateGameObjectAction::usedAb)
      .Field("loadComplete", &CreateGameObjectAction::loadComplete);

  // The manager is looked up at each call and not captured, so registration may run before one
  // exists; until then a name resolves to null.
  bt::TreeRef::SetResolver([](const std::string& name) -> bt::TreeAssetPtr {
    BTManager* manager = BTManager::Instance();
    return manager != nullptr ? manager->GetBehaviorItem(name) : nullptr;
  });
}

}  // namespace HuntSim
