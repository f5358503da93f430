/*
 * Journals each asset read, then either completes it from disk before returning or parks it until
 * an answer arrives by address. The pending list is shared under m_Mutex and holds weak
 * references, so entries whose reader has gone are passed over. Reads are completed outside the
 * lock.
 */
#include "platform/sdk/AssetDeliveryStandIn.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Paths.h"

namespace sdk {

std::shared_ptr<AssetPackRead> AssetDeliveryStandIn::Read(std::string_view address) {
  m_Journal->Append(CallLine("AssetDelivery", "Read").Text(address).str());
  auto read = std::make_shared<AssetPackRead>();
  bool files = false;
  {
    // Testing the mode and parking the read share one lock, so a mode change cannot fall between
    // them.
    std::lock_guard lock(m_Mutex);
    files = m_Files;
    if (!files) m_Pending.push_back({std::string(address), read});
  }
  if (files) ReadFile(address, *read);
  return read;
}

void AssetDeliveryStandIn::ReadFile(std::string_view address, AssetPackRead& read) {
  // Skips both marker characters: for "pack!/a/b.bin" the marker is at 4 and the path starts at 6.
  const std::size_t bang = address.find("!/");
  if (bang == std::string_view::npos) {
    read.Fail("not a package address");
    return;
  }
  const auto file = engine::Paths::ResolveUnder(engine::Application::dataPath(), address.substr(bang + 2));
  if (!file) {
    read.Fail("refused path");
    return;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) {
    read.Fail("no file " + file->string());
    return;
  }
  const auto size = std::filesystem::file_size(*file, ec);
  std::ifstream in(*file, std::ios::binary);
  // On error file_size returns the largest value of its type, so the buffer is sized only when ec
  // is clear. A file that shrinks meanwhile makes the read fail; an empty one succeeds.
  std::string bytes(ec ? 0 : static_cast<std::size_t>(size), '\0');
  if (ec || !in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    read.Fail("cannot read " + file->string());
    return;
  }
  read.Succeed(std::move(bytes), static_cast<std::size_t>(size));
}

std::shared_ptr<AssetPackRead> AssetDeliveryStandIn::TakeOpen(std::string_view address) {
  std::lock_guard lock(m_Mutex);
  for (auto it = m_Pending.begin(); it != m_Pending.end(); ++it) {
    if (it->address != address) continue;
    // The strong reference keeps the read alive until the caller has completed it.
    std::shared_ptr<AssetPackRead> read = it->read.lock();
    if (!read) continue;
    m_Pending.erase(it);
    return read;
  }
  return nullptr;
}

bool AssetDeliveryStandIn::Answer(std::string_view address, std::string bytes) {
  std::shared_ptr<AssetPackRead> read = TakeOpen(address);
  if (!read) return false;
  // Taken before the move, which may empty the string.
  const std::size_t size = bytes.size();
  read->Succeed(std::move(bytes), size);
  return true;
}

bool AssetDeliveryStandIn::AnswerShort(std::string_view address, std::string bytes, std::size_t declaredSize) {
  std::shared_ptr<AssetPackRead> read = TakeOpen(address);
  if (!read) return false;
  // The declared size is passed on unchecked, so 3 bytes may claim to be 10.
  read->Succeed(std::move(bytes), declaredSize);
  return true;
}

bool AssetDeliveryStandIn::Fail(std::string_view address, std::string error) {
  std::shared_ptr<AssetPackRead> read = TakeOpen(address);
  if (!read) return false;
  read->Fail(std::move(error));
  return true;
}

int AssetDeliveryStandIn::OpenReads() const {
  std::lock_guard lock(m_Mutex);
  return static_cast<int>(std::count_if(m_Pending.begin(), m_Pending.end(),
                                        [](const Pending& p) { return !p.read.expired(); }));
}

void AssetDeliveryStandIn::AnswerFromFiles(bool files) {
  // Reads already parked stay parked.
  std::lock_guard lock(m_Mutex);
  m_Files = files;
}

}  // namespace sdk
