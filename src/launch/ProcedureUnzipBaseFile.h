#pragma once
// Unpacks the package's base content into the persistent data folder on the first start of a build. The
// unpacking is not built yet: the procedure says so once and goes to the splash, writing no setting, so the
// content is read from the package as it is.
#include <string>

#include "launch/ProcedureBase.h"

namespace HuntGame {

class ProcedureUnzipBaseFile : public ProcedureBase {
 public:
  const std::string _PreInternalResourceVersionKey = "__Pre_Internal_Resource_Version__";
  const std::string _InternalResourceVersionKey = "__Internal_Resource_Version__";
  const std::string _BaseFileDecompressedKey = "BaseFileDecompressed";

  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace HuntGame
