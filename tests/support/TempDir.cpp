/*
 * Creates a uniquely named directory, reads and writes files below it in binary mode, and deletes
 * the whole tree on destruction.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hunt-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so it needs the string's own buffer, and pattern then
  // holds the real name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  m_Path = pattern;
}

TempDir::~TempDir() {
  // With an error_code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_Path, ec);
}

std::filesystem::path TempDir::Write(std::string_view relative, std::string_view text) const {
  const std::filesystem::path full = m_Path / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + full.string());
  return full;
}

std::string TempDir::Read(std::string_view relative) const {
  std::ifstream in(m_Path / relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
