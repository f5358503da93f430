#pragma once
// A zip unpack spread over frames. Open checks every name first (the refusals of Zip::ExtractAll: an absolute
// or climbing name, or a symbolic link, refuses the whole archive before anything is written). Step streams
// entry data into "<folder>.unzip-staging" beside folder, at most about maxBytes a call; after the last entry
// the staged files are moved into folder. A refused, failed or abandoned unpack (the extractor destroyed
// before it finished) leaves folder as it was and removes the staging folder. Sizes that headers claim are
// never trusted; the totals are for progress only.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "platform/framework/Zip.h"

namespace framework {

class ZipExtractor {
 public:
  static constexpr std::uint64_t kUnbounded = std::numeric_limits<std::uint64_t>::max();

  ZipExtractor();
  ~ZipExtractor();
  ZipExtractor(const ZipExtractor&) = delete;
  ZipExtractor& operator=(const ZipExtractor&) = delete;

  // The archive in memory (kept by the extractor). False, with result() set, when it is refused.
  bool Open(std::string bytes, const std::filesystem::path& folder);
  // The archive in a file, read as the unpack goes.
  bool OpenFile(const std::filesystem::path& archive, const std::filesystem::path& folder);
  // Moves the unpack along by at most about maxBytes of entry data (empty entries cost nothing); true once it
  // has finished, one way or the other.
  bool Step(std::uint64_t maxBytes);

  bool done() const { return m_Done; }
  // Valid once done(): ok with count, or the reason.
  const ZipExtractResult& result() const { return m_Result; }
  int filesDone() const { return m_FilesDone; }
  int filesTotal() const { return m_FilesTotal; }
  std::uint64_t bytesDone() const { return m_BytesDone; }
  // The sum of the sizes the headers claim.
  std::uint64_t bytesTotal() const { return m_BytesTotal; }

 private:
  struct Impl;
  bool Plan();
  bool Fail(std::string error);
  bool Finish();

  std::unique_ptr<Impl> m_Impl;
  ZipExtractResult m_Result;
  bool m_Done = false;
  int m_FilesDone = 0;
  int m_FilesTotal = 0;
  std::uint64_t m_BytesDone = 0;
  std::uint64_t m_BytesTotal = 0;
};

}  // namespace framework
