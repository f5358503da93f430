#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace hunt::app {

struct HostOptions {
  std::filesystem::path package;
  std::filesystem::path data = ".hunthost/data";
  std::filesystem::path cache = ".hunthost/cache";
  std::int64_t frames = 300;  // 0 runs until the application quits
  double dt = 0.015625;       // exact in binary, so runs repeat
  std::optional<std::uint32_t> seed;
  engine::ELogThreshold logLevel = engine::ELogThreshold::Info;
  bool listTasks = false;  // print the task reference and exit
  std::filesystem::path touches;  // a touch script played from the first frame; empty: none
  // Stands in for the device's language; read at the start only, like a device setting.
  engine::SystemLanguage systemLanguage = engine::SystemLanguage::English;
};

// Parses the command line. On success fills `options` and answers nullopt; otherwise answers the exit
// code (0 after --help, 2 for bad options) having written the message to `out` or `err`.
std::optional<int> ParseHostOptions(int argc, const char* const* argv, HostOptions& options, std::ostream& out,
                                    std::ostream& err);

}  // namespace hunt::app
