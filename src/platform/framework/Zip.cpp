#include "platform/framework/Zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <memory>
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

bool ReadWhole(zip_t* archive, zip_uint64_t index, std::string& out, std::string& error) {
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
  out.clear();
  if (st.valid & ZIP_STAT_SIZE) out.reserve(static_cast<std::size_t>(st.size));
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      error = zip_file_strerror(file.get());
      return false;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

std::optional<std::string> ReadNamed(zip_t* archive, std::string_view name, std::string* error) {
  const std::string wanted(name);
  const zip_int64_t index = zip_name_locate(archive, wanted.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0) {
    if (error) *error = "no entry '" + wanted + "' in the archive";
    return std::nullopt;
  }
  std::string bytes;
  std::string why;
  if (!ReadWhole(archive, static_cast<zip_uint64_t>(index), bytes, why)) {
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

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    result.error = "cannot create " + folder.string() + ": " + ec.message();
    return result;
  }

  struct Planned {
    zip_uint64_t index;
    fs::path target;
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
    std::optional<fs::path> target = engine::ContentPath::Resolve(folder, name);
    if (!target) {
      result.error = "archive refused: entry '" + name + "' is not a path inside the folder";
      return result;
    }
    plan.push_back({index, *target, directory, name});
  }

  for (const Planned& p : plan) {
    if (p.directory) {
      fs::create_directories(p.target, ec);
      if (ec) {
        result.error = "cannot create folder for '" + p.name + "': " + ec.message();
        return result;
      }
      continue;
    }
    std::string data;
    std::string why;
    if (!ReadWhole(archive.get(), p.index, data, why)) {
      result.error = "entry '" + p.name + "' cannot be read: " + why;
      return result;
    }
    fs::create_directories(p.target.parent_path(), ec);
    std::ofstream out(p.target, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    if (ec || !out) {
      result.error = "entry '" + p.name + "' cannot be written to " + p.target.string();
      return result;
    }
    ++result.count;
  }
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
  return ReadNamed(archive.get(), name, error);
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
  return ReadNamed(archive.get(), name, error);
}

}  // namespace framework
