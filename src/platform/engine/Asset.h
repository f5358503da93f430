#pragma once
// Loaded content shared by everyone who asked for it: text assets, sprites, object templates and what later
// layers add. An asset is an engine object (identity, name) held through std::shared_ptr.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"

// Declares an asset class: its type name and is-a chain.
#define ENGINE_ASSET(Class, Base)                                    \
 public:                                                             \
  using Super = Base;                                                \
  static const ::engine::TypeInfo& StaticType() {                   \
    static const ::engine::TypeInfo info{#Class, &Base::StaticType()}; \
    return info;                                                     \
  }                                                                  \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); } \
                                                                     \
 public:

namespace engine {

class Asset : public Object {
 public:
  Asset() = default;
  Asset(const Asset&) = delete;

  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  // The content path it was loaded from ("" when made in code).
  const std::string& path() const { return m_Path; }

 private:
  friend class AssetStore;
  std::string m_Path;
};

// A file's raw bytes; text() reads them as UTF-8 (a leading byte-order mark dropped).
class TextAsset : public Asset {
  ENGINE_ASSET(TextAsset, Asset)

  TextAsset() = default;
  explicit TextAsset(std::string bytes) : m_Bytes(std::move(bytes)) {}

  const std::string& bytes() const { return m_Bytes; }
  std::string_view text() const;

 private:
  std::string m_Bytes;
};

// An image as content: its encoded bytes and the pixel size read from the PNG or JPEG header.
class Sprite : public Asset {
  ENGINE_ASSET(Sprite, Asset)

  Sprite() = default;
  Sprite(int width, int height, std::string bytes = {})
      : m_Width(width), m_Height(height), m_Bytes(std::move(bytes)) {}

  int width() const { return m_Width; }
  int height() const { return m_Height; }
  const std::string& bytes() const { return m_Bytes; }

  // The pixel size of a PNG or JPEG; false when the bytes are neither.
  static bool ReadImageSize(std::string_view bytes, int& width, int& height);

 private:
  int m_Width = 0;
  int m_Height = 0;
  std::string m_Bytes;
};

}  // namespace engine
