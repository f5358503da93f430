/*
 * Stores and looks up the class and enumeration records that the binder fills, searching linearly
 * and keeping the records in deques so that references to them survive later additions.
 */
#include "platform/script/BindingTable.h"

#include <atomic>

namespace script {
namespace detail {

int NextTypeKey() {
  static std::atomic<int> next{0};
  return next++;
}

// Finds or creates. The reference points into a vector, so it is valid only until the next new
// member is added to that list.
Member& ClassInfo::MemberNamed(std::vector<Member>& list, const std::string& member) {
  for (Member& m : list)
    if (m.name == member) return m;
  Member& m = list.emplace_back();
  m.name = member;
  m.scriptName = name + "." + member;
  m.label = shortName + "." + member;
  return m;
}

}  // namespace detail

detail::ClassInfo& BindingTable::AddClass(std::string name, Kind kind, int typeKey) {
  for (detail::ClassInfo& c : m_Classes)
    if (c.name == name || c.typeKey == typeKey) return c;
  detail::ClassInfo& c = m_Classes.emplace_back();
  // "HuntGame.CircleParam" gives the short name "CircleParam". This must run before name is moved
  // from.
  const auto dot = name.rfind('.');
  c.shortName = dot == std::string::npos ? name : name.substr(dot + 1);
  c.name = std::move(name);
  c.kind = kind;
  c.typeKey = typeKey;
  c.ctor.name = c.shortName;
  c.ctor.scriptName = c.name;
  c.ctor.label = c.shortName;
  return c;
}

detail::EnumInfo& BindingTable::AddEnum(std::string name) {
  for (detail::EnumInfo& e : m_Enums)
    if (e.name == name) return e;
  detail::EnumInfo& e = m_Enums.emplace_back();
  e.name = std::move(name);
  return e;
}

const detail::ClassInfo* BindingTable::FindClass(std::string_view name) const {
  for (const detail::ClassInfo& c : m_Classes)
    if (c.name == name) return &c;
  return nullptr;
}

const detail::ClassInfo* BindingTable::FindClass(int typeKey) const {
  for (const detail::ClassInfo& c : m_Classes)
    if (c.typeKey == typeKey) return &c;
  return nullptr;
}

}  // namespace script
