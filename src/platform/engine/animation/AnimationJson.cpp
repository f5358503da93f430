/*
 * Reads typed members out of JSON objects for the animation asset readers and collects what goes
 * wrong as located messages. Document parses the text and checks its format tag, then the typed
 * readers look members up by key and record an error instead of throwing, so one pass can report
 * many faults. A reader's empty result means an error was recorded. PointerAppend builds the JSON
 * pointers that place each message, and PlainFieldContext answers field reads that ask for object
 * references or assets with an error.
 */
#include "platform/engine/animation/AnimationJson.h"

#include "platform/engine/JsonReader.h"

namespace engine::detail {

using nlohmann::json;

// Escapes the token one character at a time, so the tilde of an inserted "~1" is not escaped
// again. With an empty base, the token "a/b~c" gives "/a~1b~0c", which still counts as a single
// pointer step.
std::string PointerAppend(const std::string& base, std::string_view token) {
  std::string out = base + "/";
  for (const char c : token) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string PointerAppend(const std::string& base, std::size_t index) { return base + "/" + std::to_string(index); }

// The returned pointer is the address of storage, which owns the parsed tree, so storage must
// outlive every use of it. Storage may already be overwritten when null comes back.
const json* AssetIssues::Document(std::string_view text, std::string_view format, json& storage) {
  JsonReadResult read = JsonReader::Parse(text);
  if (!read.ok()) {
    // An empty pointer stands for the root, and Describe prints it as "(document)".
    Error("", "invalid JSON: " + read.error);
    return nullptr;
  }
  for (const JsonWarning& w : read.warnings) Warning(w.pointer, w.message);
  storage = std::move(read.value);
  if (!storage.is_object()) {
    Error("", "expected a JSON object");
    return nullptr;
  }
  auto it = storage.find("format");
  if (it == storage.end()) {
    Error("/format", "missing format, expected \"" + std::string(format) + "\"");
    return nullptr;
  }
  // The kind is tested first because get<std::string> throws on a value that is not a string.
  if (!it->is_string() || it->get<std::string>() != format) {
    Error("/format", "unsupported format " + JsonReader::Excerpt(*it) + ", expected \"" + std::string(format) + "\"");
    return nullptr;
  }
  return &storage;
}

void AssetIssues::UnknownKeys(const json& object, const std::string& pointer,
                              std::initializer_list<std::string_view> known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool found = false;
    for (std::string_view k : known) found = found || k == it.key();
    if (!found) Warning(PointerAppend(pointer, it.key()), "unknown key, skipped");
  }
}

// An empty fallback is what marks the member as required: absence is then an error, and returning
// the fallback yields nullopt.
std::optional<std::string> AssetIssues::String(const json& object, const std::string& pointer, std::string_view key,
                                               const std::optional<std::string>& fallback, bool nonEmpty) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (!fallback) Error(PointerAppend(pointer, key), "missing " + std::string(key));
    return fallback;
  }
  // get_ref avoids a copy for the emptiness test and is reached only once the value is known to be
  // a string.
  if (!it->is_string() || (nonEmpty && it->get_ref<const std::string&>().empty())) {
    Error(PointerAppend(pointer, key),
          std::string(nonEmpty ? "expected a non-empty string" : "expected a string") + ", got " + JsonReader::Excerpt(*it));
    return std::nullopt;
  }
  return it->get<std::string>();
}

std::optional<float> AssetIssues::Float(const json& object, const std::string& pointer, std::string_view key,
                                        std::optional<float> fallback) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (!fallback) Error(PointerAppend(pointer, key), "missing " + std::string(key));
    return fallback;
  }
  float out = 0;
  // An empty message from ReadFloat means success; a non-empty one becomes the recorded error, and
  // out is discarded.
  const std::string error = JsonReader::ReadFloat(*it, key, out);
  if (!error.empty()) {
    Error(PointerAppend(pointer, key), error);
    return std::nullopt;
  }
  return out;
}

std::optional<double> AssetIssues::Double(const json& object, const std::string& pointer, std::string_view key,
                                          std::optional<double> fallback) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (!fallback) Error(PointerAppend(pointer, key), "missing " + std::string(key));
    return fallback;
  }
  double out = 0;
  const std::string error = JsonReader::ReadDouble(*it, key, out);
  if (!error.empty()) {
    Error(PointerAppend(pointer, key), error);
    return std::nullopt;
  }
  return out;
}

std::optional<int> AssetIssues::Int(const json& object, const std::string& pointer, std::string_view key,
                                    std::optional<int> fallback) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (!fallback) Error(PointerAppend(pointer, key), "missing " + std::string(key));
    return fallback;
  }
  int out = 0;
  const std::string error = JsonReader::ReadInt(*it, key, out);
  if (!error.empty()) {
    Error(PointerAppend(pointer, key), error);
    return std::nullopt;
  }
  return out;
}

std::optional<bool> AssetIssues::Bool(const json& object, const std::string& pointer, std::string_view key,
                                      std::optional<bool> fallback) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (!fallback) Error(PointerAppend(pointer, key), "missing " + std::string(key));
    return fallback;
  }
  if (!it->is_boolean()) {
    Error(PointerAppend(pointer, key), std::string(key) + ": expected true or false, got " + JsonReader::Excerpt(*it));
    return std::nullopt;
  }
  return it->get<bool>();
}

// The result points into the caller's document, or at a static empty array that outlives the call,
// so an absent optional list can be looped over without a special case.
const json* AssetIssues::Array(const json& object, const std::string& pointer, std::string_view key, bool required) {
  static const json kEmpty = json::array();
  auto it = object.find(key);
  if (it == object.end()) {
    if (!required) return &kEmpty;
    Error(PointerAppend(pointer, key), "missing " + std::string(key));
    return nullptr;
  }
  if (!it->is_array()) {
    Error(PointerAppend(pointer, key), std::string(key) + ": expected a list, got " + JsonReader::Excerpt(*it));
    return nullptr;
  }
  return &*it;
}

// Refuses whatever the value is: the reason goes into error and null is returned.
Object* PlainFieldContext::ResolveRef(const json&, const TypeInfo&, std::string& error) {
  error = "an asset shared by many objects holds no object references";
  return nullptr;
}

std::shared_ptr<Asset> PlainFieldContext::LoadAsset(const json&, const TypeInfo&, std::string& error) {
  error = "asset values are not supported here";
  return nullptr;
}

}  // namespace engine::detail
