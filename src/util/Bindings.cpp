#include "util/Bindings.h"

#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/script/Binder.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace HuntGame {
namespace {

// A loaded asset as the scripts get it: a shared record of its most derived bound class, so a text asset
// reads its text and any asset is accepted back where an asset is asked for.
struct ScriptAsset {
  std::shared_ptr<engine::Asset> asset;
};

}  // namespace
}  // namespace HuntGame

namespace script {

template <>
struct Marshal<HuntGame::ScriptAsset> {
  static bool Is(const ValueIn& in) { return Marshal<std::shared_ptr<engine::Asset>>::Is(in); }
  static HuntGame::ScriptAsset From(const ValueIn& in) {
    return {Marshal<std::shared_ptr<engine::Asset>>::From(in)};
  }
  static void To(const ValueOut& out, const HuntGame::ScriptAsset& v) {
    if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(v.asset))
      return Marshal<std::shared_ptr<engine::TextAsset>>::To(out, text);
    if (auto prefab = std::dynamic_pointer_cast<engine::ObjectTemplate>(v.asset))
      return Marshal<std::shared_ptr<engine::ObjectTemplate>>::To(out, prefab);
    Marshal<std::shared_ptr<engine::Asset>>::To(out, v.asset);
  }
};

}  // namespace script

namespace HuntGame {
namespace {

using script::ByRef;
using script::Class;
using script::Defaults;
using script::Delegate;

void BindAssets(script::BindingTable& table) {
  Class<engine::Asset>(table, "engine.Asset", ByRef)
      .Property("name", [](const engine::Asset& self) { return self.name; })
      .Property("path", [](const engine::Asset& self) { return self.path(); });
  Class<engine::TextAsset>(table, "engine.TextAsset", ByRef)
      .Base<engine::Asset>()
      .Property("text", [](const engine::TextAsset& self) { return std::string(self.text()); });
  Class<engine::ObjectTemplate>(table, "engine.ObjectTemplate", ByRef).Base<engine::Asset>();
}

void BindAssetUtility(script::BindingTable& table) {
  using A = AssetUtility;
  Class<AssetUtility>(table, "HuntGame.AssetUtility", ByRef)
      .Function("GetConfigAsset", [](const std::string& n, bool fromBytes) { return A::GetConfigAsset(n, fromBytes); })
      .Function("GetDataTableAsset",
                [](const std::string& n, bool fromBytes) { return A::GetDataTableAsset(n, fromBytes); })
      .Function("GetJsonAsset", [](const std::string& n) { return A::GetJsonAsset(n); })
      .Function("GetDictionaryAsset",
                [](const std::string& n, bool fromBytes) { return A::GetDictionaryAsset(n, fromBytes); })
      .Function("GetFontAsset", [](const std::string& n) { return A::GetFontAsset(n); })
      .Function("GetSceneAsset", [](const std::string& n) { return A::GetSceneAsset(n); })
      .Function("GetMusicAsset", [](const std::string& n) { return A::GetMusicAsset(n); })
      .Function("GetSoundAsset", [](const std::string& n) { return A::GetSoundAsset(n); })
      .Function("GetEntityAsset", [](const std::string& n) { return A::GetEntityAsset(n); })
      .Function("GetPrefabAsset", [](const std::string& n) { return A::GetPrefabAsset(n); })
      .Function("GetUIFormAsset", [](const std::string& n) { return A::GetUIFormAsset(n); })
      .Function("GetSpriteAsset", [](const std::string& n) { return A::GetSpriteAsset(n); })
      .Function("GetUISoundAsset", [](const std::string& n) { return A::GetUISoundAsset(n); })
      .Function("GetMaterialAsset", [](const std::string& n) { return A::GetMaterialAsset(n); })
      .Function("GetBehaviorTreeAsset", [](const std::string& n) { return A::GetBehaviorTreeAsset(n); })
      .Function("GetTimelineAsset", [](const std::string& n) { return A::GetTimelineAsset(n); });
}

// The asset type is named as the resource component knows it ("TextAsset", "ObjectTemplate", ...).
void BindResourceLoader(script::BindingTable& table) {
  using Success = Delegate<void(std::string, ScriptAsset)>;
  using Fail = Delegate<void(std::string, std::string)>;
  Class<ResourceLoader>(table, "HuntGame.ResourceLoader", ByRef)
      .Function("LoadAsset",
                [](const std::string& assetPath, const std::string& assetType) {
                  return ScriptAsset{ResourceLoader::LoadAsset(assetPath, assetType)};
                })
      .Function(
          "LoadAsset",
          [](const std::string& assetPath, const std::string& assetType, Success success, Fail fail) {
            ResourceLoader::SuccessCallback onSuccess;
            if (success.IsSet())
              onSuccess = [success](const std::string& name, const std::shared_ptr<engine::Asset>& asset) {
                success(name, ScriptAsset{asset});
              };
            ResourceLoader::FailCallback onFail;
            if (fail.IsSet())
              onFail = [fail](const std::string& name, const std::string& message) { fail(name, message); };
            ResourceLoader::LoadAsset(assetPath, assetType, std::move(onSuccess), std::move(onFail));
          },
          Defaults(Fail()))
      .Function("UnloadAsset", [](ScriptAsset asset) { ResourceLoader::UnloadAsset(asset.asset); });
}

}  // namespace

void RegisterUtilBindings(script::BindingTable& table) {
  BindAssets(table);
  BindAssetUtility(table);
  BindResourceLoader(table);
}

}  // namespace HuntGame
