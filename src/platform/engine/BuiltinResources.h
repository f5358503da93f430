#pragma once
// The engine resource folder ("BuiltinResources" in the application package): assets named without their
// extension, "LauncherBg/Default" being the first file "LauncherBg/Default.<ext>" of the type's extensions.
#include <memory>
#include <string_view>

#include "platform/engine/AssetTypes.h"

namespace engine {

class BuiltinResources {
 public:
  // nullptr when no file fits or it does not load (the reason is logged).
  static std::shared_ptr<Asset> Load(std::string_view path, const AssetType& type);
  static std::shared_ptr<Asset> Load(std::string_view path, std::string_view typeName = "TextAsset");
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    const AssetType* type = AssetTypes::FindFor<T>();
    return type == nullptr ? nullptr : std::static_pointer_cast<T>(Load(path, *type));
  }
  static bool Exists(std::string_view path, std::string_view typeName = "TextAsset");

  // <package>/BuiltinResources.
  static std::filesystem::path Folder();
};

}  // namespace engine
