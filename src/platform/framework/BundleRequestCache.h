#pragma once
// Bundle loads in flight, by the bundle file's full path, so that a synchronous load can take the bundle
// from a running request instead of reading the file again. Entries are added and never removed; the
// loose-file loader of this build registers none.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"

namespace framework {

class BundleRequestCache {
 public:
  using Request = std::shared_ptr<engine::AsyncOperation>;

  static bool HasRequest(std::string_view fullPath);
  // A path registered already keeps its first request; the extra call is logged.
  static void CacheRequest(std::string_view fullPath, Request request);
  // nullptr, logged, when the path has none.
  static Request GetRequest(std::string_view fullPath);

 private:
  static std::map<std::string, Request, std::less<>>& Cache();
};

}  // namespace framework
