#pragma once
// Builds zip archives in memory for the tests, with names as given (climbing ones included).
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fwtest {

struct ZipEntry {
  std::string name;
  std::string bytes;
  bool symlink = false;
};

inline std::string MakeZip(const std::vector<ZipEntry>& entries, const std::filesystem::path& scratch) {
  const std::filesystem::path file = scratch / "built.zip";
  std::filesystem::create_directories(scratch);
  std::filesystem::remove(file);
  int error = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const ZipEntry& e : entries) {
    if (!e.name.empty() && e.name.back() == '/') {
      zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_RAW);
      continue;
    }
    zip_source_t* src = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
    if (e.symlink) zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
  }
  zip_close(z);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  std::filesystem::remove(file);
  return out.str();
}

}  // namespace fwtest
