// content-release: builds a content release (docs/content-updates.md).
#include <CLI/CLI.hpp>

#include <iostream>

#include "ContentRelease.h"

// Exits with 0 on success, 1 when the build fails and 2 when no output was asked for.
int main(int argc, char** argv) {
  CLI::App app{"Builds a content release: version list, files, version file, signature and base zip."};
  contentrelease::Options o;
  std::string source, out, sign, baseZip;
  app.add_option("--source", source, "folder of the content")->required();
  app.add_option("--under", o.under, "folder that every list path starts with, e.g. Assets");
  app.add_option("--version", o.version, "content version (InternalResourceVersion)")->required();
  app.add_option("--out", out, "release folder: <out>/<version>/... and <out>/version.json");
  app.add_option("--prefix", o.prefix, "UpdatePrefixUri of the version file");
  app.add_option("--game-version", o.gameVersion, "LatestGameVersion of the version file");
  app.add_option("--internal-game-version", o.internalGameVersion, "InternalGameVersion of the version file");
  app.add_flag("--force-update", o.forceUpdate, "ForceUpdateGame of the version file");
  app.add_option("--sign", sign, "Ed25519 private key (PEM) to sign the list with");
  app.add_option("--base-zip", baseZip, "write the base zip here");
  // On a parse error or --help this macro prints the message and returns from main, so the lines
  // below run only with the required options present.
  CLI11_PARSE(app, argc, argv);
  // --sign alone does not count as an output, because the signature is written only into the
  // release folder.
  if (out.empty() && baseZip.empty()) {
    std::cerr << "content-release: nothing to write; give --out or --base-zip\n";
    return 2;
  }
  // An option that was not given leaves its string empty, and the empty path tells Build to skip
  // that output or the signing.
  o.source = source;
  o.out = out;
  o.signKey = sign;
  o.baseZip = baseZip;
  const contentrelease::Result r = contentrelease::ContentRelease::Build(o);
  if (!r.ok) {
    std::cerr << "content-release: " << r.error << "\n";
    return 1;
  }
  std::cout << "version " << o.version << ": " << r.list.files.size() << " files, " << r.list.TotalSize()
            << " bytes\n";
  // The key is filled only when the list was signed.
  if (!r.contentKey.empty()) std::cout << "content key: " << r.contentKey << "\n";
  return 0;
}
