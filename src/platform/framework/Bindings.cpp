#include "platform/framework/Bindings.h"

#include <optional>
#include <string>

#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/NetworkComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/script/Binder.h"

// Groups belong to their UI component: they cross watched by their life.
template <>
struct script::LateBound<framework::UIGroup> {
  static constexpr const char* name = "framework.UIGroup";
};
// Channels belong to their network component: they cross watched by their life.
template <>
struct script::LateBound<framework::NetworkChannel> {
  static constexpr const char* name = "framework.NetworkChannel";
};

namespace framework {

namespace {

using script::Class;
using script::Defaults;

// Script user data: a text, or none for null and undefined.
UserData DataOf(const std::optional<std::string>& data) { return data ? UserData(*data) : UserData(); }

void BindForms(script::BindingTable& table) {
  Class<UIFormLogic>(table, "framework.UIFormLogic", script::Handle)
      .Base<engine::Component>()
      .Property("Available", &UIFormLogic::Available)
      .Property("Visible", &UIFormLogic::Visible, [](UIFormLogic& self, bool v) { self.SetVisible(v); })
      .Property("UIForm", [](const UIFormLogic& self) { return self.GetUIForm(); });

  Class<UIForm>(table, "framework.UIForm", script::Handle)
      .Base<engine::Component>()
      .Property("SerialId", &UIForm::SerialId)
      .Property("UIFormAssetName", [](const UIForm& self) { return self.UIFormAssetName(); })
      .Property("UIGroup", [](const UIForm& self) { return self.GetUIGroup(); })
      .Property("DepthInUIGroup", &UIForm::DepthInUIGroup)
      .Property("PauseCoveredUIForm", &UIForm::PauseCoveredUIForm)
      .Property("Logic", [](const UIForm& self) { return self.Logic(); });

  Class<UIGroup> group(table, "framework.UIGroup", script::ByRef);
  group.info().fromRaw = [](void* p) -> script::detail::Box* {
    auto* box = new script::detail::WeakBox();
    box->ptr = p;
    box->typeKey = script::detail::TypeKey<UIGroup>();
    box->life = static_cast<UIGroup*>(p)->Life();
    return box;
  };
  group.Property("Name", [](const UIGroup& self) { return self.Name(); })
      .Property("Depth", &UIGroup::Depth, [](UIGroup& self, int depth) { self.SetDepth(depth); })
      .Property("Pause", &UIGroup::Pause, [](UIGroup& self, bool pause) { self.SetPause(pause); })
      .Property("UIFormCount", &UIGroup::UIFormCount)
      .Property("CurrentUIForm", &UIGroup::CurrentUIForm)
      .Method("HasUIForm", [](const UIGroup& self, int serialId) { return self.HasUIForm(serialId); })
      .Method("HasUIForm", [](const UIGroup& self, const std::string& asset) { return self.HasUIForm(asset); })
      .Method("GetUIForm", [](const UIGroup& self, int serialId) { return self.GetUIForm(serialId); })
      .Method("GetUIForm", [](const UIGroup& self, const std::string& asset) { return self.GetUIForm(asset); })
      .Method("GetAllUIForms", &UIGroup::GetAllUIForms);

  Class<UIComponent>(table, "framework.UIComponent", script::Handle)
      .Base<engine::Component>()
      .Method(
          "AddUIGroup", [](UIComponent& self, const std::string& name, int depth) { return self.AddUIGroup(name, depth); },
          Defaults(0))
      .Method("HasUIGroup", [](const UIComponent& self, const std::string& name) { return self.HasUIGroup(name); })
      .Method("GetUIGroup", [](const UIComponent& self, const std::string& name) { return self.GetUIGroup(name); })
      .Method("GetAllUIGroups", &UIComponent::GetAllUIGroups)
      .Property("UIGroupCount", &UIComponent::UIGroupCount)
      .Method(
          "OpenUIForm",
          [](UIComponent& self, const std::string& asset, const std::string& group, int priority, bool pause,
             const std::optional<std::string>& data) {
            return self.OpenUIForm(asset, group, priority, pause, DataOf(data));
          },
          Defaults(0, false, std::optional<std::string>()))
      .Method(
          "CloseUIForm",
          [](UIComponent& self, int serialId, const std::optional<std::string>& data) {
            self.CloseUIForm(serialId, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method(
          "CloseUIForm",
          [](UIComponent& self, UIForm* form, const std::optional<std::string>& data) {
            self.CloseUIForm(form, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method(
          "RefocusUIForm",
          [](UIComponent& self, UIForm* form, const std::optional<std::string>& data) {
            self.RefocusUIForm(form, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method("GetUIForm", [](const UIComponent& self, int serialId) { return self.GetUIForm(serialId); })
      .Method("GetUIForm", [](const UIComponent& self, const std::string& asset) { return self.GetUIForm(asset); })
      .Method("HasUIForm", [](const UIComponent& self, int serialId) { return self.HasUIForm(serialId); })
      .Method("HasUIForm", [](const UIComponent& self, const std::string& asset) { return self.HasUIForm(asset); })
      .Method("IsLoadingUIForm", [](const UIComponent& self, int serialId) { return self.IsLoadingUIForm(serialId); })
      .Method("IsLoadingUIForm",
              [](const UIComponent& self, const std::string& asset) { return self.IsLoadingUIForm(asset); })
      .Method(
          "CloseAllLoadedUIForms",
          [](UIComponent& self, const std::optional<std::string>& data) { self.CloseAllLoadedUIForms(DataOf(data)); },
          Defaults(std::optional<std::string>()))
      .Property("InstanceCapacity", &UIComponent::InstanceCapacity,
                [](UIComponent& self, int n) { self.SetInstanceCapacity(n); })
      .Property("InstanceExpireTime", &UIComponent::InstanceExpireTime,
                [](UIComponent& self, float s) { self.SetInstanceExpireTime(s); });
}

void BindScenes(script::BindingTable& table) {
  Class<SceneComponent>(table, "framework.SceneComponent", script::Handle)
      .Base<engine::Component>()
      .Method(
          "LoadScene",
          [](SceneComponent& self, const std::string& asset, int priority, const std::optional<std::string>& data) {
            self.LoadScene(asset, priority, DataOf(data));
          },
          Defaults(0, std::optional<std::string>()))
      .Method(
          "UnloadScene",
          [](SceneComponent& self, const std::string& asset, const std::optional<std::string>& data) {
            self.UnloadScene(asset, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method("GetLoadedSceneAssetNames", &SceneComponent::GetLoadedSceneAssetNames)
      .Method("GetLoadingSceneAssetNames", &SceneComponent::GetLoadingSceneAssetNames)
      .Method("GetUnloadingSceneAssetNames", &SceneComponent::GetUnloadingSceneAssetNames)
      .Method("SceneIsLoaded", [](const SceneComponent& self, const std::string& a) { return self.SceneIsLoaded(a); })
      .Method("SceneIsLoading", [](const SceneComponent& self, const std::string& a) { return self.SceneIsLoading(a); })
      .Method("SceneIsUnloading",
              [](const SceneComponent& self, const std::string& a) { return self.SceneIsUnloading(a); })
      .Method("HasScene", [](const SceneComponent& self, const std::string& a) { return self.HasScene(a); })
      .Function("GetSceneName", [](const std::string& a) { return SceneComponent::GetSceneName(a); });
}

// Scripts reach the channels that code made; opening one takes a helper, which only code has.
void BindNetwork(script::BindingTable& table) {
  Class<NetworkChannel> channel(table, "framework.NetworkChannel", script::ByRef);
  channel.info().fromRaw = [](void* p) -> script::detail::Box* {
    auto* box = new script::detail::WeakBox();
    box->ptr = p;
    box->typeKey = script::detail::TypeKey<NetworkChannel>();
    box->life = static_cast<NetworkChannel*>(p)->Life();
    return box;
  };
  channel.Property("Name", [](const NetworkChannel& self) { return self.Name(); })
      .Property("Connected", &NetworkChannel::Connected)
      .Property("MissHeartBeatCount", &NetworkChannel::MissHeartBeatCount)
      .Property("HeartBeatInterval", [](const NetworkChannel& self) { return self.HeartBeatInterval; },
                [](NetworkChannel& self, float seconds) { self.HeartBeatInterval = seconds; })
      .Property("MaxPacketLength", [](const NetworkChannel& self) { return self.MaxPacketLength; },
                [](NetworkChannel& self, int length) { self.MaxPacketLength = length; })
      .Property("LocalEndPoint", [](NetworkChannel& self) { return self.Socket().LocalEndPoint; })
      .Property("RemoteEndPoint", [](NetworkChannel& self) { return self.Socket().RemoteEndPoint; })
      .Method(
          "Connect",
          [](NetworkChannel& self, const std::string& ip, int port, const std::optional<std::string>& data) {
            self.Connect(ip, port, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method("Close", [](NetworkChannel& self) { self.Close(); });

  Class<NetworkComponent>(table, "framework.NetworkComponent", script::Handle)
      .Base<engine::Component>()
      .Method("GetNetworkChannel",
              [](const NetworkComponent& self, const std::string& name) { return self.GetNetworkChannel(name); })
      .Method("HasNetworkChannel",
              [](const NetworkComponent& self, const std::string& name) { return self.HasNetworkChannel(name); })
      .Method("DestroyNetworkChannel",
              [](NetworkComponent& self, const std::string& name) { return self.DestroyNetworkChannel(name); })
      .Property("NetworkChannelCount",
                [](const NetworkComponent& self) { return static_cast<int>(self.NetworkChannelCount()); });
}

void BindLocalization(script::BindingTable& table) {
  auto language = script::Enum<Language>(table, "framework.Language");
  for (int i = 0; i <= static_cast<int>(Language::Vietnamese); ++i) {
    const auto value = static_cast<Language>(i);
    language.Value(std::string(LanguageName(value)), value);
  }

  Class<LocalizationComponent>(table, "framework.LocalizationComponent", script::Handle)
      .Base<engine::Component>()
      .Property("Language", &LocalizationComponent::GetLanguage,
                [](LocalizationComponent& self, Language value) { self.SetLanguage(value); })
      .Property("SystemLanguage", &LocalizationComponent::SystemLanguage)
      .Property("DictionaryCount",
                [](const LocalizationComponent& self) { return static_cast<int>(self.DictionaryCount()); })
      .Property("m_LocalizationHelperTypeName",
                [](const LocalizationComponent& self) { return self.m_LocalizationHelperTypeName; },
                [](LocalizationComponent& self, const std::string& name) { self.m_LocalizationHelperTypeName = name; })
      .Method(
          "ParseData",
          [](LocalizationComponent& self, const std::string& text, const std::optional<std::string>& data) {
            return self.ParseData(text, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method("AddRawString", [](LocalizationComponent& self, const std::string& key,
                                 const std::string& value) { return self.AddRawString(key, value); })
      .Method("HasRawString",
              [](const LocalizationComponent& self, const std::string& key) { return self.HasRawString(key); })
      .Method("GetString",
              [](const LocalizationComponent& self, const std::string& key) { return self.GetString(key); })
      .Method("RemoveAllRawStrings", &LocalizationComponent::RemoveAllRawStrings);
}

}  // namespace

void RegisterFrameworkBindings(script::BindingTable& table) {
  BindForms(table);
  BindLocalization(table);
  BindScenes(table);
  BindNetwork(table);
}

}  // namespace framework
