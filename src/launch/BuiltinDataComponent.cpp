/*
 * Turns the text assets set on the scene object into usable data: the build record is kept in this
 * component, while the dictionary text goes straight to the localization component. Both steps
 * return nothing and log a missing or unparsable text, so the caller learns of a missing record
 * only from BuildInfo().
 */
#include "launch/BuiltinDataComponent.h"

#include "launch/GameEntry.h"
#include "platform/framework/Log.h"

namespace HuntGame {

void BuiltinDataComponent::InitBuildInfo() {
  if (m_BuildInfoTextAsset == nullptr || m_BuildInfoTextAsset->text().empty()) {
    framework::Log::Info("Build info can not be found or empty.");
    return;
  }
  // The assignment replaces an earlier record even when parsing fails, whereas the early return
  // above leaves it in place.
  m_BuildInfo = HuntGame::BuildInfo::FromJson(m_BuildInfoTextAsset->text());
  if (!m_BuildInfo) framework::Log::Warning("Parse build info failure.");
}

void BuiltinDataComponent::InitDefaultDictionary() {
  if (m_DefaultDictionaryTextAsset == nullptr || m_DefaultDictionaryTextAsset->text().empty()) {
    framework::Log::Info("Default dictionary can not be found or empty.");
    return;
  }
  if (!GameEntry::Localization->ParseData(m_DefaultDictionaryTextAsset->text()))
    framework::Log::Warning("Parse default dictionary failure.");
}

void BuiltinDataComponent::RegisterType() {
  engine::ComponentTypes::Register<BuiltinDataComponent>("HuntGame.BuiltinDataComponent")
      .Field("m_BuildInfoTextAsset", &BuiltinDataComponent::m_BuildInfoTextAsset)
      .Field("m_DefaultDictionaryTextAsset", &BuiltinDataComponent::m_DefaultDictionaryTextAsset)
      .Field("m_UpdateResourceFormTemplate", &BuiltinDataComponent::m_UpdateResourceFormTemplate);
}

}  // namespace HuntGame
