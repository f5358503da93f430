/*
 * Keeps the entry vector and the hash index in step: the index maps each key to its entry's
 * position in the vector. Appending adds to both, replacing touches only the vector, and removing
 * renumbers what follows. Every change of positions must therefore update both.
 */
#include "ui/localization/TextTable.h"

#include <stdexcept>

namespace HuntGame {

// The pointer leads into the entry vector, so it must not be kept across an append, a removal or a
// clear.
const std::string* TextTable::find(std::string_view key) const {
  auto it = m_Index.find(key);
  return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
}

const std::string& TextTable::get(std::string_view key) const {
  if (const std::string* text = find(key)) return *text;
  throw std::out_of_range("TextTable has no key '" + std::string(key) + "'");
}

void TextTable::set(std::string key, std::string value) {
  auto it = m_Index.find(std::string_view(key));
  if (it != m_Index.end()) {
    m_Entries[it->second].second = std::move(value);
    return;
  }
  // The size before the append is the new entry's position; the index copies the key before the
  // next line moves it away.
  m_Index.emplace(key, m_Entries.size());
  m_Entries.emplace_back(std::move(key), std::move(value));
}

bool TextTable::add(std::string key, std::string value) {
  if (contains(key)) return false;
  m_Index.emplace(key, m_Entries.size());
  m_Entries.emplace_back(std::move(key), std::move(value));
  return true;
}

bool TextTable::remove(std::string_view key) {
  auto it = m_Index.find(key);
  if (it == m_Index.end()) return false;
  const std::size_t at = it->second;
  m_Index.erase(it);
  m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(at));
  // Later entries moved down by one: removing a from a, b, c turns b from 1 to 0 and c from 2 to
  // 1.
  for (std::size_t i = at; i < m_Entries.size(); ++i) m_Index[m_Entries[i].first] = i;
  return true;
}

void TextTable::clear() {
  m_Entries.clear();
  m_Index.clear();
}

std::vector<std::string> TextTable::keys() const {
  std::vector<std::string> out;
  out.reserve(m_Entries.size());
  for (const Entry& e : m_Entries) out.push_back(e.first);
  return out;
}

std::vector<std::string> TextTable::values() const {
  std::vector<std::string> out;
  out.reserve(m_Entries.size());
  for (const Entry& e : m_Entries) out.push_back(e.second);
  return out;
}

}  // namespace HuntGame
