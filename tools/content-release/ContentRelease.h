#pragma once
// Builds a content release from a folder: the version list, the files, the version file, optionally the
// list's signature and the base zip. The output depends only on the input (sorted entries, fixed times).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/framework/VersionList.h"

namespace contentrelease {

struct Options {
  std::filesystem::path source;  // regular files; hidden names are skipped
  std::string under;              // a folder every list path starts with ("Assets"); empty: none
  int version = 0;
  std::filesystem::path out;      // "<out>/<version>/..." and "<out>/version.json"; empty: none
  std::string prefix;             // UpdatePrefixUri of the version file
  std::string gameVersion;        // LatestGameVersion
  int internalGameVersion = 0;
  bool forceUpdate = false;
  std::filesystem::path signKey;  // an Ed25519 private key in PEM; empty: no signature
  std::filesystem::path baseZip;  // empty: no base zip
};

struct Result {
  bool ok = false;
  std::string error;
  std::string contentKey;  // base64 public key, when signed
  framework::VersionList list;
  std::string listText;
};

class ContentRelease {
 public:
  static Result Build(const Options& options);
  // The version file's JSON for a list text.
  static std::string VersionFile(const Options& options, const std::string& listText);
};

}  // namespace contentrelease
