/*
 * Holds the save in memory and mirrors it to one encrypted JSON file. Init derives the key, reads
 * and decrypts the file and fills the tables through LoadJson, which rejects malformed records
 * with a SaveError. In the other direction a Save call changes a table, ToJsonText turns the
 * tables into text, GetSaveDataRaw encrypts it behind the head, and Save replaces the file. Reads
 * are served from memory and do not touch the disk.
 */
#include "save/SaveCoreJson.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/JsonReader.h"
#include "save/AtomicFile.h"
#include "save/SaveSettings.h"
#include "util/CryptoError.h"
#include "util/EvpHelpers.h"
#include "util/Utf16.h"

namespace HuntGame {
namespace {

using Json = nlohmann::ordered_json;

// ToJsonText uses these by index, and LoadJson spells the same names out. Both must agree, because
// a table whose name is not found loads as empty without an error.
constexpr const char* kTableNames[] = {"savesOfInt", "savesOfFloat", "savesOfDouble", "savesOfLong",
                                       "savesOfString"};

// An empty text counts as blank too. The loop variable is unsigned because std::isspace is
// undefined for negative char values.
bool IsBlank(const std::string& text) {
  for (unsigned char c : text)
    if (!std::isspace(c)) return false;
  return true;
}

// The double whose shortest text is the float's shortest text, so the file shows "0.1" for 0.1f.
double FloatForJson(float value) {
  // A plain widening of 0.1f would give 0.10000000149011612. Going through the text "0.1" gives
  // the double 0.1 instead. The buffer has ample room for the shortest form of a float.
  char buffer[32];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
  double widened = value;
  std::from_chars(buffer, res.ptr, widened);
  return widened;
}

// JSON has no infinity either, so both infinities are written as null and come back as NaN.
Json NumberOrNull(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

[[noreturn]] void BadFile(const std::string& what) {
  throw SaveError(ESaveErrorKind::Format, "savefile json: " + what);
}

// A missing table is allowed and gives nullptr; one that is present but not an array is a format
// error.
const Json* Member(const Json& root, const char* name) {
  auto it = root.find(name);
  if (it == root.end()) return nullptr;
  if (!it->is_array()) BadFile(std::string(name) + " is not an array");
  return &*it;
}

// Appends the records in file order, so the next write keeps that order. The read function
// converts and checks each value and gets the table name for its error text.
template <class T, class Read>
void LoadTable(const Json& root, const char* name, OrderedSaveTable<T>& table, Read read) {
  const Json* array = Member(root, name);
  if (array == nullptr) return;
  for (const Json& record : *array) {
    if (!record.is_object()) BadFile(std::string(name) + " holds a record that is not an object");
    auto n = record.find("name");
    if (n == record.end() || !n->is_string()) BadFile(std::string(name) + " holds a record without a name");
    auto v = record.find("value");
    // A record without "value" is treated as null: that loads as NaN in the real tables and as
    // nullopt in the string table, and is an error in the integer tables.
    const Json& value = v == record.end() ? Json() : *v;
    const std::string key = n->get<std::string>();
    if (!table.Add(key, read(value, name))) BadFile(std::string(name) + " lists a name twice: " + key);
  }
}

template <class T>
T ReadInteger(const Json& value, const char* table) {
  if (!value.is_number_integer()) BadFile(std::string(table) + " holds a value that is not an integer");
  // The parser keeps non-negative integers as unsigned, so these are compared as uint64 first;
  // reading a huge one as int64 could wrap to a negative number. For the int table 3000000000
  // exceeds 2147483647 and is rejected instead of being cut down.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) BadFile(std::string(table) + " value out of range");
    return static_cast<T>(u);
  }
  const auto i = value.get<std::int64_t>();
  if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
    BadFile(std::string(table) + " value out of range");
  return static_cast<T>(i);
}

double ReadReal(const Json& value, const char* table) {
  // JSON has no NaN; the writer puts null there, so null reads back as NaN.
  if (value.is_null()) return std::numeric_limits<double>::quiet_NaN();
  if (!value.is_number()) BadFile(std::string(table) + " holds a value that is not a number");
  return value.get<double>();
}

std::filesystem::path FileOf(const std::string& name) {
  return std::filesystem::path(engine::Application::persistentDataPath()) / name;
}

}  // namespace

SaveCoreJson::SaveCoreJson()
    : defaultPassword(SaveSettings::Current().JsonDefaultPassword),
      password(SaveSettings::Current().JsonDefaultPassword),
      salt(SaveSettings::Current().JsonSalt) {}

SavesJson& SaveCoreJson::Tables() {
  if (!saves) throw SaveError(ESaveErrorKind::NotInitialised, "SaveCoreJson used before Init");
  return *saves;
}

const SavesJson& SaveCoreJson::Tables() const {
  if (!saves) throw SaveError(ESaveErrorKind::NotInitialised, "SaveCoreJson used before Init");
  return *saves;
}

// Can be called again: the tables start afresh each time. A missing file is no error and leaves
// them empty, and the file first appears with the next Save.
void SaveCoreJson::Init(const std::string& name, const std::optional<std::string>& pwd) {
  savefileName = name;
  password = pwd && !IsBlank(*pwd) ? *pwd : defaultPassword;
  aesKey = EvpHelpers::Sha256(EvpHelpers::AsBytes(pwd.value_or("") + salt));
  saves = std::make_unique<SavesJson>();

  const std::filesystem::path file = FileOf(savefileName);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  const std::vector<std::uint8_t> bytes = AtomicFile::ReadAll(file);
  // Checked before subspan, whose offset must not exceed the size of the data.
  if (bytes.size() < kHeadLength) BadFile("shorter than its head");

  std::vector<std::uint8_t> plain;
  try {
    plain = EvpHelpers::AesDecrypt(EAesMode::Ecb, EAesPadding::Pkcs7, aesKey, {},
                                   std::span<const std::uint8_t>(bytes).subspan(kHeadLength));
  } catch (const CryptoError& e) {
    // Cipher failures are rethrown as SaveError, so callers deal with one exception type for the
    // save.
    throw SaveError(ESaveErrorKind::Cipher, std::string("savefile json: ") + e.what());
  }
  const std::string text = Utf16::ValidUtf8(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
  // Comes after decryption, so an undecryptable file still throws even when its content is to be
  // dropped. The file itself stays as it is until the next Save overwrites it with the new tables.
  if (doClear) return;
  LoadJson(text);
}

// Needs the empty tables that Init has just created, because a name already present would be
// reported as a duplicate.
void SaveCoreJson::LoadJson(const std::string& text) {
  const engine::OrderedJsonReadResult read = engine::JsonReader::ParseOrdered(text);
  if (!read.ok()) BadFile(read.error);
  const Json& root = read.value;
  if (!root.is_object()) BadFile("not an object");
  SavesJson& t = *saves;
  LoadTable(root, "savesOfInt", t.savesOfInt, ReadInteger<std::int32_t>);
  LoadTable(root, "savesOfFloat", t.savesOfFloat,
            [](const Json& v, const char* n) {
              const double d = ReadReal(v, n);
              // NaN, which stands for a null in the file, is handled before the range check, so
              // that check sees only real numbers. A value such as 1e39 lies beyond the largest
              // float, about 3.4e38, and is a format error.
              if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
              if (!engine::JsonReader::FitsFloat(d))
                BadFile(std::string(n) + " holds " + engine::JsonReader::Excerpt(v) + ", beyond a float");
              return engine::JsonReader::ToFloat(d);
            });
  LoadTable(root, "savesOfDouble", t.savesOfDouble, ReadReal);
  LoadTable(root, "savesOfLong", t.savesOfLong, ReadInteger<std::int64_t>);
  LoadTable(root, "savesOfString", t.savesOfString, [](const Json& v, const char* n) -> std::optional<std::string> {
    // Null is kept as a stored nullopt, so the key still exists and GetString does not fall back
    // to its default.
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) BadFile(std::string(n) + " holds a value that is not a text");
    return v.get<std::string>();
  });
}

// After a single SaveInt("gold", 5) the text starts
// {"savesOfInt":[{"name":"gold","value":5}],"savesOfFloat":[] and goes on with the other empty
// tables. The ordered JSON type keeps "name" before "value" and the tables in this order.
std::string SaveCoreJson::ToJsonText() const {
  const SavesJson& t = Tables();
  auto records = [](const auto& table, auto toJson) {
    Json array = Json::array();
    for (const auto& [name, value] : table.Entries()) {
      Json record = Json::object();
      record["name"] = name;
      record["value"] = toJson(value);
      array.push_back(std::move(record));
    }
    return array;
  };
  Json root = Json::object();
  root[kTableNames[0]] = records(t.savesOfInt, [](std::int32_t v) { return Json(v); });
  root[kTableNames[1]] = records(t.savesOfFloat, [](float v) { return NumberOrNull(FloatForJson(v)); });
  root[kTableNames[2]] = records(t.savesOfDouble, [](double v) { return NumberOrNull(v); });
  root[kTableNames[3]] = records(t.savesOfLong, [](std::int64_t v) { return Json(v); });
  root[kTableNames[4]] = records(t.savesOfString, [](const std::optional<std::string>& v) {
    return v ? Json(*v) : Json(nullptr);
  });
  // Indent -1 gives one line without spaces. The replace handler puts U+FFFD in place of invalid
  // UTF-8; the default handler would throw, and one bad string would block the whole save.
  return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// PKCS#7 adds 1 to 16 bytes: 100 bytes of text become 112 of cipher, and 128 with the head. ECB
// takes no IV, hence the empty argument.
SaveBytes SaveCoreJson::GetSaveDataRaw() {
  const std::string text = ToJsonText();
  std::vector<std::uint8_t> cipher;
  try {
    cipher = EvpHelpers::AesEncrypt(EAesMode::Ecb, EAesPadding::Pkcs7, aesKey, {}, EvpHelpers::AsBytes(text));
  } catch (const CryptoError& e) {
    throw SaveError(ESaveErrorKind::Cipher, std::string("savefile json: ") + e.what());
  }
  SaveBytes out = GetMagicHead();
  out.insert(out.end(), cipher.begin(), cipher.end());
  return out;
}

// The bytes are complete before the write begins, so a missing Init or a cipher error throws with
// the file untouched.
void SaveCoreJson::Save() { AtomicFile::Write(FileOf(savefileName), GetSaveDataRaw()); }

// Changes memory only. Several Cache calls followed by one Save cost a single file write, where
// the same number of SaveInt calls would each rewrite the file.
void SaveCoreJson::CacheInt(const std::string& key, std::int32_t value) { Tables().savesOfInt.Set(key, value); }
void SaveCoreJson::CacheFloat(const std::string& key, float value) { Tables().savesOfFloat.Set(key, value); }
void SaveCoreJson::CacheDouble(const std::string& key, double value) { Tables().savesOfDouble.Set(key, value); }
void SaveCoreJson::CacheLong(const std::string& key, std::int64_t value) { Tables().savesOfLong.Set(key, value); }
void SaveCoreJson::CacheString(const std::string& key, const std::optional<std::string>& value) {
  Tables().savesOfString.Set(key, value);
}

// The table is updated first, so the new value is part of the text that Save writes. If the write
// throws, the value stays in memory and goes out with the next successful Save.
void SaveCoreJson::SaveInt(const std::string& key, std::int32_t value) {
  CacheInt(key, value);
  Save();
}
void SaveCoreJson::SaveFloat(const std::string& key, float value) {
  CacheFloat(key, value);
  Save();
}
void SaveCoreJson::SaveDouble(const std::string& key, double value) {
  CacheDouble(key, value);
  Save();
}
void SaveCoreJson::SaveLong(const std::string& key, std::int64_t value) {
  CacheLong(key, value);
  Save();
}
void SaveCoreJson::SaveString(const std::string& key, const std::optional<std::string>& value) {
  CacheString(key, value);
  Save();
}

namespace {
// The pointer tells absent from present: a stored nullopt gives a non-null pointer and is returned
// as it is. The value is copied, because Find points into a vector that a later insertion may
// reallocate.
template <class T, class D>
D Found(const T* value, const D& defaultValue) {
  return value != nullptr ? D(*value) : defaultValue;
}
}  // namespace

std::int32_t SaveCoreJson::GetInt(const std::string& key, std::int32_t d) { return Found(Tables().savesOfInt.Find(key), d); }
float SaveCoreJson::GetFloat(const std::string& key, float d) { return Found(Tables().savesOfFloat.Find(key), d); }
double SaveCoreJson::GetDouble(const std::string& key, double d) { return Found(Tables().savesOfDouble.Find(key), d); }
std::int64_t SaveCoreJson::GetLong(const std::string& key, std::int64_t d) { return Found(Tables().savesOfLong.Find(key), d); }
std::optional<std::string> SaveCoreJson::GetString(const std::string& key, const std::optional<std::string>& d) {
  return Found(Tables().savesOfString.Find(key), d);
}

// No file stays open between writes, so there is nothing to wait for: the callback, if given, runs
// before this returns. The tables are kept.
void SaveCoreJson::CloseAndDispose(SaveCloseCallback disposed) {
  if (disposed) disposed();
}

std::shared_ptr<SaveCoreCache> SaveCoreJson::ConvertToCacheFormat() { ThrowNotImplemented("SaveCoreJson", "ConvertToCacheFormat"); }

}  // namespace HuntGame
