/*
 * Registers a loader that gives the bytes of an ".asset" file to the tree parser and wraps the
 * result in an ExternalBehaviorTree; when the parser yields no tree, the load fails with an
 * AssetError naming the path.
 */
#include "sim/BehaviorTreeAsset.h"

#include "platform/bt/TreeAssetParser.h"
#include "platform/engine/AssetTypes.h"

namespace HuntSim {

void RegisterTreeAssetType() {
  engine::AssetTypes::Register<ExternalBehaviorTree>(
      {".asset"}, [](const engine::AssetSource& source, engine::AssetLoadContext&) {
        bt::TreeAssetPtr tree = bt::TreeAssetParser::Load(source.bytes, source.path);
        if (!tree) {
          return engine::AssetResult::Fail(engine::EAssetStatus::AssetError,
                                           "'" + source.path + "' is not a valid tree asset");
        }
        return engine::AssetResult{std::make_shared<ExternalBehaviorTree>(std::move(tree)), engine::EAssetStatus::Ok, {}};
      });
}

}  // namespace HuntSim
