#pragma once
// Records the tuner's start; the test sets the start result and raises uploads.
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/IPerformanceTuner.h"

namespace sdk {

class PerformanceTunerStandIn final : public IPerformanceTuner {
 public:
  explicit PerformanceTunerStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}

  std::string Start() override;
  Event<std::string>& OnUploadTelemetry() override { return m_Upload; }

  void SetStartResult(std::string errorCodeName);
  bool IsStarted() const;

 private:
  std::shared_ptr<CallJournal> m_Journal;
  mutable std::mutex m_Mutex;
  std::string m_StartResult = "Ok";
  bool m_Started = false;
  Event<std::string> m_Upload;
};

}  // namespace sdk
