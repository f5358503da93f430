#include "platform/framework/Zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/engine/ContentPath.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string ZipErrorText(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text != nullptr ? text : "unknown zip error";
}

Archive OpenFromMemory(std::string_view bytes, std::string& error) {
  zip_error_t ze;
  zip_error_init(&ze);
  // An empty buffer is no archive; libzip would otherwise open it as an empty one.
  if (bytes.empty()) {
    error = "not a zip archive (no bytes)";
    return nullptr;
  }
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  if (source == nullptr) {
    error = ZipErrorText(&ze);
    zip_error_fini(&ze);
    return nullptr;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
  if (archive == nullptr) {
    zip_source_free(source);
    error = "not a readable zip archive: " + ZipErrorText(&ze);
    zip_error_fini(&ze);
    return nullptr;
  }
  zip_error_fini(&ze);
  return Archive(archive);
}

bool IsSymlink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  if (system != ZIP_OPSYS_UNIX) return false;
  return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Streams one entry to sink in chunks; a sink answering false stops the read. The size a header claims is never
// trusted: libzip reports data that ends before it as an inconsistency, and data past it stops the read at once.
template <class Sink>
bool ReadChunks(zip_t* archive, zip_uint64_t index, Sink&& sink, std::string& error) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) != 0) {
    error = zip_strerror(archive);
    return false;
  }
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) {
    error = zip_strerror(archive);
    return false;
  }
  const bool sized = (st.valid & ZIP_STAT_SIZE) != 0;
  std::uint64_t total = 0;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
    if (n < 0) {
      error = zip_file_strerror(file.get());
      if (sized && total < st.size)
        error = "its data ends after " + std::to_string(total) + " of the " + std::to_string(st.size) +
                " bytes its header claims (" + error + ")";
      return false;
    }
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    if (sized && total > st.size) {
      error = "it holds more than the " + std::to_string(st.size) + " bytes its header claims";
      return false;
    }
    if (!sink(buffer.data(), static_cast<std::size_t>(n))) return false;
  }
  return true;
}

// The reservation is bounded by the archive's own size, so a header claiming 2^62 bytes allocates nothing
// unusual; real data beyond that grows the string as it comes.
bool ReadWhole(zip_t* archive, zip_uint64_t index, std::uint64_t archiveSize, std::string& out, std::string& error) {
  out.clear();
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(st.size, archiveSize)));
  try {
    return ReadChunks(
        archive, index,
        [&out](const char* data, std::size_t n) {
          out.append(data, n);
          return true;
        },
        error);
  } catch (const std::bad_alloc&) {
    error = "it does not fit in memory";
  } catch (const std::length_error&) {
    error = "it does not fit in memory";
  }
  out.clear();
  return false;
}

std::optional<std::string> ReadNamed(zip_t* archive, std::uint64_t archiveSize, std::string_view name,
                                     std::string* error) {
  const std::string wanted(name);
  const zip_int64_t index = zip_name_locate(archive, wanted.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0) {
    if (error) *error = "no entry '" + wanted + "' in the archive";
    return std::nullopt;
  }
  std::string bytes;
  std::string why;
  if (!ReadWhole(archive, static_cast<zip_uint64_t>(index), archiveSize, bytes, why)) {
    if (error) *error = "entry '" + wanted + "' cannot be read: " + why;
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

ZipExtractResult Zip::ExtractAll(std::string_view bytes, const fs::path& folder) {
  ZipExtractResult result;
  Archive archive = OpenFromMemory(bytes, result.error);
  if (!archive) return result;
  // "out/" names the folder "out".
  const fs::path target = folder.has_filename() ? folder : folder.parent_path();

  struct Planned {
    zip_uint64_t index;
    fs::path relative;
    bool directory;
    std::string name;
  };
  std::vector<Planned> plan;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
    if (raw == nullptr) {
      result.error = "archive refused: entry " + std::to_string(i) + " has no readable name";
      return result;
    }
    const std::string name(raw);
    if (IsSymlink(archive.get(), index)) {
      result.error = "archive refused: entry '" + name + "' is a symbolic link";
      return result;
    }
    const bool directory = !name.empty() && (name.back() == '/' || name.back() == '\\');
    std::optional<fs::path> resolved = engine::ContentPath::Resolve(target, name);
    if (!resolved) {
      result.error = "archive refused: entry '" + name + "' is not a path inside the folder";
      return result;
    }
    plan.push_back({index, resolved->lexically_relative(target), directory, name});
  }

  // Everything is unpacked beside the target first and moved in only when the whole archive succeeded, so a
  // refused archive leaves nothing behind. A staging folder left by a killed run is stale.
  const fs::path staging = target.parent_path() / (target.filename().string() + ".unzip-staging");
  std::error_code ec;
  fs::remove_all(staging, ec);
  fs::create_directories(staging, ec);
  if (ec) {
    result.error = "cannot create " + staging.string() + ": " + ec.message();
    return result;
  }
  struct Cleanup {
    fs::path path;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } cleanup{staging};

  int written = 0;
  for (const Planned& p : plan) {
    const fs::path staged = staging / p.relative;
    fs::create_directories(p.directory ? staged : staged.parent_path(), ec);
    if (ec) {
      result.error = "cannot create folder for '" + p.name + "': " + ec.message();
      return result;
    }
    if (p.directory) continue;
    std::ofstream out(staged, std::ios::binary | std::ios::trunc);
    std::string why;
    const bool read = out && ReadChunks(
                                 archive.get(), p.index,
                                 [&out](const char* data, std::size_t n) {
                                   out.write(data, static_cast<std::streamsize>(n));
                                   return static_cast<bool>(out);
                                 },
                                 why);
    out.close();
    if (!out) {
      result.error = "entry '" + p.name + "' cannot be written to " + staged.string();
      return result;
    }
    if (!read) {
      result.error = "entry '" + p.name + "' cannot be read: " + why;
      return result;
    }
    ++written;
  }

  // An entry that would replace a folder by a file, or go under a file, refuses the archive before anything
  // moves.
  for (const Planned& p : plan) {
    fs::path at = target;
    for (auto part = p.relative.begin(); part != p.relative.end(); ++part) {
      at /= *part;
      const bool last = std::next(part) == p.relative.end();
      const fs::file_status st = fs::status(at, ec);
      if (!fs::exists(st)) break;
      const bool wantsFile = last && !p.directory;
      if (wantsFile == fs::is_directory(st)) {
        result.error = "entry '" + p.name + "' clashes with " + at.string();
        return result;
      }
    }
  }

  fs::create_directories(target, ec);
  if (ec) {
    result.error = "cannot create " + target.string() + ": " + ec.message();
    return result;
  }
  for (const Planned& p : plan) {
    const fs::path dest = target / p.relative;
    const fs::path staged = staging / p.relative;
    fs::create_directories(p.directory ? dest : dest.parent_path(), ec);
    // A name that the archive holds twice was moved already, with the content of its last entry.
    if (!ec && !p.directory && fs::exists(staged)) {
      fs::rename(staged, dest, ec);
      // A target on another file system than its parent (a mount point) cannot take a rename.
      if (ec == std::errc::cross_device_link) {
        ec.clear();
        if (fs::copy_file(staged, dest, fs::copy_options::overwrite_existing, ec)) fs::remove(staged, ec);
      }
    }
    if (ec) {
      result.error = "entry '" + p.name + "' cannot be moved into place: " + ec.message();
      return result;
    }
  }
  result.count = written;
  result.ok = true;
  return result;
}

std::optional<std::string> Zip::ReadEntry(std::string_view bytes, std::string_view name, std::string* error) {
  std::string why;
  Archive archive = OpenFromMemory(bytes, why);
  if (!archive) {
    if (error) *error = why;
    return std::nullopt;
  }
  return ReadNamed(archive.get(), bytes.size(), name, error);
}

std::optional<std::string> Zip::ReadEntryFromFile(const fs::path& path, std::string_view name, std::string* error) {
  int code = 0;
  zip_t* raw = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (raw == nullptr) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    if (error) *error = "cannot open archive " + path.string() + ": " + ZipErrorText(&ze);
    zip_error_fini(&ze);
    return std::nullopt;
  }
  Archive archive(raw);
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  return ReadNamed(archive.get(), ec ? 0 : static_cast<std::uint64_t>(size), name, error);
}

}  // namespace framework
