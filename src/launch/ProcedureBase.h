#pragma once
// Base of every procedure of the program.
#include "platform/framework/ProcedureState.h"

namespace HuntGame {

class ProcedureBase : public framework::ProcedureState {
 public:
  virtual bool UseNativeDialog() const = 0;
};

}  // namespace HuntGame
