#pragma once
// A text-to-text map that keeps its entries in insertion order: a vector of entries with a hash index,
// so lookups stay constant-time and listing or serialising follows the order the keys were added in.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace HuntGame {

class TextTable {
 public:
  using Entry = std::pair<std::string, std::string>;

  std::size_t count() const { return m_Entries.size(); }
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // nullptr when the key is absent.
  const std::string* find(std::string_view key) const;
  // Throws std::out_of_range naming the key when it is absent.
  const std::string& get(std::string_view key) const;
  // Replaces the text of a present key in place, else appends.
  void set(std::string key, std::string value);
  // False, changing nothing, when the key is present.
  bool add(std::string key, std::string value);
  bool remove(std::string_view key);
  void clear();

  std::vector<std::string> keys() const;
  std::vector<std::string> values() const;
  const std::vector<Entry>& entries() const { return m_Entries; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Entry> m_Entries;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_Index;
};

}  // namespace HuntGame
