#pragma once
// Shaders are named records: nothing compiles or runs. Property ids and global values are what material code
// and the scripts exchange.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Shader {
 public:
  explicit Shader(std::string name) : m_Name(std::move(name)) {}
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& name() const { return m_Name; }
  // The queue a material with render queue -1 draws in.
  int renderQueue() const { return 2000; }

  // The one record of that name for the process, made on first request; nullptr for an empty name.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // The same id for the same name for the whole process; ids are positive and never reused.
  static int PropertyToID(std::string_view name);

  // Per engine (process-wide while none runs); an unset value reads 0.
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int id, float value);
  static float GetGlobalFloat(std::string_view name);
  static float GetGlobalFloat(int id);

 private:
  std::string m_Name;
};

}  // namespace engine
