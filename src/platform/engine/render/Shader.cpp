/*
 * Keeps one process-wide table of shaders and one of property ids, both filled on demand under a
 * single mutex. The by-name global setters and getters turn the name into an id through
 * PropertyToID, then go on to the id overloads, which work on the render state's map.
 */
#include "platform/engine/render/Shader.h"

#include <map>
#include <mutex>

#include "platform/engine/render/RenderState.h"

namespace engine {

namespace {

struct Registry {
  std::mutex mutex;
  // The transparent std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  std::map<std::string, int, std::less<>> ids;
};

Registry& Shaders() {
  static Registry registry;
  return registry;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  Registry& r = Shaders();
  std::lock_guard lock(r.mutex);
  auto it = r.shaders.find(name);
  if (it == r.shaders.end()) it = r.shaders.emplace(std::string(name), std::make_shared<Shader>(std::string(name))).first;
  return it->second;
}

int Shader::PropertyToID(std::string_view name) {
  Registry& r = Shaders();
  std::lock_guard lock(r.mutex);
  auto it = r.ids.find(name);
  // An id is the table's size before the insert plus one, so the first name gets 1 and the second
  // 2; erasing entries would make ids repeat.
  if (it == r.ids.end()) it = r.ids.emplace(std::string(name), static_cast<int>(r.ids.size()) + 1).first;
  return it->second;
}

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }

void Shader::SetGlobalFloat(int id, float value) { detail::RenderState::Get().globalFloats[id] = value; }

float Shader::GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }

float Shader::GetGlobalFloat(int id) {
  // Looks up with find rather than operator[], so reading an unset id adds no entry.
  const auto& globals = detail::RenderState::Get().globalFloats;
  auto it = globals.find(id);
  return it == globals.end() ? 0.0f : it->second;
}

}  // namespace engine
