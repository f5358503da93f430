#pragma once
// Asset loads through the framework's resource component. An asynchronous load starts at most one framework
// request per path at a time; every caller's callbacks wait in the path's queue and all receive the same
// outcome, in the order they asked; one that throws is logged as the frame loop logs a failing callback, and
// the callers behind it are still answered. Main thread only.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/UserData.h"

namespace HuntGame {

class ResourceLoader {
 public:
  using SuccessCallback = std::function<void(const std::string& assetName, const std::shared_ptr<engine::Asset>& asset)>;
  using FailCallback = std::function<void(const std::string& assetName, const std::string& errorMessage)>;

  struct ResourceLoaderCallback {
    ResourceLoaderCallback(SuccessCallback success, FailCallback fail)
        : Success(std::move(success)), Fail(std::move(fail)) {}
    const SuccessCallback Success;
    const FailCallback Fail;
  };

  // The user data of every request made here, by which the completion handlers know their own.
  static inline const std::string Sender = "Customer_ResourceLoader";

  // Returns at once; the outcome comes in a later framework update. Without a resource component it throws
  // framework::NullComponentError.
  static void LoadAsset(const std::string& assetPath, std::string_view assetType, SuccessCallback success,
                        FailCallback fail = {});
  template <class T>
  static void LoadAsset(const std::string& assetPath, SuccessCallback success, FailCallback fail = {}) {
    LoadAsset(assetPath, T::StaticType().name, std::move(success), std::move(fail));
  }
  // The asset, or nullptr after the error "LoadAsset为空:" + path.
  static std::shared_ptr<engine::Asset> LoadAsset(const std::string& assetPath, std::string_view assetType);
  template <class T>
  static std::shared_ptr<T> LoadAsset(const std::string& assetPath) {
    return std::static_pointer_cast<T>(LoadAsset(assetPath, T::StaticType().name));
  }
  static void UnloadAsset(const std::shared_ptr<engine::Asset>& asset);

  // The framework's completion handlers; requests made elsewhere are left alone.
  static void LoadAssetSuccessCallback(const std::string& assetName, const std::shared_ptr<engine::Asset>& asset,
                                       float duration, const framework::UserData& userData);
  static void LoadAssetFailureCallback(const std::string& assetName, framework::LoadResourceStatus status,
                                       const std::string& errorMessage, const framework::UserData& userData);

  // Callers waiting for the path.
  static std::size_t WaitingCount(std::string_view assetPath);
  // Forgets every waiting caller, for a framework that was shut down with requests in flight.
  static void Reset();

 private:
  static const framework::LoadAssetCallbacks& Callbacks();
  static std::map<std::string, std::deque<ResourceLoaderCallback>, std::less<>>& CallbackDict();
};

}  // namespace HuntGame
