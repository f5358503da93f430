#pragma once
// A fresh directory under the system temp folder, removed with everything in it when the object goes.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_Path; }

  // Creates the parent folders; answers the full path.
  std::filesystem::path Write(std::string_view relative, std::string_view text) const;
  // "" when the file is missing.
  std::string Read(std::string_view relative) const;

 private:
  std::filesystem::path m_Path;
};

}  // namespace testsupport
