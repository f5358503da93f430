#pragma once
// Readers of dictionary texts for LocalizationComponent, chosen by type name through LocalizationHelpers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/UserData.h"

namespace framework {

class LocalizationComponent;

class LocalizationHelper {
 public:
  virtual ~LocalizationHelper() = default;
  // Adds the entries of dictionaryString to localizationManager; false when the text could not be read.
  virtual bool ParseData(LocalizationComponent& localizationManager, std::string_view dictionaryString,
                         const UserData& userData) = 0;
};

// The stock reader: <Dictionaries><Dictionary Language=".."><String Key=".." Value=".."/>..., only the
// dictionaries of the current language. Entries without a key are skipped; a present key is logged and skipped.
class DefaultLocalizationHelper : public LocalizationHelper {
 public:
  static constexpr std::string_view kTypeName = "framework.DefaultLocalizationHelper";
  bool ParseData(LocalizationComponent& localizationManager, std::string_view dictionaryString,
                 const UserData& userData) override;
};

class LocalizationHelpers {
 public:
  using Factory = std::function<std::unique_ptr<LocalizationHelper>()>;

  template <class T>
  static void Register(std::string_view typeName) {
    RegisterFactory(typeName, [] { return std::make_unique<T>(); });
  }
  static void RegisterFactory(std::string_view typeName, Factory factory);
  static bool Has(std::string_view typeName);
  // Null for a name nobody registered.
  static std::unique_ptr<LocalizationHelper> Create(std::string_view typeName);

 private:
  static std::map<std::string, Factory, std::less<>>& Table();
};

}  // namespace framework
