#pragma once
// Firebase Crashlytics; safe to call from any thread, including log callbacks.
#include <string_view>

namespace sdk {

class ICrashlytics {
 public:
  virtual ~ICrashlytics() = default;
  virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
  virtual void LogException(std::string_view message) = 0;
};

}  // namespace sdk
