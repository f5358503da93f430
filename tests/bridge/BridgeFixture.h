/*
 * Builds a fresh script environment for each test and clears the static TSBridge state before and
 * after it. Tests drive the scripts through env() or Run and read what happened from the slots,
 * the captured log and the console lines. The slots outlive a test, so whatever a script assigns
 * to them must be dropped before its environment goes.
 */
#pragma once
// A script environment with the engine and bridge bindings, and the bridge's statics reset around
// every test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/Bindings.h"
#include "bridge/TSBridge.h"
#include "platform/script/BindingTable.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ILoader.h"
#include "platform/script/ScriptEnv.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace bridgetest {

// Every slot unset and the counters at their initial values.
inline void ResetAll() {
// The slot list is expanded with a macro that clears each entry, so a new row in the list is reset
// without a change here.
#define TSBRIDGE_SLOT(name, result, args, kind, unset) HuntGame::TSBridge::name.Set({});
#include "bridge/TSBridgeSlots.inc"
#undef TSBRIDGE_SLOT
  HuntGame::TSBridge::guideMeatCount = -1;
  HuntGame::TSBridge::blockAfterCollectedFirstMeat = false;
  HuntGame::TSBridge::clickedMeatCount = 0;
}

class NoModules : public script::ILoader {
 public:
  bool FileExists(const std::string&) override { return false; }
  std::string ReadFile(const std::string& path, std::string&) override {
    throw std::runtime_error("no module " + path);
  }
};

class BridgeFixture : public ::testing::Test {
 public:
  BridgeFixture() {
    ResetAll();
    // Both sets of bindings go into the table before the environment is created from it.
    script::RegisterEngineBindings(m_Table);
    HuntGame::RegisterBridgeBindings(m_Table);
    script::ScriptEnvOptions options;
    options.consoleOut = [this](std::string_view line) { console.emplace_back(line); };
    m_Env = std::make_unique<script::ScriptEnv>(std::make_shared<NoModules>(), -1, m_Table, options);
    m_Env->Eval("globalThis.B = host.HuntGame.TSBridge; globalThis.HG = host.HuntGame; globalThis.E = host.engine;");
  }
  // The body runs before the members are destroyed, so script functions held by slots are released
  // while m_Env still exists.
  ~BridgeFixture() override { ResetAll(); }

  script::ScriptEnv& env() { return *m_Env; }
  // String(result) of an expression, or the thrown error's message.
  std::string Run(const std::string& code) {
    // The code is placed inside String(...), so it must be one expression; statements need a
    // function called on the spot. A thrown error comes back as text and shows up in the failed
    // comparison.
    return m_Env
        ->EvalAs<std::string>("(() => { try { return String(" + code + "); } catch (e) { return e.message; } })()")
        .value_or("<no value>");
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(engine::ELogLevel::Error)) out.push_back(e.text);
    return out;
  }

  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  std::vector<std::string> console;

 private:
  script::BindingTable m_Table;
  // Declared last and therefore destroyed first, while the console list its output callback writes
  // to is still alive.
  std::unique_ptr<script::ScriptEnv> m_Env;
};

}  // namespace bridgetest
