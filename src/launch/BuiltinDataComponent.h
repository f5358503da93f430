#pragma once
// The build data of the launch scene: the build record, the default dictionary and the update form's
// template, all set on the scene object.
#include <memory>
#include <optional>

#include "launch/BuildInfo.h"
#include "platform/engine/Asset.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/framework/FrameworkComponent.h"

namespace HuntGame {

class BuiltinDataComponent : public framework::FrameworkComponent {
  ENGINE_COMPONENT(BuiltinDataComponent, framework::FrameworkComponent)

  BuiltinDataComponent() = default;
  BuiltinDataComponent(const BuiltinDataComponent& other) = default;

  // nullptr until InitBuildInfo parsed the record.
  const HuntGame::BuildInfo* BuildInfo() const { return m_BuildInfo ? &*m_BuildInfo : nullptr; }
  const std::shared_ptr<engine::ObjectTemplate>& UpdateResourceFormTemplate() const {
    return m_UpdateResourceFormTemplate;
  }

  void InitBuildInfo();
  void InitDefaultDictionary();

  static void RegisterType();

  std::shared_ptr<engine::TextAsset> m_BuildInfoTextAsset;
  std::shared_ptr<engine::TextAsset> m_DefaultDictionaryTextAsset;
  std::shared_ptr<engine::ObjectTemplate> m_UpdateResourceFormTemplate;

 private:
  std::optional<HuntGame::BuildInfo> m_BuildInfo;
};

}  // namespace HuntGame
