#pragma once
// The package-mode start: marks the base content as in place for this build, then starts the scripts.
#include <string>

#include "launch/ProcedureBase.h"

namespace HuntGame {

class ProcedureInitResources : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

 private:
  void InitResourceComplete();

  bool _InitComplete = false;
  const std::string _PreInternalResourceVersionKey = "__Pre_Internal_Resource_Version__";
  const std::string _InternalResourceVersionKey = "__Internal_Resource_Version__";
  const std::string _BaseFileDecompressedKey = "BaseFileDecompressed";
};

}  // namespace HuntGame
