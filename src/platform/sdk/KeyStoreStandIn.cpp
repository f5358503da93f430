/*
 * Gives out a 32-byte key per alias, from memory when already known, otherwise freshly generated
 * or, in file mode, read from or created in a keystore directory. An empty vector means failure
 * throughout. One lock is held for the whole lookup and creation, so two threads asking for the
 * same new alias get the same key.
 */
#include "platform/sdk/KeyStoreStandIn.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace sdk {
namespace {

constexpr std::size_t kKeyBytes = 32;

std::vector<std::uint8_t> NewKey() {
  std::vector<std::uint8_t> key(kKeyBytes);
  // RAND_bytes returns 1 only on success; otherwise the buffer must not be used as a key.
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return {};
  return key;
}

bool SafeAlias(std::string_view alias) {
  if (alias.empty()) return false;
  // The alias becomes a file name, so "a/b" is refused. The cast matters because isalnum is
  // undefined for negative char values.
  for (char c : alias)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return alias != "." && alias != "..";
}

}  // namespace

void KeyStoreStandIn::UseFiles(bool files) {
  std::lock_guard lock(m_Mutex);
  m_Files = files;
}

std::vector<std::uint8_t> KeyStoreStandIn::GetOrCreateKey(std::string_view alias) {
  m_Journal->Append(CallLine("KeyStore", "GetOrCreateKey").Text(alias).str());
  std::lock_guard lock(m_Mutex);
  if (auto it = m_Keys.find(alias); it != m_Keys.end()) return it->second;
  std::vector<std::uint8_t> key = m_Files ? FromFile(std::string(alias)) : NewKey();
  // Failures are not cached, so the next call tries again.
  if (!key.empty()) m_Keys.emplace(std::string(alias), key);
  return key;
}

std::vector<std::uint8_t> KeyStoreStandIn::FromFile(const std::string& alias) {
  if (!SafeAlias(alias)) {
    engine::Debug::LogError("[KeyStore] refused the alias " + alias);
    return {};
  }
  const std::filesystem::path dir = std::filesystem::path(engine::Application::persistentDataPath()) / "keystore";
  const std::filesystem::path file = dir / (alias + ".key");
  std::error_code ec;
  if (std::ifstream in(file, std::ios::binary); in) {
    std::vector<std::uint8_t> key(kKeyBytes);
    in.read(reinterpret_cast<char*>(key.data()), static_cast<std::streamsize>(key.size()));
    // Exactly 32 bytes are accepted: 31 fail the count, 33 fail the end-of-file test.
    if (in.gcount() == static_cast<std::streamsize>(kKeyBytes) && in.peek() == std::char_traits<char>::eof())
      return key;
    engine::Debug::LogError("[KeyStore] key file of " + alias + " is damaged");
    return {};
  }
  std::filesystem::create_directories(dir, ec);
  std::vector<std::uint8_t> key = NewKey();
  if (key.empty()) return {};
  // Made with 0600 from the start, so the key is never readable by others.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    engine::Debug::LogError("[KeyStore] cannot write the key of " + alias);
    return {};
  }
  const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    // A partial file left behind would be reported as damaged on later calls.
    std::filesystem::remove(file, ec);
    engine::Debug::LogError("[KeyStore] cannot write the key of " + alias);
    return {};
  }
  return key;
}

}  // namespace sdk
