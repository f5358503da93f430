#pragma once
// This library's entries in the reflection allow-list.
namespace HuntGame {

class ReflectionRegistry;

void RegisterUtilReflection(ReflectionRegistry& registry);

}  // namespace HuntGame
