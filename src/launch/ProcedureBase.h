#pragma once
// Base of every procedure of the program.
#include <memory>

#include "platform/framework/ProcedureState.h"

namespace HuntGame {

class ProcedureBase : public framework::ProcedureState {
 public:
  virtual bool UseNativeDialog() const = 0;

  // Lives exactly as long as the procedure; script wrappers watch it, since the framework owns procedures.
  const std::shared_ptr<void>& Life() const { return m_Life; }

 private:
  std::shared_ptr<void> m_Life = std::make_shared<char>(0);
};

}  // namespace HuntGame
