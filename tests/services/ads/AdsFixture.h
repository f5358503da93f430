#pragma once
// One engine with a MessageManager, fresh SDK stand-ins and fresh ad statics, on Android unless told.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "bridge/TSBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "services/ads/AdMediator.h"
#include "services/ads/DummySource.h"
#include "services/ads/MaxSource.h"
#include "services/queue/MessageManager.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "support/SdkStandInScope.h"
#include "util/ServiceSettings.h"

namespace adstest {

struct AdsFixture : ::testing::Test {
  AdsFixture() {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    ResetAds();
    manager = engine::GameObject::Create("MessageManager")->AddComponent<HuntGame::MessageManager>();
  }
  ~AdsFixture() override {
    sdks.maxSdk().JoinWorkers();
    ResetAds();
    HuntGame::TSBridge::IsHg3Unlocked = nullptr;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  }
  static void ResetAds() {
    HuntGame::AdMediator::ResetStatics();
    HuntGame::MaxSource::ResetStatics();
    HuntGame::DummySource::ResetStatics();
  }

  // As the SDK does: from a thread of its own.
  template <class F>
  static void FromSdkThread(F raise) {
    std::thread(raise).join();
  }

  // Journal lines of one SDK, in order.
  std::vector<std::string> LinesOf(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : sdks.Lines())
      if (line.starts_with(prefix)) out.push_back(line);
    return out;
  }
  // The design events sent, as "name:key:value".
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    const std::string head = "GameAnalytics.NewDesignEvent(\"";
    for (const std::string& line : sdks.Lines())
      if (line.starts_with(head)) out.push_back(line.substr(head.size(), line.size() - head.size() - 2));
    return out;
  }

  const ServiceKit::ServiceSettings& settings = ServiceKit::ServiceSettings::Current();
  testsupport::FrameStepper stepper;
  testsupport::SdkStandInScope sdks;
  testsupport::LogCapture log;
  HuntGame::MessageManager* manager = nullptr;
};

}  // namespace adstest
