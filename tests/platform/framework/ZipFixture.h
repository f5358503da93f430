#pragma once
// Builds zip archives in memory for the tests, with names as given (climbing ones included).
#include <zip.h>

#include <cstdint>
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

// One stored (uncompressed) entry written byte by byte, so its headers can claim sizes its data does not have.
struct RawEntry {
  std::string name;
  std::string data;
  std::uint64_t claimedSize = 0;      // the uncompressed size both headers state
  std::uint64_t claimedCompressed = 0;  // the stored size both headers state; 0 means data.size()
};

inline std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Sizes above 32 bits go into a zip64 extra field, as writers of large archives do.
inline std::string CraftZip(const std::vector<RawEntry>& entries) {
  auto put = [](std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  std::string local;
  std::string central;
  for (const RawEntry& e : entries) {
    const std::uint64_t compressed = e.claimedCompressed != 0 ? e.claimedCompressed : e.data.size();
    const bool zip64 = e.claimedSize >= 0xFFFFFFFFu || compressed >= 0xFFFFFFFFu;
    std::string extra;
    if (zip64) {
      put(extra, 0x0001, 2);
      put(extra, 16, 2);
      put(extra, e.claimedSize, 8);
      put(extra, compressed, 8);
    }
    const std::uint32_t crc = Crc32(e.data);
    const std::uint64_t offset = local.size();
    put(local, 0x04034b50u, 4);
    put(local, zip64 ? 45 : 20, 2);  // version needed
    put(local, 0, 2);                // flags
    put(local, 0, 2);                // stored
    put(local, 0, 4);                // time and date
    put(local, crc, 4);
    put(local, zip64 ? 0xFFFFFFFFu : compressed, 4);
    put(local, zip64 ? 0xFFFFFFFFu : e.claimedSize, 4);
    put(local, e.name.size(), 2);
    put(local, extra.size(), 2);
    local += e.name + extra + e.data;

    put(central, 0x02014b50u, 4);
    put(central, (3u << 8) | 45u, 2);  // made by: unix
    put(central, zip64 ? 45 : 20, 2);
    put(central, 0, 2);
    put(central, 0, 2);
    put(central, 0, 4);
    put(central, crc, 4);
    put(central, zip64 ? 0xFFFFFFFFu : compressed, 4);
    put(central, zip64 ? 0xFFFFFFFFu : e.claimedSize, 4);
    put(central, e.name.size(), 2);
    put(central, extra.size(), 2);
    put(central, 0, 2);                // comment
    put(central, 0, 2);                // disk
    put(central, 0, 2);                // internal attributes
    put(central, 0100644u << 16, 4);   // external attributes: a regular file
    put(central, offset, 4);
    central += e.name + extra;
  }
  std::string out = local + central;
  put(out, 0x06054b50u, 4);
  put(out, 0, 2);
  put(out, 0, 2);
  put(out, entries.size(), 2);
  put(out, entries.size(), 2);
  put(out, central.size(), 4);
  put(out, local.size(), 4);
  put(out, 0, 2);
  return out;
}

}  // namespace fwtest
