#pragma once
// An engine over a temporary folder with the framework's types registered; components go on one object.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/FrameworkTypes.h"
#include "support/FrameStepper.h"

namespace fwtest {

using Journal = std::vector<std::string>;

class FrameworkTest : public ::testing::Test {
 protected:
  testsupport::FrameStepper stepper;

  void SetUp() override { framework::RegisterFrameworkTypes(); }
  void TearDown() override { framework::FrameworkEntry::Shutdown(); }

  template <class T>
  T* Add() {
    if (m_Object == nullptr) m_Object = engine::GameObject::Create("Framework");
    return m_Object->AddComponent<T>();
  }
  // The base component drives the framework's update from the engine's Update phase.
  framework::BaseComponent* Base() { return Add<framework::BaseComponent>(); }
  void Step(int frames = 1) { stepper.StepFrames(frames, 0.125); }

  std::filesystem::path Data() { return stepper.dir().path() / "data"; }
  std::filesystem::path Package() { return stepper.dir().path() / "package"; }
  std::filesystem::path Cache() { return stepper.dir().path() / "cache"; }
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) {
    return stepper.dir().Write(relative, bytes);
  }

 private:
  engine::GameObject* m_Object = nullptr;
};

}  // namespace fwtest
