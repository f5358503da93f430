/*
 * Replaces a file through POSIX calls, stopping at the first step that fails and returning its
 * text. Because the temporary name is fixed per target, two writers of one target must not run at
 * the same time.
 */
#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Failure(std::string_view step, const std::filesystem::path& path, int err) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(err);
}

// A write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the
// other 6. On failure errno is left for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPathOf(const std::filesystem::path& target) {
  std::filesystem::path tmp = target;
  // Appends to the file name rather than adding a path component. Staying in the same folder
  // matters because rename cannot cross file systems.
  tmp += ".tmp";
  return tmp;
}

std::string AtomicFile::SyncDirectory(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which means the working directory.
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure("cannot open folder", dir, errno);
  const int rc = ::fsync(fd);
  // Saved because close may overwrite errno.
  const int err = errno;
  ::close(fd);
  return rc == 0 ? std::string() : Failure("cannot sync folder", dir, err);
}

std::string AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path tmp = TemporaryPathOf(target);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("cannot create", tmp, errno);
  std::string failure;
  if (!WriteAll(fd, bytes)) {
    failure = Failure("cannot write", tmp, errno);
  } else if (::fsync(fd) != 0) {
    failure = Failure("cannot sync", tmp, errno);
  }
  if (::close(fd) != 0 && failure.empty()) failure = Failure("cannot close", tmp, errno);
  if (failure.empty() && ::rename(tmp.c_str(), target.c_str()) != 0) failure = Failure("cannot replace", target, errno);
  if (!failure.empty()) {
    ::unlink(tmp.c_str());
    return failure;
  }
  // Makes the rename itself durable. A failure reported from here comes after the swap, so the
  // target already holds the new bytes.
  return SyncDirectory(target.parent_path());
}

}  // namespace engine
