#pragma once
// Starts the customer-support SDK when created. Its init callback may come on an SDK thread: it only
// posts the answer to MessageManager's update queue (dropped when there is none).
#include <string>

#include "platform/engine/Component.h"

namespace HuntGame {

class AIHelpUtil : public engine::Behaviour {
  ENGINE_COMPONENT(AIHelpUtil, engine::Behaviour)

 public:
  AIHelpUtil();

  std::string appKey;
  std::string domain;
  std::string androidAppId;
  std::string iosAppId;

  void Awake() override;
  // Writes both pieces to the standard output on one line, and flushes.
  void OnAIHelpInitializedCallback(bool isSuccess, const std::string& message);
  static void showOperation();
};

}  // namespace HuntGame
