#pragma once
// Fresh unique ids and the application's package id.
#include <string>

namespace ServiceKit {

class LumIds {
 public:
  static std::string _versionID;

  // A random (version 4) id, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case, new on every call.
  static std::string newGuid();
  static const std::string& bundleID();
};

}  // namespace ServiceKit
