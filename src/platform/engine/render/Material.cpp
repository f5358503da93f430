/*
 * Stores a material's values in maps keyed by shader property id and builds materials from JSON.
 * Accessors that take a name turn it into an id through Shader::PropertyToID and pass on to the id
 * versions. Parse reads the text, lets ParseInto fill a fresh material through the setters, and
 * hands it out only when no error came back. RegisterRenderAssetTypes connects Parse to .mat files
 * and image decoding to picture files, so a material can load its main texture as a dependency.
 */
#include "platform/engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/engine/AssetTypes.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"

namespace engine {

// m_InstanceOwner is not copied and so starts at 0: the copy counts as shared until Renderer::Own
// claims it. The shader and main texture are shared pointers, so both materials refer to the same
// objects. A new member has to be added to this list, or copies silently lose it.
Material::Material(const Material& other)
    : Asset(),
      m_Shader(other.m_Shader),
      m_RenderQueue(other.m_RenderQueue),
      m_Floats(other.m_Floats),
      m_Ints(other.m_Ints),
      m_Colors(other.m_Colors),
      m_Keywords(other.m_Keywords),
      m_Tags(other.m_Tags),
      m_MainTexture(other.m_MainTexture),
      m_MainTextureOffset(other.m_MainTextureOffset) {
  name = other.name;
}

namespace {
// Uses find rather than operator[], which would insert the missing id and make HasProperty true
// after a mere read. The fallback's type comes from the map, so it converts to whatever the map
// holds.
template <class M>
auto Lookup(const M& map, int id, typename M::mapped_type fallback) {
  auto it = map.find(id);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
float Material::GetFloat(int id) const { return Lookup(m_Floats, id, 0.0f); }
void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void Material::SetFloat(int id, float value) { m_Floats[id] = value; }
int Material::GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
int Material::GetInt(int id) const { return Lookup(m_Ints, id, 0); }
void Material::SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
void Material::SetInt(int id, int value) { m_Ints[id] = value; }
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
Color Material::GetColor(int id) const { return Lookup(m_Colors, id, Color::clear()); }
void Material::SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
void Material::SetColor(int id, const Color& value) { m_Colors[id] = value; }
bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
// One name may hold a float, an integer and a colour at once, since the three maps are independent
// and setting one kind does not clear the others.
bool Material::HasProperty(int id) const { return m_Floats.contains(id) || m_Ints.contains(id) || m_Colors.contains(id); }

void Material::EnableKeyword(std::string_view keyword) { m_Keywords.emplace(keyword); }
void Material::DisableKeyword(std::string_view keyword) {
  // std::less<> lets the set find a string_view directly, but erasing by such a key needs C++23,
  // so the iterator is erased instead.
  if (auto it = m_Keywords.find(keyword); it != m_Keywords.end()) m_Keywords.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const { return m_Keywords.contains(keyword); }

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
  auto it = m_Tags.find(tag);
  if (value.empty()) {
    if (it != m_Tags.end()) m_Tags.erase(it);
  } else if (it != m_Tags.end()) {
    it->second = value;
  } else {
    m_Tags.emplace(std::string(tag), std::string(value));
  }
}

std::string Material::GetTag(std::string_view tag, bool, std::string_view defaultValue) const {
  auto it = m_Tags.find(tag);
  return it == m_Tags.end() ? std::string(defaultValue) : it->second;
}

// ---------------------------------------------------------------------------------------------

namespace {

using nlohmann::json;

// Appends one key to a JSON pointer, escaping the two characters that have a meaning there. Under
// "/floats" the key "a/b~c" gives "/floats/a~1b~0c".
std::string Pointer(std::string_view parent, std::string_view key) {
  std::string out(parent);
  out += '/';
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Answers an empty string on success. The components gather in a local array, so out stays
// untouched when one fails; alpha starts at 1, so [1, 0.5, 0] gives an opaque colour.
std::string ReadColor(const json& v, const std::string& at, Color& out) {
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return at + ": a colour is an array of 3 or 4 numbers";
  float c[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < v.size(); ++i) {
    std::string error = JsonReader::ReadFloat(v[i], at + "/" + std::to_string(i), c[i]);
    if (!error.empty()) return error;
  }
  out = {c[0], c[1], c[2], c[3]};
  return {};
}

// Stops at the first error and answers "<pointer>: <reason>", or an empty string on success. On
// failure m may be partly filled, so the caller has to drop it.
std::string ParseInto(const json& doc, AssetLoadContext* context, Material& m) {
  if (!doc.is_object()) return ": a material is a JSON object";
  auto format = doc.find("format");
  // Checked ahead of the loop, so a document of another format is reported as that and not as an
  // unknown member.
  if (format == doc.end() || !format->is_string() || format->get<std::string>() != Material::kFormat)
    return "/format: expected \"" + std::string(Material::kFormat) + "\"";
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    const std::string at = Pointer("", key);
    if (key == "format") continue;
    if (key == "shader") {
      if (!v.is_string()) return at + ": expected a shader name";
      m.SetShader(Shader::Find(v.get<std::string>()));
    } else if (key == "renderQueue") {
      int queue = -1;
      std::string error = JsonReader::ReadInt(v, at, queue);
      if (!error.empty()) return error;
      // -1 and 5000 pass, -2 and 5001 are refused; SetRenderQueue itself checks nothing.
      if (queue < -1 || queue > 5000) return at + ": a render queue is -1 or from 0 to 5000";
      m.SetRenderQueue(queue);
    } else if (key == "floats" || key == "ints" || key == "colors" || key == "tags") {
      if (!v.is_object()) return at + ": expected an object";
      for (auto p = v.begin(); p != v.end(); ++p) {
        const std::string pat = Pointer(at, p.key());
        std::string error;
        if (key == "floats") {
          float f = 0;
          error = JsonReader::ReadFloat(p.value(), pat, f);
          if (error.empty()) m.SetFloat(p.key(), f);
        } else if (key == "ints") {
          int n = 0;
          error = JsonReader::ReadInt(p.value(), pat, n);
          if (error.empty()) m.SetInt(p.key(), n);
        } else if (key == "colors") {
          Color c;
          error = ReadColor(p.value(), pat, c);
          if (error.empty()) m.SetColor(p.key(), c);
        } else {
          if (!p.value().is_string()) return pat + ": expected a text";
          // An empty text takes the removal branch of SetOverrideTag, so the tag stays unset.
          m.SetOverrideTag(p.key(), p.value().get<std::string>());
        }
        if (!error.empty()) return error;
      }
    } else if (key == "keywords") {
      if (!v.is_array()) return at + ": expected an array of keywords";
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) return at + "/" + std::to_string(i) + ": expected a keyword";
        m.EnableKeyword(v[i].get<std::string>());
      }
    } else if (key == "mainTexture") {
      // An explicit null means the same as leaving the member out: no texture, and no context is
      // needed.
      if (v.is_null()) continue;
      if (!v.is_string()) return at + ": expected a texture path";
      const AssetType* type = AssetTypes::FindFor<Texture2D>();
      if (context == nullptr || type == nullptr) return at + ": textures cannot be loaded here";
      AssetResult r = context->LoadDependency(v.get<std::string>(), *type);
      if (!r.ok()) return at + ": " + r.message;
      m.SetMainTexture(std::static_pointer_cast<Texture>(r.asset));
    } else if (key == "mainTextureOffset") {
      if (!v.is_array() || v.size() != 2) return at + ": expected [x, y]";
      Vector2 offset;
      std::string error = JsonReader::ReadFloat(v[0], at + "/0", offset.x);
      if (error.empty()) error = JsonReader::ReadFloat(v[1], at + "/1", offset.y);
      if (!error.empty()) return error;
      m.SetMainTextureOffset(offset);
    } else {
      // Refusing unknown members turns a misspelt key into an error instead of a silently missing
      // value.
      return at + ": unknown member";
    }
  }
  return {};
}

}  // namespace

std::shared_ptr<Material> Material::Parse(std::string_view text, AssetLoadContext* context, std::string& error) {
  JsonReadResult read = JsonReader::Parse(text);
  if (!read.ok()) {
    error = read.error;
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  // Assigned on success too, which clears whatever text the caller's string held.
  error = ParseInto(read.value, context, *material);
  if (!error.empty()) {
    // The document itself has the empty pointer.
    if (error.starts_with(": ")) error.erase(0, 2);
    return nullptr;
  }
  return material;
}

namespace detail {
void RegisterRenderAssetTypes() {
  AssetTypes::Register<Material>({".mat"}, [](const AssetSource& source, AssetLoadContext& context) {
    std::string error;
    std::shared_ptr<Material> m = Material::Parse(source.bytes, &context, error);
    if (m == nullptr) return AssetResult::Fail(EAssetStatus::AssetError, "'" + source.path + "' " + error);
    return AssetResult{std::move(m), EAssetStatus::Ok, {}};
  });
  AssetTypes::Register<Texture2D>({".png", ".jpg", ".jpeg"}, [](const AssetSource& source, AssetLoadContext&) {
    // Starts at 0 by 0, as the size is known only once the bytes are decoded.
    auto texture = std::make_shared<Texture2D>(0, 0, TextureFormat::RGBA32, false);
    if (!texture->LoadImage(source.bytes))
      return AssetResult::Fail(EAssetStatus::AssetError, "'" + source.path + "' is not a PNG or JPEG image");
    return AssetResult{std::move(texture), EAssetStatus::Ok, {}};
  });
}
}  // namespace detail

}  // namespace engine
