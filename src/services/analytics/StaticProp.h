#pragma once
// Process-wide readiness flags read by the analytics front.
#include <atomic>

namespace HuntGame {

class StaticProp {
 public:
  // Firebase reported its dependencies available; set on the main thread by the launch.
  static inline std::atomic<bool> FAInit{false};
};

}  // namespace HuntGame
