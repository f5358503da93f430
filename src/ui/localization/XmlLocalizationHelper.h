#pragma once
// The game's reader of the framework's XML dictionaries: like the stock one it keeps only the current
// language, but it stops at the first entry that cannot be added, so a broken dictionary is noticed.
#include <string_view>

#include "platform/framework/LocalizationHelper.h"

namespace HuntGame {

class XmlLocalizationHelper : public framework::DefaultLocalizationHelper {
 public:
  static constexpr std::string_view kTypeName = "HuntGame.XmlLocalizationHelper";
  bool ParseData(framework::LocalizationComponent& localizationManager, std::string_view dictionaryString,
                 const framework::UserData& userData) override;

  static void RegisterType();
};

}  // namespace HuntGame
