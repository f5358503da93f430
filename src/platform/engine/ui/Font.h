#pragma once
// A font is only a name: every glyph has the same deterministic metrics (see TextGenerator). It keeps the
// set of characters its texture holds; asking for new ones "rebuilds" the texture, which tells the texts
// tracking the font to rebuild, except those that switched the notice off while they generate.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/FieldCodec.h"

namespace engine {

class Text;

class Font : public Asset {
  ENGINE_ASSET(Font, Asset)

  explicit Font(std::string fontName = "Arial");

  // One font per name while anyone holds it, so texts naming the same font share its texture.
  static std::shared_ptr<Font> Named(std::string_view fontName);

  // Adds the missing code points; true, with the rebuild notice sent, when any was missing.
  bool RequestCharactersInTexture(const std::vector<char32_t>& codePoints);
  bool HasCharacter(char32_t codePoint) const { return m_Characters.count(codePoint) != 0; }
  // How many times the texture was rebuilt.
  std::uint64_t textureRebuildCount() const { return m_Rebuilds; }
  // Sends the rebuild notice to every tracking text.
  void NotifyTextureRebuilt();

 private:
  friend class FontUpdateTracker;
  std::set<char32_t> m_Characters;
  std::uint64_t m_Rebuilds = 0;
  std::vector<Text*> m_Tracked;
};

// Which texts hear of their font's texture rebuilds: enabled texts with a font.
class FontUpdateTracker {
 public:
  static void TrackText(Text* text);
  static void UntrackText(Text* text);
  static bool IsTracked(const Text* text);
};

// A template names a font by its name: "m_Font": "Arial" (null for none).
template <>
struct FieldCodec<std::shared_ptr<Font>> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, std::shared_ptr<Font>& out);
};

}  // namespace engine
