/*
 * Shares fonts by name and tells texts when new characters enter a font's set. Texts join a font's
 * m_Tracked list through FontUpdateTracker; RequestCharactersInTexture then calls their
 * FontTextureChanged whenever the set grows. The list holds raw pointers, so a text must be
 * untracked before it is destroyed.
 */
#include "platform/engine/ui/Font.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/ui/Text.h"

namespace engine {

Font::Font(std::string fontName) { name = std::move(fontName); }

std::shared_ptr<Font> Font::Named(std::string_view fontName) {
  // Weak entries keep the table from owning fonts: once the last holder lets go, lock fails and
  // the next request replaces the entry with a new, empty font.
  static std::map<std::string, std::weak_ptr<Font>, std::less<>> fonts;
  auto it = fonts.find(fontName);
  if (it != fonts.end())
    if (auto live = it->second.lock()) return live;
  auto made = std::make_shared<Font>(std::string(fontName));
  fonts[std::string(fontName)] = made;
  return made;
}

bool Font::RequestCharactersInTexture(const std::vector<char32_t>& codePoints) {
  bool added = false;
  // The insert stands left of the || so that it still runs after added has become true.
  for (char32_t cp : codePoints) added = m_Characters.insert(cp).second || added;
  if (added) {
    ++m_Rebuilds;
    NotifyTextureRebuilt();
  }
  return added;
}

void Font::NotifyTextureRebuilt() {
  // Copied: a text that rebuilds may untrack itself or others.
  const std::vector<Text*> texts = m_Tracked;
  for (Text* t : texts)
    if (std::find(m_Tracked.begin(), m_Tracked.end(), t) != m_Tracked.end()) t->FontTextureChanged();
}

void FontUpdateTracker::TrackText(Text* text) {
  if (text == nullptr || !text->font()) return;
  auto& list = text->font()->m_Tracked;
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

// Looks only in the text's current font, so call it before the text switches to another one.
void FontUpdateTracker::UntrackText(Text* text) {
  if (text == nullptr || !text->font()) return;
  std::erase(text->font()->m_Tracked, text);
}

bool FontUpdateTracker::IsTracked(const Text* text) {
  if (text == nullptr || !text->font()) return false;
  const auto& list = text->font()->m_Tracked;
  return std::find(list.begin(), list.end(), text) != list.end();
}

std::string FieldCodec<std::shared_ptr<Font>>::Read(const nlohmann::json& v, FieldContext&, std::shared_ptr<Font>& out) {
  if (v.is_null()) {
    out = nullptr;
    return {};
  }
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) return "expected a font name";
  out = Font::Named(v.get<std::string>());
  return {};
}

}  // namespace engine
