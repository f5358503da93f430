/*
 * Computes digests through OpenSSL's EVP interface, either over bytes fed in pieces or over a
 * whole file. A Sha256 object is ready from construction on: Update adds bytes, and Final returns
 * the digest and restarts the same context for the next message. The static helpers build on that
 * pair, while DigestFile uses a context of its own and takes the algorithm by name. The object
 * reports OpenSSL failures by throwing, DigestFile by returning false with a message.
 */
#include "platform/framework/Sha256.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace framework {

struct Sha256::Impl {
  EVP_MD_CTX* ctx = nullptr;
  ~Impl() { EVP_MD_CTX_free(ctx); }
  void Start() {
    // The context is allocated once and reused by later starts; initialising it again discards the
    // earlier state.
    if (ctx == nullptr) ctx = EVP_MD_CTX_new();
    if (ctx == nullptr || EVP_DigestInit_ex2(ctx, EVP_sha256(), nullptr) != 1)
      throw std::runtime_error("SHA-256 cannot start");
  }
};

Sha256::Sha256() : m_Impl(std::make_unique<Impl>()) { m_Impl->Start(); }
// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
Sha256::~Sha256() = default;
// A moved-from object has no Impl left, so it may only be destroyed or assigned to before further
// use.
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Update(const void* data, std::size_t size) {
  // Empty input is skipped, so a null pointer with size 0 never reaches OpenSSL.
  if (size > 0 && EVP_DigestUpdate(m_Impl->ctx, data, size) != 1) throw std::runtime_error("SHA-256 failed");
}

Sha256::Digest Sha256::Final() {
  Digest out{};
  unsigned len = 0;
  if (EVP_DigestFinal_ex(m_Impl->ctx, out.data(), &len) != 1 || len != out.size())
    throw std::runtime_error("SHA-256 failed");
  // A finalised context takes no more data until it is initialised again, so it is restarted here.
  m_Impl->Start();
  return out;
}

Sha256::Digest Sha256::Of(std::string_view bytes) {
  Sha256 h;
  h.Update(bytes);
  return h.Final();
}

std::string Sha256::HexOf(std::string_view bytes) { return ToHex(Of(bytes)); }

std::string Sha256::ToHex(const Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  // The high half of each byte comes first: 0xA7 gives 'a' (10) and then '7'.
  for (std::uint8_t b : digest) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

// Upper-case digits are refused, so text that passes has the same form as ToHex output and can be
// compared directly.
bool Sha256::IsHex(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool Sha256::DigestFile(const std::string& digestName, const std::filesystem::path& path,
                        std::vector<std::uint8_t>& out, std::string& error) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  // An unknown digest name gives a null pointer here, which the check below turns into an error.
  std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md(EVP_MD_fetch(nullptr, digestName.c_str(), nullptr),
                                                     &EVP_MD_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!md || !ctx || EVP_DigestInit_ex2(ctx.get(), md.get(), nullptr) != 1) {
    error = digestName + " digest failed";
    return false;
  }
  std::vector<unsigned char> chunk(64 * 1024);
  for (;;) {
    const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file.get());
    if (n > 0 && EVP_DigestUpdate(ctx.get(), chunk.data(), n) != 1) {
      error = digestName + " digest failed";
      return false;
    }
    // A short read means end of file or an error, and ferror tells them apart. A file whose size
    // is an exact multiple of the chunk takes one more read, which returns 0.
    if (n < chunk.size()) {
      if (std::ferror(file.get())) {
        error = "cannot read " + path.string() + ": " + std::strerror(errno ? errno : EIO);
        return false;
      }
      break;
    }
  }
  // Sized for the largest digest and then cut to the real length, such as 32 bytes for SHA256 or
  // 16 for MD5. The contents count only when the function returns true.
  out.assign(EVP_MAX_MD_SIZE, 0);
  unsigned len = 0;
  if (EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1) {
    error = digestName + " digest failed";
    return false;
  }
  out.resize(len);
  return true;
}

}  // namespace framework
