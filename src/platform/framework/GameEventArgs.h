#pragma once
// Arguments of a framework event: pooled objects that carry their event id.
#include "platform/framework/ReferencePool.h"

namespace framework {

class GameEventArgs : public IReference {
 public:
  virtual int Id() const = 0;
};

}  // namespace framework
