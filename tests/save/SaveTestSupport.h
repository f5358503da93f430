#pragma once
// Shared pieces of the save tests: an engine over a temporary persistent folder, reset of the
// process-wide save state, and small file helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "save/LumPrefs.h"
#include "save/SaveCoreSqlite.h"
#include "save/SaveSettings.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace savetest {

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HuntGame::SaveCoreSqlite::SetWriterPeriod(std::chrono::milliseconds(1000));
    HuntGame::SaveCoreSqlite::SetBusyTimeout(std::chrono::milliseconds(5000));
    HuntGame::SaveCoreSqlite::ResetLockFailWarnings();
  }
  void TearDown() override {
    HuntGame::LumPrefs::Shutdown();
    HuntGame::LumPrefs::saveCore.reset();
    HuntGame::LumPrefs::blockSave = false;
    HuntGame::SaveSettings::Configure(HuntGame::SaveSettings::Defaults());
  }

  std::filesystem::path Data() const { return engine::Application::persistentDataPath(); }
  std::filesystem::path File(const std::string& name) const { return Data() / name; }

  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
};

}  // namespace savetest
