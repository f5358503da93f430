#pragma once
// File, JSON and keyed-cipher helpers. Objects go through their to_json / from_json; a type with an
// OnAfterDeserialize() has it called after parsing. Cipher text: Base64 of AES-ECB/PKCS#7 over UTF-8.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"
#include "save/SaveError.h"

namespace HuntGame {

class SaveHelper {
 public:
  // The configured key of SaveData / LoadData (SaveSettings::HelperKey).
  static const std::string& M_KEY();

  static bool IsFileExist(const std::string& filePath);
  static bool IsDirectoryExists(const std::string& filePath);
  // Replaces the file whole with the UTF-8 text, no byte-order mark.
  static void CreateFile(const std::string& fileName, std::string_view content);
  static void CreateDirectory(const std::string& filePath);

  // Throw SaveError (Cipher) for a key that is not 16, 24 or 32 bytes, or text that does not decrypt,
  // (Format) for text that is not Base64.
  static std::string RijndaelEncrypt(std::string_view pString, std::string_view pKey);
  static std::string RijndaelDecrypt(std::string_view pString, std::string_view pKey);

  template <class T>
  static std::string SerializeObject(const T& obj) {
    return nlohmann::json(obj).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  template <class T>
  static T DeserializeObject(std::string_view json) {
    T obj{};
    const engine::JsonReadResult read = engine::JsonReader::Parse(json);
    if (!read.ok()) throw SaveError(ESaveErrorKind::Format, "json: " + read.error);
    try {
      read.value.get_to(obj);
    } catch (const nlohmann::json::exception& e) {
      throw SaveError(ESaveErrorKind::Format, std::string("json: ") + e.what());
    }
    if constexpr (requires { obj.OnAfterDeserialize(); }) obj.OnAfterDeserialize();
    return obj;
  }

  template <class T>
  static void SaveData(const std::string& fileName, const T& pObject) {
    CreateFile(fileName, RijndaelEncrypt(SerializeObject(pObject), M_KEY()));
  }

  // With isFile, `str` names the file (none when it is missing); otherwise it is the cipher text itself.
  template <class T>
  static std::optional<T> LoadData(const std::string& str, bool isFile = true) {
    std::string cipher = str;
    if (isFile) {
      if (!IsFileExist(str)) return std::nullopt;
      cipher = ReadAllText(str);
    }
    return DeserializeObject<T>(RijndaelDecrypt(cipher, M_KEY()));
  }

  static std::string ReadAllText(const std::string& filePath);
};

}  // namespace HuntGame
