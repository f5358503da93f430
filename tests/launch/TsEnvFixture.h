/*
 * Runs a real launch object inside a framework procedure and lets a test decide which settings and
 * bundle files it finds. SetUp registers the types, the test writes its files, Start builds the
 * components and Step advances frames; the procedure can be reached only after the first step.
 * Script output goes through a global pointer into the fixture's vector, so that pointer is set
 * before a procedure is built and cleared after the framework has shut down.
 */
#pragma once
// A framework with a resource component and one procedure that forwards to a TsEnvLaunch, as
// ProcedureLaunchTsEnv does, over an engine whose package, cache and data folders are temporary.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "launch/GameEntry.h"
#include "launch/TsEnvLaunch.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/ProcedureTypes.h"
#include "platform/framework/ResourceComponent.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace tsenvtest {

// Global because the framework makes the procedure from its registered type name, which leaves no
// constructor argument for a test's vector. While it is null, output is dropped.
inline std::vector<std::string>* g_Console = nullptr;

class TsEnvProcedure : public framework::ProcedureState {
 public:
  TsEnvProcedure() {
    script::ScriptEnvOptions options;
    // Reads the pointer on each line instead of capturing the vector, so the callback holds
    // nothing that dies with a test.
    options.consoleOut = [](std::string_view line) {
      if (g_Console != nullptr) g_Console->emplace_back(line);
    };
    launch.SetEnvOptions(options);
  }
  void OnEnter(framework::ProcedureOwner& owner) override { launch.Enter(owner); }
  void OnUpdate(framework::ProcedureOwner& owner, float elapse, float real) override {
    launch.Update(owner, elapse, real);
  }
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override { launch.Leave(owner, isShutdown); }
  void OnDestroy(framework::ProcedureOwner& owner) override { launch.Destroy(owner); }

  HuntGame::TsEnvLaunch launch;
};

class TsEnvTest : public ::testing::Test {
 protected:
  static constexpr const char* kBundlePath = "Assets/_Project_Assets/TsScripts/bundle.js";

  testsupport::LogCapture log;
  testsupport::FrameStepper stepper;
  std::vector<std::string> console;

  void SetUp() override {
    g_Console = &console;
    framework::RegisterFrameworkTypes();
    framework::ProcedureTypes::Register<TsEnvProcedure>("tsenvtest.TsEnvProcedure");
  }
  void TearDown() override {
    // Shutdown comes first because leaving the procedure can still run script listeners that
    // print.
    framework::FrameworkEntry::Shutdown();
    g_Console = nullptr;
  }

  std::filesystem::path Package() { return stepper.dir().path() / "package"; }
  std::filesystem::path Cache() { return stepper.dir().path() / "cache"; }
  void WritePackage(const std::string& relative, const std::string& text) {
    stepper.dir().Write("package/" + relative, text);
  }
  void WriteConfig(const std::string& json) { WritePackage("BuiltinResources/Env/TsEnvConfig.json", json); }
  void WriteBundle(const std::string& code) {
    // The path goes into the JSON unescaped, so it must hold no quote or back slash.
    WriteConfig(std::string(R"({"assetBundlePath": ")") + kBundlePath + "\"}");
    WritePackage(kBundlePath, code);
  }

  // The framework objects; the procedure is entered in the first step.
  void Start() {
    engine::GameObject* go = engine::GameObject::Create("Framework");
    go->AddComponent<framework::BaseComponent>();
    go->AddComponent<framework::ResourceComponent>();
    procedures = go->AddComponent<framework::ProcedureComponent>();
    procedures->SetAvailableProcedureTypeNames({"tsenvtest.TsEnvProcedure"});
    procedures->SetEntranceProcedureTypeName("tsenvtest.TsEnvProcedure");
    HuntGame::GameEntry::InitBuiltinComponents();
  }
  // A frame is 0.125 s, which binary floating point holds exactly, so summed clocks compare
  // cleanly: three steps give 0.375.
  void Step(int frames = 1) { stepper.StepFrames(frames, 0.125); }

  HuntGame::TsEnvLaunch& launch() {
    // Needs Start first, since procedures is null until then. A procedure that cannot be found
    // becomes an exception here instead of a null dereference.
    auto* p = dynamic_cast<TsEnvProcedure*>(procedures->GetProcedure("tsenvtest.TsEnvProcedure"));
    if (p == nullptr) throw std::logic_error("the procedure is not made yet");
    return p->launch;
  }
  script::ScriptEnv* env() { return launch().jsEnv(); }
  framework::ProcedureOwner& owner() { return procedures->Owner(); }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(engine::ELogLevel::Error)) out.push_back(e.text);
    return out;
  }

  framework::ProcedureComponent* procedures = nullptr;
};

}  // namespace tsenvtest
