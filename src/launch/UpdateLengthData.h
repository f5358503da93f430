#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace HuntGame {

// One resource of an update and the bytes it has so far.
class UpdateLengthData {
 public:
  explicit UpdateLengthData(std::string name) : m_Name(std::move(name)) {}
  const std::string& Name() const { return m_Name; }
  int Length = 0;

 private:
  std::string m_Name;
};

// The resources of a running update; the check and the update procedures keep their progress in one.
class UpdateLengthList {
 public:
  UpdateLengthData* Find(const std::string& name) {
    for (UpdateLengthData& d : m_Entries)
      if (d.Name() == name) return &d;
    return nullptr;
  }
  void Add(const std::string& name) { m_Entries.emplace_back(name); }
  // False when the resource was not listed.
  bool Remove(const std::string& name) {
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const UpdateLengthData& d) { return d.Name() == name; });
    if (it == m_Entries.end()) return false;
    m_Entries.erase(it);
    return true;
  }
  std::int64_t Total() const {
    std::int64_t total = 0;
    for (const UpdateLengthData& d : m_Entries) total += d.Length;
    return total;
  }
  void Clear() { m_Entries.clear(); }

 private:
  std::vector<UpdateLengthData> m_Entries;
};

}  // namespace HuntGame
