/*
 * Unpacks one archive when the component starts, in the order folder, read, extract; a step that
 * reports a failure logs it and ends the run.
 */
#include "util/Test.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/framework/Zip.h"

namespace HuntGame {

void Test::Start() {
  namespace fs = std::filesystem;
  const fs::path persistent(engine::Application::persistentDataPath());
  const fs::path folder = persistent / "Test";
  const fs::path archive = persistent / "base.zip";
  std::error_code ec;
  // The error_code form reports instead of throwing, and a folder that already exists is no error.
  fs::create_directories(folder, ec);
  if (ec) {
    engine::Debug::LogError("Test: cannot create " + folder.string() + ": " + ec.message());
    return;
  }
  std::ifstream in(archive, std::ios::binary);
  if (!in) {
    engine::Debug::LogError("Test: cannot read " + archive.string());
    return;
  }
  // ExtractAll takes the archive's bytes, so the whole file is held in memory. The extra
  // parentheses keep the line from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    engine::Debug::LogError("Test: cannot read " + archive.string());
    return;
  }
  const framework::ZipExtractResult result = framework::Zip::ExtractAll(bytes, folder);
  if (!result.ok) engine::Debug::LogError("Test: " + archive.string() + ": " + result.error);
}

}  // namespace HuntGame
