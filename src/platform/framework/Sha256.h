#pragma once
// SHA-256 over OpenSSL's EVP, fed in pieces. DigestFile holds the program's one loop that digests a file in
// chunks; every file hash (content checks, downloads, util's helpers) goes through it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  ~Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;

  void Update(const void* data, std::size_t size);
  void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
  // The digest of everything fed so far; the object starts again empty.
  Digest Final();
  std::string FinalHex() { return ToHex(Final()); }

  static Digest Of(std::string_view bytes);
  static std::string HexOf(std::string_view bytes);
  static std::string ToHex(const Digest& digest);
  // 64 lower-case hex digits.
  static bool IsHex(std::string_view text);

  // The `digestName` digest ("SHA256", "MD5", ...) of a whole file, read in 64 KiB chunks. False, with the
  // reason in error, when the file cannot be opened or read or the digest is unknown.
  static bool DigestFile(const std::string& digestName, const std::filesystem::path& path,
                         std::vector<std::uint8_t>& out, std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace framework
