#pragma once
// Sets the process time zone for the life of the object and puts the old one back, so local-time tests do
// not depend on the machine they run on.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

class PinnedTimeZone {
 public:
  explicit PinnedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) m_Old = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~PinnedTimeZone() {
    if (m_Old)
      ::setenv("TZ", m_Old->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  PinnedTimeZone(const PinnedTimeZone&) = delete;
  PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

 private:
  std::optional<std::string> m_Old;
};

}  // namespace testsupport
