/*
 * Fetches the Android log through a Java class and writes it to a text file under the persistent
 * data folder. Save checks the bridge, obtains the log, creates the log folder and hands the text
 * to WriteLog, which scripts also reach through SaveLog. Paths are resolved against the data
 * folder before anything is created or written, and failures end in the error log.
 */
#include "ui/debug/LogcatHelper.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Paths.h"

namespace HuntGame {
namespace fs = std::filesystem;

namespace {

// Paths handed in by scripts stay inside the persistent data folder: an absolute path must lie in it, a
// relative one is taken from it. Answers the target, or nullopt with `reason`.
std::optional<fs::path> UnderDataFolder(std::string_view path, std::string& reason) {
  const std::string& root = engine::Application::persistentDataPath();
  std::string_view relative = path;
  // The character after the root must be a separator, so with root "/data/app" the path
  // "/data/app2/x" does not count as inside. "/data/app/Logcat/a.txt" does, and becomes
  // "Logcat/a.txt".
  const bool inRoot = !root.empty() && relative.size() > root.size() && relative.substr(0, root.size()) == root &&
                      (relative[root.size()] == '/' || relative[root.size()] == '\\');
  if (inRoot) {
    relative.remove_prefix(root.size() + 1);
  } else if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) {
    reason = "'" + std::string(path) + "' is outside the persistent data folder";
    return std::nullopt;
  }
  std::optional<fs::path> resolved = engine::Paths::ResolveUnder(root, relative);
  if (!resolved) reason = "'" + std::string(path) + "' is refused";
  return resolved;
}

// Everything before the last separator: "Logcat/" gives "Logcat", and a bare "a.txt" gives an
// empty part, meaning the data folder itself.
std::string_view FolderPart(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

bool CreateFolder(std::string_view folder, std::string& reason) {
  const std::string& root = engine::Application::persistentDataPath();
  // The root needs its own test, because UnderDataFolder recognises only paths longer than it.
  if (folder.empty() || folder == root) return true;
  std::optional<fs::path> target = UnderDataFolder(folder, reason);
  if (!target) return false;
  std::error_code ec;
  fs::create_directories(*target, ec);
  // The error code decides, since create_directories also returns false when the folder already
  // exists.
  if (ec) reason = ec.message();
  return !ec;
}

}  // namespace

std::string LogcatHelper::Stamp(const DateTime& time) {
  std::string text = time.ToString();
  // Strips separators and blanks, so a time part such as "10:20:30" becomes "102030".
  std::erase_if(text, [](char c) { return c == ':' || c == ' ' || c == '/' || c == '\\'; });
  return text;
}

// Creates only the part before the last separator, so a folder path needs a trailing slash to be
// created in full.
void LogcatHelper::MakeDir(std::string_view directory) {
  std::string reason;
  if (!CreateFolder(FolderPart(directory), reason)) engine::Debug::LogError("MakeDir Error " + reason);
}

void LogcatHelper::SaveLog(std::string_view filePath, std::string_view data) { WriteLog(filePath, data); }

bool LogcatHelper::WriteLog(std::string_view filePath, std::string_view data) {
  std::string reason;
  std::optional<fs::path> target = UnderDataFolder(filePath, reason);
  // A folder failure drops the target, so both kinds of failure share the report at the end.
  if (target && !CreateFolder(FolderPart(filePath), reason)) target.reset();
  if (target) {
    std::string bytes(data);
    bytes += '\n';
    // Write returns the reason for a failure; an empty one means the file is in place.
    reason = engine::AtomicFile::Write(*target, bytes);
    if (reason.empty()) return true;
  }
  engine::Debug::LogError("SaveLog Error " + reason);
  return false;
}

std::string LogcatHelper::Save(std::string_view bugName) {
  engine::Debug::LogError("SaveSaveSaveSaveSaveSaveSaveSaveSaveSaveSaveSaveLogcat");
  try {
    if (engine::AndroidBridge::FindClass(kJavaClass).IsNull()) {
      engine::Debug::LogError("AndroidJavaClass LogcatHelper  Is  Null");
      return {};
    }
    const engine::AndroidValue answer =
        engine::AndroidBridge::CallStatic(kJavaClass, "GetLogcat", {true, std::string()});
    // The answer may hold another type than text, in which case get_if yields null.
    const std::string* log = std::get_if<std::string>(&answer);
    if (log == nullptr || log->empty()) {
      engine::Debug::LogError("get logCat is null");
      return {};
    }
    const std::string folder = engine::Application::persistentDataPath() + "/Logcat/";
    MakeDir(folder);
    // The name may open subfolders, never leave the log folder.
    if (!engine::Paths::ResolveUnder(folder, std::string(bugName) + ".txt")) {
      engine::Debug::LogError("SaveLog Error '" + std::string(bugName) + "' leaves the log folder");
      return {};
    }
    // A name such as "a/b" gives "Logcat/a/b.txt"; WriteLog creates the extra subfolder.
    const std::string path = folder + std::string(bugName) + ".txt";
    if (!WriteLog(path, Stamp(DateTime::Now()) + "\n" + *log)) return {};
    return path;
  } catch (const std::exception& e) {
    // Standard exceptions from the steps above end here as a log entry and an empty path, the same
    // answer as the other failures.
    engine::Debug::LogError(e.what());
    return {};
  }
}

}  // namespace HuntGame
