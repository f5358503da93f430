/*
 * Serves script modules by path, either from the built-in resources or from files under one
 * folder. FileExists and ReadFile put each path through the same steps: Refused rejects by
 * spelling, IsBuiltin picks the source, and ResolveUnder checks file paths against the folder.
 * Both therefore agree on which paths are open to scripts.
 */
#include "launch/TsLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/BuiltinResources.h"
#include "platform/engine/Paths.h"

namespace HuntGame {
namespace {

std::string ForwardSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool IsBuiltin(std::string_view filepath) { return filepath.starts_with(TsLoader::kBuiltinPrefix); }

// Module paths come from scripts: only plain relative paths below the loader's roots are served.
bool Refused(std::string_view filepath) {
  const std::string path = ForwardSlashes(std::string(filepath));
  // An embedded NUL is refused because file APIs that take C strings would stop reading the path
  // there.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return true;
  // Catches drive paths such as `C:/x` and `C:x`.
  if (path.size() > 1 && path[1] == ':') return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    // Compares whole segments: `a/../b` is refused at its second segment, while `a..b/c` passes.
    if (path.compare(start, slash == std::string::npos ? std::string::npos : slash - start, "..") == 0) return true;
    if (slash == std::string::npos) return false;
    start = slash + 1;
  }
}

std::string Join(const std::string& directory, const std::string& filepath) {
  if (directory.empty()) return filepath;
  const char last = directory.back();
  // `cache` and `cache/` joined with `a.js` both give `cache/a.js`.
  return last == '/' || last == '\\' ? directory + filepath : directory + "/" + filepath;
}

}  // namespace

TsLoader::TsLoader(std::string directory) : _Directory(std::move(directory)) {}

bool TsLoader::FileExists(const std::string& filepath) {
  if (Refused(filepath)) return false;
  if (IsBuiltin(filepath)) return engine::BuiltinResources::Exists(filepath);
  const auto file = engine::Paths::ResolveUnder(_Directory, ForwardSlashes(filepath));
  std::error_code ec;
  // The overload taking an error code reports a file system error as false, where the other one
  // would throw.
  return file && std::filesystem::is_regular_file(*file, ec);
}

std::string TsLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
  // Filled in before the checks, so the caller has the path even when this throws.
  debugpath = GetScriptDebugPath(filepath);
  if (Refused(filepath)) throw std::runtime_error("module path refused: " + filepath);
  if (IsBuiltin(filepath)) {
    auto asset = engine::BuiltinResources::Load<engine::TextAsset>(filepath);
    if (!asset) throw std::runtime_error("no built-in module " + filepath);
    return std::string(asset->text());
  }
  // The check resolves symlinks; the read itself takes the path as joined.
  if (!engine::Paths::ResolveUnder(_Directory, ForwardSlashes(filepath)))
    throw std::runtime_error("module path refused: " + filepath);
  std::ifstream in(Join(_Directory, filepath), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + Join(_Directory, filepath));
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the input stream only: an empty file sets the fail bit on `text`, not on `in`, and is
  // returned as an empty string.
  if (in.bad()) throw std::runtime_error("cannot read " + Join(_Directory, filepath));
  return text.str();
}

std::string TsLoader::GetScriptDebugPath(const std::string& filepath) const {
  if (IsBuiltin(filepath))
    return ForwardSlashes(Join(engine::Application::dataPath() + "/" + kBuiltinSourceFolder, filepath));
  return ForwardSlashes(Join(_Directory, filepath));
}

}  // namespace HuntGame
