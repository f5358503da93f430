#pragma once
// Build-time secrets and addresses of the save stores. The defaults come from the build's cache;
// the launch replaces them from the package configuration. Never logged.
#include <string>

namespace HuntGame {

struct SaveSettings {
  std::string JsonSalt;             // joined to the password for the JSON store's key
  std::string JsonDefaultPassword;  // fills the JSON store's password when none is given
  std::string HelperKey;            // SaveHelper's M_KEY: 32 characters, an AES-256 key
  std::string CloudSaveHost;        // cloud-save service base address; empty sends bare paths
  // How long the pause flush (and a repeated Init) waits for the writer before leaving the batch to it:
  // a phone reports an unresponsive app after about 5 s.
  int PauseFlushWaitMs = 1000;

  static SaveSettings Defaults();
  static const SaveSettings& Current();
  static void Configure(SaveSettings settings);
};

}  // namespace HuntGame
