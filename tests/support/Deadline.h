#pragma once
// Ends the test process with a message when a threaded test has not finished in time, so that a
// deadlock fails the run instead of hanging it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class Deadline {
 public:
  explicit Deadline(std::string what, std::chrono::milliseconds limit = std::chrono::seconds(30))
      : m_What(std::move(what)), m_Watch([this, limit] {
          std::unique_lock lock(m_Mutex);
          if (!m_Done.wait_for(lock, limit, [this] { return m_Finished; })) {
            std::fprintf(stderr, "deadline passed: %s\n", m_What.c_str());
            std::fflush(stderr);
            std::_Exit(3);
          }
        }) {}
  ~Deadline() {
    {
      std::lock_guard lock(m_Mutex);
      m_Finished = true;
    }
    m_Done.notify_all();
    m_Watch.join();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  std::string m_What;
  std::mutex m_Mutex;
  std::condition_variable m_Done;
  bool m_Finished = false;
  std::thread m_Watch;
};

}  // namespace testsupport
