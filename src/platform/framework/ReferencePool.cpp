/*
 * Holds the pool's non-template half: making the collection for a type, once per type through
 * CollectionOf, and logging refused releases.
 */
#include "platform/framework/ReferencePool.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>

#include "platform/framework/Log.h"

namespace framework {

ReferenceCollection& ReferencePool::Register(std::string_view typeName) {
  // Never destroyed: pooled objects may be released during static destruction of their users.
  static auto* collections = new std::deque<ReferenceCollection>();
  // Callers keep the returned reference for good; a deque's emplace_back leaves references to
  // existing elements valid, which a vector would not.
  collections->emplace_back();
  const std::string mangled(typeName);
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  // A name that cannot be demangled is used as it came.
  collections->back().typeName = status == 0 && readable != nullptr ? readable : mangled;
  std::free(readable);
  return collections->back();
}

void ReferencePool::RefuseRelease(const ReferenceCollection* collection) {
  if (collection == nullptr) {
    Log::Error("Reference released to the pool was not acquired from it.");
  } else {
    Log::Error("Reference of type '{0}' is released twice.", collection->typeName);
  }
}

}  // namespace framework
