#pragma once
// An environment over an in-memory module tree, with console lines and the log captured.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/script/BindingTable.h"
#include "platform/script/ILoader.h"
#include "platform/script/ScriptEnv.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace scripttest {

class MemoryLoader : public script::ILoader {
 public:
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;

  bool FileExists(const std::string& path) override {
    asked.push_back(path);
    return files.count(path) > 0;
  }
  std::string ReadFile(const std::string& path, std::string& debugPath) override {
    auto it = files.find(path);
    if (it == files.end()) throw std::runtime_error("no file " + path);
    debugPath = "/mem/" + path;
    return it->second;
  }
};

class ScriptFixture : public ::testing::Test {
 protected:
  // Tests add their classes here before the first env() call.
  script::BindingTable table;
  std::shared_ptr<MemoryLoader> loader = std::make_shared<MemoryLoader>();
  std::vector<std::string> console;
  testsupport::LogCapture log;
  testsupport::FrameStepper stepper;
  double runBudgetSeconds = 10;

  script::ScriptEnv& env() {
    if (!m_Env) m_Env = MakeEnv();
    return *m_Env;
  }
  std::unique_ptr<script::ScriptEnv> MakeEnv(int port = -1) {
    script::ScriptEnvOptions options;
    options.consoleOut = [this](std::string_view line) { console.emplace_back(line); };
    options.runBudgetSeconds = runBudgetSeconds;
    return std::make_unique<script::ScriptEnv>(loader, port, table, options);
  }
  void ResetEnv() { m_Env.reset(); }
  // Error entries of the log, in order.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(engine::ELogLevel::Error)) out.push_back(e.text);
    return out;
  }

 private:
  std::unique_ptr<script::ScriptEnv> m_Env;
};

}  // namespace scripttest
