#include "platform/engine/Object.h"

namespace engine {
namespace detail {
std::vector<HandleEntry> g_Handles(1);
}  // namespace detail

namespace {
std::vector<std::uint32_t> g_FreeSlots;
int g_NextInstanceId = 1;

// Objects that statics of other libraries hold can die at exit after the table above; by then there is no
// slot to give back. The guard is made after the table, so it goes first.
bool g_TableGone = false;
struct TableGuard {
  TableGuard() { g_TableGone = false; }
  ~TableGuard() { g_TableGone = true; }
} g_TableGuard;
}  // namespace

const TypeInfo& Object::StaticType() {
  static const TypeInfo info{"Object", nullptr};
  return info;
}

Object::Object() { Register(); }

Object::Object(const Object& other) : name(other.name) { Register(); }

Object::~Object() { MarkDead(); }

void Object::Register() {
  m_InstanceId = g_NextInstanceId++;
  if (g_FreeSlots.empty()) {
    m_Slot = static_cast<std::uint32_t>(detail::g_Handles.size());
    detail::g_Handles.push_back({});
  } else {
    m_Slot = g_FreeSlots.back();
    g_FreeSlots.pop_back();
  }
  detail::HandleEntry& e = detail::g_Handles[m_Slot];
  e.object = this;
  m_Generation = e.generation;
}

void Object::MarkDead() {
  if (m_Dead) return;
  m_Dead = true;
  if (g_TableGone) return;
  detail::HandleEntry& e = detail::g_Handles[m_Slot];
  e.object = nullptr;
  ++e.generation;
  g_FreeSlots.push_back(m_Slot);
}

std::string Object::ToString() const { return ToString(this); }

std::string Object::ToString(const Object* object) {
  if (object == nullptr || !object->IsAlive()) return "null";
  return object->name + " (" + std::string(object->TypeName()) + ")";
}

}  // namespace engine
