/*
 * Keeps one process-wide map from a path to its shared asynchronous request, logging an error for
 * a second registration and for a lookup that finds nothing.
 */
#include "platform/framework/BundleRequestCache.h"

#include "platform/engine/Debug.h"

namespace framework {

std::map<std::string, BundleRequestCache::Request, std::less<>>& BundleRequestCache::Cache() {
  // Built on the first call, so a caller in another file's static initializer finds it ready.
  // std::less<> lets a string_view be looked up without first building a string.
  static std::map<std::string, Request, std::less<>> cache;
  return cache;
}

bool BundleRequestCache::HasRequest(std::string_view fullPath) { return Cache().contains(fullPath); }

void BundleRequestCache::CacheRequest(std::string_view fullPath, Request request) {
  if (HasRequest(fullPath)) {
    engine::Debug::LogError("已经存在AssetBundle异步请求:" + std::string(fullPath));
    return;
  }
  Cache().emplace(std::string(fullPath), std::move(request));
}

BundleRequestCache::Request BundleRequestCache::GetRequest(std::string_view fullPath) {
  auto it = Cache().find(fullPath);
  if (it == Cache().end()) {
    engine::Debug::LogError("不存在AssetBundle异步请求:" + std::string(fullPath));
    return nullptr;
  }
  return it->second;
}

}  // namespace framework
