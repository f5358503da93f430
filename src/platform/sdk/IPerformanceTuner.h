#pragma once
// The Android Performance Tuner.
#include <string>

#include "platform/sdk/Event.h"

namespace sdk {

class IPerformanceTuner {
 public:
  virtual ~IPerformanceTuner() = default;
  // The name of the start result's error code ("Ok" on success).
  virtual std::string Start() = 0;
  // Raised with the upload request's name, on the tuner's thread.
  virtual Event<std::string>& OnUploadTelemetry() = 0;
};

}  // namespace sdk
