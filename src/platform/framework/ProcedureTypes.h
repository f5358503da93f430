#pragma once
// Procedure classes by name, so that the scene's procedure list can name them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace framework {

class ProcedureState;

class ProcedureTypes {
 public:
  using Factory = std::function<std::unique_ptr<ProcedureState>()>;

  template <class T>
  static void Register(std::string_view name) {
    Add(name, typeid(T), [] { return std::make_unique<T>(); });
  }
  static void Add(std::string_view name, std::type_index type, Factory factory);
  static bool Has(std::string_view name);
  static std::unique_ptr<ProcedureState> Create(std::string_view name);
  // "" when the class was never registered.
  static std::string_view NameOf(std::type_index type);
  template <class T>
  static std::string_view NameOf() {
    return NameOf(typeid(T));
  }
};

}  // namespace framework
