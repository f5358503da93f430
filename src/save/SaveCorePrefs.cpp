/*
 * Each save call writes one value to the engine preferences and saves them before it returns; each
 * typed get reads straight from there, with no cache in between. Ints and floats use the native
 * setters, while longs and doubles pass through a pair of text helpers that must stay in step. A
 * get whose text does not parse falls back to the caller's default, without reporting it.
 */
#include "save/SaveCorePrefs.h"

#include <charconv>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"

namespace HuntGame {
namespace {

std::string_view Trim(std::string_view text) {
  // The fixed list keeps trimming independent of the locale, and avoids std::isspace, which is
  // undefined for negative char values.
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Succeeds only if the whole trimmed text is one number in range: " +42 " gives 42, "42x" stops
// early and fails. On failure out may already hold the 42, so use it only after true.
bool ParseLongText(std::string_view text, std::int64_t& out) {
  text = Trim(text);
  // std::from_chars accepts a leading minus but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

void Flush() { engine::Preferences::Save(); }

}  // namespace

std::string SaveCorePrefs::DoubleText(double value) {
  std::ostringstream out;
  out.imbue(std::locale());
  // Uppercase affects the exponent: 1e20 becomes "1E+20". Digits past the fifteenth are rounded
  // away, so 0.1 + 0.2 is stored as 0.3.
  out << std::uppercase << std::setprecision(15) << value;
  return out.str();
}

bool SaveCorePrefs::ParseDoubleText(const std::string& text, double& out) {
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty()) return false;
  std::istringstream in{std::string(trimmed)};
  in.imbue(std::locale());
  double value = 0;
  in >> value;
  // Leftover characters reject the text, as in "1.5 2". fail() must come first, because peek() at
  // the end of input can itself set the fail bit.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
  out = value;
  return true;
}

void SaveCorePrefs::Init(const std::string&, const std::optional<std::string>&) {
  // SetWillClear has to be called before Init to take effect here. DeleteAll is not limited to
  // keys written through this class.
  if (doClear) engine::Preferences::DeleteAll();
}

void SaveCorePrefs::ClearCurrentData() { engine::Debug::LogError("清除数据未实现"); }

void SaveCorePrefs::SaveInt(const std::string& key, std::int32_t value) {
  engine::Preferences::SetInt(key, value);
  Flush();
}

void SaveCorePrefs::SaveFloat(const std::string& key, float value) {
  engine::Preferences::SetFloat(key, value);
  Flush();
}

void SaveCorePrefs::SaveDouble(const std::string& key, double value) {
  engine::Preferences::SetString(key, DoubleText(value));
  Flush();
}

void SaveCorePrefs::SaveLong(const std::string& key, std::int64_t value) {
  engine::Preferences::SetString(key, std::to_string(value));
  Flush();
}

void SaveCorePrefs::SaveString(const std::string& key, const std::optional<std::string>& value) {
  // A nullopt is stored as text, so a later GetString finds a present key and does not return
  // nullopt.
  engine::Preferences::SetString(key, value.value_or(""));
  Flush();
}

std::int32_t SaveCorePrefs::GetInt(const std::string& key, std::int32_t d) {
  return engine::Preferences::GetInt(key, d);
}

float SaveCorePrefs::GetFloat(const std::string& key, float d) {
  return engine::Preferences::GetFloat(key, d);
}

double SaveCorePrefs::GetDouble(const std::string& key, double d) {
  double value = 0;
  return ParseDoubleText(engine::Preferences::GetString(key, ""), value) ? value : d;
}

std::int64_t SaveCorePrefs::GetLong(const std::string& key, std::int64_t d) {
  std::int64_t value = 0;
  return ParseLongText(engine::Preferences::GetString(key, ""), value) ? value : d;
}

std::optional<std::string> SaveCorePrefs::GetString(const std::string& key, const std::optional<std::string>& d) {
  // With no default, a marker text stands in for one. Its literal is split because "\x02absent"
  // would read "ab" as further hex digits.
  if (d) return engine::Preferences::GetString(key, *d);
  // None has no text form: a text no caller stores tells "absent or another type" apart.
  static const std::string kAbsent = std::string("\x01\x02") + "absent";
  std::string value = engine::Preferences::GetString(key, kAbsent);
  if (value == kAbsent) return std::nullopt;
  return value;
}

// The value-returning overrides below have no return statement, so they rely on
// ThrowNotImplemented never returning.
SaveBytes SaveCorePrefs::GetSaveDataRaw() { ThrowNotImplemented("SaveCorePrefs", "GetSaveDataRaw"); }
SaveBytes SaveCorePrefs::GetMagicHead() { ThrowNotImplemented("SaveCorePrefs", "GetMagicHead"); }
void SaveCorePrefs::CloseAndDispose(SaveCloseCallback) { ThrowNotImplemented("SaveCorePrefs", "CloseAndDispose"); }
std::shared_ptr<SaveCoreCache> SaveCorePrefs::ConvertToCacheFormat() {
  ThrowNotImplemented("SaveCorePrefs", "ConvertToCacheFormat");
}
void SaveCorePrefs::ReOpenM2AndUnblockSave() { ThrowNotImplemented("SaveCorePrefs", "ReOpenM2AndUnblockSave"); }

}  // namespace HuntGame
