/*
 * Turns a source folder into a release in one pass held in memory. Build collects the files sorted
 * by path, hashes them into a version list and renders that list to text once. The same text is
 * then signed, measured for the version file and written to the release folder and the base zip,
 * so these agree byte for byte. Helpers return false and fill an error string, which Build hands
 * back in its Result.
 */
#include "ContentRelease.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/framework/ContentSignature.h"
#include "platform/framework/Sha256.h"

namespace contentrelease {
namespace {

namespace fs = std::filesystem;

// 2000-01-01 00:00:00 UTC: every zip entry gets it, so two builds are byte-identical.
constexpr time_t kFixedTime = 946684800;

// An empty file reads as an empty string and counts as success: inserting no characters sets the
// fail bit of s, not of in.
bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return static_cast<bool>(in) || in.eof();
}

// The result of create_directories is not looked at because a missing folder makes the stream fail
// to open. The stream is tested after close, so a failure while flushing the last buffered bytes
// is reported too.
bool WriteFile(const fs::path& path, const std::string& bytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

struct Source {
  std::string path;
  std::string bytes;
};

// Appends the regular files below root with their bytes and sorts the result. With under "Assets",
// root/ui/a.png becomes "Assets/ui/a.png"; with an empty under it is "ui/a.png".
bool Collect(const fs::path& root, const std::string& under, std::vector<Source>& files, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    error = "the source " + root.string() + " is not a folder";
    return false;
  }
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    const std::string relative = (under.empty() ? "" : under + "/") + p.lexically_relative(root).generic_string();
    // Hidden entries are passed over before the checks below, so a hidden link is no error. A
    // hidden folder must also stop the recursion, or the files in it with ordinary names would
    // still be collected.
    if (!name.empty() && name.front() == '.') {
      if (it->is_directory(ec) && !it->is_symlink(ec)) it.disable_recursion_pending();
      continue;
    }
    // Must come before is_directory, which follows links: a link to a folder would otherwise be
    // skipped without a message.
    if (it->is_symlink(ec)) {
      error = "'" + relative + "' is a symbolic link";
      return false;
    }
    if (it->is_directory(ec)) continue;
    if (!it->is_regular_file(ec)) {
      error = "'" + relative + "' is not a regular file";
      return false;
    }
    if (std::string why = framework::VersionList::CheckPath(relative); !why.empty()) {
      error = "'" + relative + "' cannot stand in a version list: " + why;
      return false;
    }
    Source s{relative, {}};
    if (!ReadFile(p, s.bytes)) {
      error = "cannot read '" + relative + "'";
      return false;
    }
    files.push_back(std::move(s));
  }
  // An error in opening or advancing the walk also ends the loop; this tells it from a complete
  // walk.
  if (ec) {
    error = "cannot walk " + root.string() + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified, so sorting is what makes the list and the zip independent of
  // the file system.
  std::sort(files.begin(), files.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
  return true;
}

// Signs message with the key in keyFile. The signature comes back as base64 with a line end, the
// matching public key as base64 without one.
bool Sign(const fs::path& keyFile, const std::string& message, std::string& signature, std::string& contentKey,
          std::string& error) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(keyFile.c_str(), "rb"), &std::fclose);
  if (!file) {
    error = "cannot open the key " + keyFile.string();
    return false;
  }
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr),
                                                          &EVP_PKEY_free);
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
    error = "the key " + keyFile.string() + " is not an Ed25519 private key in PEM";
    return false;
  }
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char sig[64];
  std::size_t sigLen = sizeof sig;
  // Ed25519 does its own hashing, so the digest argument must stay null and the message goes
  // through the one-shot EVP_DigestSign instead of update calls.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), sig, &sigLen, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1) {
    error = "signing failed";
    return false;
  }
  unsigned char raw[32];
  std::size_t rawLen = sizeof raw;
  if (EVP_PKEY_get_raw_public_key(key.get(), raw, &rawLen) != 1) {
    error = "the key's public half cannot be read";
    return false;
  }
  signature = framework::ContentSignature::EncodeBase64(std::string(reinterpret_cast<char*>(sig), sigLen)) + "\n";
  contentKey = framework::ContentSignature::EncodeBase64(std::string(reinterpret_cast<char*>(raw), rawLen));
  return true;
}

// The zip sources borrow listText and the file bytes until zip_close compresses them, so both must
// outlive this call.
bool WriteZip(const fs::path& path, const std::string& listText, const std::vector<Source>& files,
              std::string& error) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::remove(path, ec);
  int code = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (z == nullptr) {
    error = "cannot create " + path.string();
    return false;
  }
  auto add = [&](const std::string& name, const std::string& bytes) {
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    // zip_file_add takes over the source only when it succeeds; after a failure it still has to be
    // freed here.
    if (index < 0) {
      if (src) zip_source_free(src);
      return false;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    // Unix attributes keep the mode in the upper 16 bits. All entries get 0100644, a regular file
    // with rw-r--r--, whatever the source file's mode was.
    return zip_file_set_mtime(z, i, kFixedTime, 0) == 0 &&
           zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) == 0 &&
           zip_set_file_compression(z, i, ZIP_CM_DEFLATE, 9) == 0;
  };
  bool ok = add(std::string(framework::VersionList::kFileName), listText);
  for (const Source& f : files) ok = ok && add(f.path, f.bytes);
  if (!ok) {
    // The message belongs to the archive, so it is copied before zip_discard frees it. A failed
    // zip_close below leaves the archive open and needs the same order.
    error = std::string("cannot add to the zip: ") + zip_strerror(z);
    zip_discard(z);
    return false;
  }
  if (zip_close(z) != 0) {
    error = std::string("cannot write the zip: ") + zip_strerror(z);
    zip_discard(z);
    return false;
  }
  return true;
}

}  // namespace

// The list is stored uncompressed, so the compressed length and hash repeat the plain ones. The
// ordered JSON type keeps the members in the order they are set here.
std::string ContentRelease::VersionFile(const Options& options, const std::string& listText) {
  const int length = static_cast<int>(listText.size());
  const int hash = framework::VersionList::HashCode(listText);
  nlohmann::ordered_json j;
  j["ForceUpdateGame"] = options.forceUpdate;
  j["LatestGameVersion"] = options.gameVersion;
  j["InternalGameVersion"] = options.internalGameVersion;
  j["InternalResourceVersion"] = options.version;
  j["UpdatePrefixUri"] = options.prefix;
  j["VersionListLength"] = length;
  j["VersionListHashCode"] = hash;
  j["VersionListCompressedLength"] = length;
  j["VersionListCompressedHashCode"] = hash;
  return j.dump(2) + "\n";
}

// Only the last step sets ok; after a failure, error holds the reason and other fields may already
// be filled.
Result ContentRelease::Build(const Options& options) {
  Result r;
  if (options.version < 0) {
    r.error = "the version must be at least 0";
    return r;
  }
  std::vector<Source> files;
  if (!Collect(options.source, options.under, files, r.error)) return r;
  r.list.internalResourceVersion = options.version;
  for (const Source& f : files)
    r.list.files.push_back({f.path, static_cast<std::int64_t>(f.bytes.size()), framework::Sha256::HexOf(f.bytes)});
  if (std::string why = r.list.Validate(); !why.empty()) {
    r.error = why;
    return r;
  }
  r.listText = r.list.Write();
  std::string signature;
  // Signing comes before the old version folder is removed, so an unusable key leaves an existing
  // release untouched.
  if (!options.signKey.empty() && !Sign(options.signKey, r.listText, signature, r.contentKey, r.error)) return r;
  if (!options.out.empty()) {
    const fs::path dir = options.out / std::to_string(options.version);
    std::error_code ec;
    fs::remove_all(dir, ec);  // a rebuilt version holds nothing stale
    if (!WriteFile(dir / std::string(framework::VersionList::kFileName), r.listText, r.error)) return r;
    if (!signature.empty() &&
        !WriteFile(dir / std::string(framework::VersionList::kSignatureFileName), signature, r.error))
      return r;
    for (const Source& f : files)
      if (!WriteFile(dir / f.path, f.bytes, r.error)) return r;
    // Written after the version's files, so a failure among them leaves the previous version.json
    // in place.
    if (!WriteFile(options.out / "version.json", VersionFile(options, r.listText), r.error)) return r;
  }
  if (!options.baseZip.empty() && !WriteZip(options.baseZip, r.listText, files, r.error)) return r;
  r.ok = true;
  return r;
}

}  // namespace contentrelease
