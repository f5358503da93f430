/*
 * Enters three AreaKit types and four of their fields in the registry, each under a string name.
 */
#include "util/UtilReflection.h"

#include "util/AreaRegistry.h"
#include "util/ReflectionRegistry.h"
#include "util/SceneMarkerA.h"
#include "util/SceneMarkerB.h"

namespace HuntGame {

// The names are plain strings, so renaming a member does not change its registered name.
void RegisterUtilReflection(ReflectionRegistry& registry) {
  ReflectBuilder<AreaKit::SceneMarkerA>(registry, "SceneMarkerA").Field("targetSize", &AreaKit::SceneMarkerA::targetSize);
  ReflectBuilder<AreaKit::SceneMarkerB>(registry, "SceneMarkerB")
      .Field("carcategory", &AreaKit::SceneMarkerB::carcategory)
      .Field("activeLevel", &AreaKit::SceneMarkerB::activeLevel);
  ReflectBuilder<AreaKit::AreaRegistry>(registry, "AreaRegistry").Field("category", &AreaKit::AreaRegistry::category);
}

}  // namespace HuntGame
