#pragma once
// Tree assets as an asset type of the engine's asset store, so that the framework's resource component can
// load them like any other asset (the parser does the loading).
#include "platform/bt/TreeAsset.h"
#include "platform/engine/Asset.h"

namespace HuntSim {

class ExternalBehaviorTree : public engine::Asset {
  ENGINE_ASSET(ExternalBehaviorTree, engine::Asset)

  explicit ExternalBehaviorTree(bt::TreeAssetPtr tree) : m_Tree(std::move(tree)) {}
  const bt::TreeAssetPtr& tree() const { return m_Tree; }

 private:
  bt::TreeAssetPtr m_Tree;
};

// Registers ExternalBehaviorTree for ".asset" files; calling it again is harmless.
void RegisterTreeAssetType();

}  // namespace HuntSim
