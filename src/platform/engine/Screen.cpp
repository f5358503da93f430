/*
 * Holds one screen description for the whole process behind a mutex, so one thread may write it
 * while another reads. Each accessor locks for its own call only and hands back a copy, never a
 * reference into the shared state.
 */
#include "platform/engine/Screen.h"

#include <mutex>
#include <optional>

namespace engine {
namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 420;
  std::optional<Rect> safeArea;
};

std::mutex g_Mutex;
ScreenState g_State;

}  // namespace

int Screen::width() {
  std::lock_guard lock(g_Mutex);
  return g_State.width;
}

int Screen::height() {
  std::lock_guard lock(g_Mutex);
  return g_State.height;
}

float Screen::dpi() {
  std::lock_guard lock(g_Mutex);
  return g_State.dpi;
}

Rect Screen::safeArea() {
  std::lock_guard lock(g_Mutex);
  // Unset, the area follows the current resolution; once set, it stays as given through
  // SetResolution until Reset.
  if (g_State.safeArea) return *g_State.safeArea;
  return Rect(0, 0, static_cast<float>(g_State.width), static_cast<float>(g_State.height));
}

void Screen::SetResolution(int width, int height) {
  std::lock_guard lock(g_Mutex);
  g_State.width = width;
  g_State.height = height;
}

void Screen::SetDpi(float dpi) {
  std::lock_guard lock(g_Mutex);
  g_State.dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
  std::lock_guard lock(g_Mutex);
  g_State.safeArea = area;
}

void Screen::Reset() {
  std::lock_guard lock(g_Mutex);
  g_State = ScreenState{};
}

}  // namespace engine
