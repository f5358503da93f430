/*
 * Wraps the engine's atomic file functions for the save code, turning their failure texts into
 * SaveError exceptions of kind Io; an empty text means success. Reading is done here with POSIX
 * calls and reports its errors the same way.
 */
#include "save/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/engine/AtomicFile.h"
#include "save/SaveError.h"

namespace HuntGame {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int err) {
  throw SaveError(ESaveErrorKind::Io, what + " " + path.string() + ": " + std::strerror(err));
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPathOf(const std::filesystem::path& target) {
  return engine::AtomicFile::TemporaryPathOf(target);
}

void AtomicFile::SyncDirectory(const std::filesystem::path& dir) {
  const std::string failure = engine::AtomicFile::SyncDirectory(dir);
  if (!failure.empty()) throw SaveError(ESaveErrorKind::Io, failure);
}

void AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  const std::string failure =
      engine::AtomicFile::Write(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!failure.empty()) throw SaveError(ESaveErrorKind::Io, failure);
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view text) {
  Write(target, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void AtomicFile::Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The source is read completely before the target is touched, so a failed read leaves the target
  // as it was.
  const std::vector<std::uint8_t> bytes = ReadAll(from);
  Write(to, bytes);
}

// An empty file gives an empty vector; a file that cannot be opened throws.
std::vector<std::uint8_t> AtomicFile::ReadAll(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open", path, errno);
  std::vector<std::uint8_t> out;
  struct stat st {};
  // The size only saves reallocations. The loop reads to the end of the file, even if the size was
  // unknown or has changed since.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    // A read may return less than asked. A regular file of 150,000 bytes typically takes reads of
    // 65,536, 65,536 and 18,928, then one of 0 that ends the loop.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the read before any data came; it is simply repeated.
      if (errno == EINTR) continue;
      // Kept before close, which may overwrite errno.
      const int err = errno;
      ::close(fd);
      Fail("cannot read", path, err);
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return out;
}

}  // namespace HuntGame
