#pragma once
// Play asset delivery: reads a file that ships inside the application package, addressed as
// "jar:file://<package>!/<path>". A read may finish later; isDone is safe to poll from the main thread,
// the rest is read once it answers true.
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class AssetPackRead {
 public:
  bool isDone() const { return m_Done.load(std::memory_order_acquire); }
  bool ok() const { return m_Ok; }
  const std::string& error() const { return m_Error; }
  const std::string& bytes() const { return m_Bytes; }
  // The length the package lists for the file, when it lists one.
  std::optional<std::size_t> declaredSize() const { return m_DeclaredSize; }

  // SDK side, once.
  void Succeed(std::string bytes, std::optional<std::size_t> declaredSize = std::nullopt) {
    m_Ok = true;
    m_Bytes = std::move(bytes);
    m_DeclaredSize = declaredSize;
    m_Done.store(true, std::memory_order_release);
  }
  void Fail(std::string error) {
    m_Ok = false;
    m_Error = std::move(error);
    m_Done.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> m_Done{false};
  bool m_Ok = false;
  std::string m_Error;
  std::string m_Bytes;
  std::optional<std::size_t> m_DeclaredSize;
};

class IAssetDelivery {
 public:
  virtual ~IAssetDelivery() = default;
  virtual std::shared_ptr<AssetPackRead> Read(std::string_view address) = 0;
};

}  // namespace sdk
