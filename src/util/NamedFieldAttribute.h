#pragma once
// An inspector label for a field.
#include <string>
#include <utility>

namespace HuntGame {

struct NamedFieldAttribute {
  explicit NamedFieldAttribute(std::string name) : name(std::move(name)) {}

  std::string name;
  bool dirty = false;
};

}  // namespace HuntGame
