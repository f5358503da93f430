#pragma once
// A procedure that never leaves: an entrance for scenes that start nothing.
#include "launch/ProcedureBase.h"

namespace HuntGame {

class ProcedureNone : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
};

}  // namespace HuntGame
