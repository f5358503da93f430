/*
 * File operations built on std::filesystem, streams and a few POSIX calls, which report failure
 * through the log and the return value. The std::error_code overloads are used so that an ordinary
 * file error arrives as a value. Failed writes the log line and returns false, which lets the bool
 * functions log and leave in one statement. Exists and IsDirectory are plain questions and log
 * nothing.
 */
#include "platform/framework/Files.h"

#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/framework/Log.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

bool Failed(std::string_view what, const fs::path& path, std::string_view reason) {
  Log::Error("{0} failed: {1} ({2})", what, path.string(), reason);
  return false;
}

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

std::optional<std::string> Files::ReadAllBytes(const fs::path& path) {
  std::error_code ec;
  // Folders and devices are turned away here as well as missing files; a link to a regular file
  // passes.
  if (!fs::is_regular_file(path, ec)) {
    Failed("read", path, ec ? ec.message() : "no such file");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Failed("read", path, ErrnoText());
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // The input stream is tested, not `buffer`: inserting an empty file sets the fail bit of
  // `buffer` though nothing went wrong. An empty file thus gives an empty string, distinct from
  // nullopt.
  if (in.bad()) {
    Failed("read", path, "read error");
    return std::nullopt;
  }
  return std::move(buffer).str();
}

bool Files::WriteAllBytes(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  // A bare file name has no parent folder to create.
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return Failed("write", path, ec.message());
  }
  // Write answers with the error text; an empty string means success.
  const std::string failure = engine::AtomicFile::Write(path, bytes);
  return failure.empty() ? true : Failed("write", path, failure);
}

bool Files::Exists(const fs::path& path) {
  std::error_code ec;
  // An error while looking, such as a parent folder that may not be searched, also answers false.
  return fs::exists(path, ec);
}

bool Files::IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return Failed("create folder", path, ec.message());
  return true;
}

bool Files::Delete(const fs::path& path) {
  std::error_code ec;
  // fs::remove would delete an empty folder, hence this test. symlink_status does not follow
  // links, so a link to a folder is deleted as a link.
  if (fs::is_directory(fs::symlink_status(path, ec))) return Failed("delete", path, "is a folder");
  fs::remove(path, ec);
  if (ec) return Failed("delete", path, ec.message());
  return true;
}

bool Files::DeleteRecursive(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) return Failed("delete folder", path, ec.message());
  return true;
}

bool Files::Move(const fs::path& from, const fs::path& to, bool replace) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return Failed("move", from, "no such file");
  if (!replace && fs::exists(to, ec)) return Failed("move", to, "target exists");
  if (to.has_parent_path()) {
    fs::create_directories(to.parent_path(), ec);
    if (ec) return Failed("move", to, ec.message());
  }
  fs::rename(from, to, ec);
  if (ec == std::errc::cross_device_link) {
    // Another file system: copy, then drop the original.
    ec.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    // The original goes only after a complete copy, so a failed copy does not cost the source.
    if (!ec) fs::remove(from, ec);
  }
  if (ec) return Failed("move", from, ec.message());
  return true;
}

std::vector<fs::path> Files::List(const fs::path& folder, bool recursive) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    Failed("list", folder, "no such folder");
    return out;
  }
  // Generic because the two iterator types differ. Each entry has its own error code, so one that
  // cannot be examined is skipped without touching `ec`, which tells whether the folder could be
  // opened.
  auto collect = [&](auto iterator) {
    for (const auto& entry : iterator) {
      std::error_code e;
      if (entry.is_regular_file(e)) out.push_back(entry.path());
    }
  };
  if (recursive) {
    collect(fs::recursive_directory_iterator(folder, ec));
  } else {
    collect(fs::directory_iterator(folder, ec));
  }
  if (ec) Failed("list", folder, ec.message());
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

bool Files::SyncFileSystem(const std::filesystem::path& path) {
  // syncfs accepts a descriptor of any file or folder on the file system, so read access is
  // enough.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Log::Error("Can not open '{0}' to flush it: {1}", path.string(), std::strerror(errno));
    return false;
  }
  const int rc = ::syncfs(fd);
  // Saved at once, since close may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (rc != 0) {
    Log::Error("Can not flush the file system of '{0}': {1}", path.string(), std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace framework
