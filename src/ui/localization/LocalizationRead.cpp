/*
 * Chooses a language code, loads that language's table from the built-in resources and answers
 * text lookups from it. ReadData does the loading and falls back to English; GetData calls it once
 * and keeps the result in _textData, which GetText and GetMultilineText search. InstallTable and
 * SetText can fill that table without reading a resource. The state is static, so it lasts until
 * ResetStatics.
 */
#include "ui/localization/LocalizationRead.h"

#include <exception>
#include <optional>

#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/BuiltinResources.h"
#include "platform/engine/Debug.h"
#include "save/SaveHelper.h"

namespace HuntGame {
namespace {

// A function-local static is built on first use, so a source can be set even during static
// initialization.
std::function<std::string()>& VersionSource() {
  static std::function<std::string()> source;
  return source;
}

bool IsBlank(std::string_view s) {
  return s.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// A version "1.2" leads to "Localization/1.2/EN"; with no source or a blank name the path is
// "Localization/EN".
std::string VersionFolder() {
  if (!VersionSource()) return {};
  std::string name = VersionSource()();
  return IsBlank(name) ? std::string() : name + "/";
}

// A missing asset gives nullopt, while an empty one gives an empty string that still goes to
// Parse.
std::optional<std::string> LoadAssetText(const std::string& path) {
  std::shared_ptr<engine::TextAsset> asset = engine::BuiltinResources::Load<engine::TextAsset>(path);
  if (!asset) return std::nullopt;
  return std::string(asset->text());
}

// A table that does not decipher or parse counts as missing; the reason is logged, the key never.
std::optional<LanguageData> Parse(const std::string& path, const std::string& text) {
  try {
    return SaveHelper::LoadData<LanguageData>(text, false);
  } catch (const std::exception& e) {
    engine::Debug::LogError("Localization table '" + path + "' cannot be read: " + e.what());
    return std::nullopt;
  }
}

// Both Chinese and ChineseSimplified give "CN"; a value without a case gives "EN".
std::string CodeOf(int language) {
  switch (static_cast<engine::SystemLanguage>(language)) {
    case engine::SystemLanguage::Chinese: return "CN";
    case engine::SystemLanguage::French: return "FR";
    case engine::SystemLanguage::German: return "DE";
    case engine::SystemLanguage::Japanese: return "JA";
    case engine::SystemLanguage::Spanish: return "ES";
    case engine::SystemLanguage::ChineseSimplified: return "CN";
    case engine::SystemLanguage::ChineseTraditional: return "CT";
    default: return "EN";
  }
}

// A number that names no language shows as the number itself.
std::string LanguageName(int language) {
  if (language < 0 || language > static_cast<int>(engine::SystemLanguage::Unknown)) return std::to_string(language);
  return std::string(engine::SystemLanguageName(static_cast<engine::SystemLanguage>(language)));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  // Searching resumes after the hit in the source, so inserted text is never matched again. An
  // empty `from` would match at the same place forever.
  for (std::size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size()) {
    out.append(text, at, hit - at);
    out.append(to);
  }
  out.append(text, at, std::string::npos);
  return out;
}

}  // namespace

void LocalizationRead::SetVersionSource(std::function<std::string()> source) { VersionSource() = std::move(source); }

std::string LocalizationRead::GetLanguage() {
  // The string override wins over the number; a negative number, such as the -1 set by
  // ResetStatics, means the system language.
  if (languageInEditorStr.empty() || languageInEditorStr == "NONE") {
    const int taken = languageInEditor < 0 ? static_cast<int>(engine::Application::systemLanguage()) : languageInEditor;
    engine::Debug::LogWarning("GetLanguage : languageInEditor :" + std::to_string(languageInEditor) +
                              " systemLanguage :" + LanguageName(taken));
    return CodeOf(taken);
  }
  engine::Debug::LogWarning("GetLanguage : languageInEditorStr :" + languageInEditorStr + " systemLanguage :" +
                            LanguageName(static_cast<int>(engine::Application::systemLanguage())));
  return languageInEditorStr;
}

std::shared_ptr<TextTable> LocalizationRead::ReadData() {
  const std::string code = GetLanguage();
  const std::string folder = VersionFolder();
  std::string path = "Localization/" + folder + code;
  std::optional<std::string> text = LoadAssetText(path);
  engine::Debug::Log("language: " + code + ", tempAsset=" + text.value_or(std::string()));
  std::optional<LanguageData> table;
  if (text) table = Parse(path, *text);
  // Reached for a missing table and for an unreadable one. English is not tried twice, and the
  // fallback stays in the same version folder.
  if (!table && code != LANGUAGE_ENGLISH) {
    path = "Localization/" + folder + LANGUAGE_ENGLISH;
    text = LoadAssetText(path);
    if (text) table = Parse(path, *text);
  }
  if (!table) {
    engine::Debug::LogError("未检测到语言配置文件");
    // Hands back the table of the last successful read, so a failed reload does not lose the
    // texts.
    return textData;
  }
  textData = table->data ? table->data : std::make_shared<TextTable>();
  return textData;
}

std::shared_ptr<TextTable> LocalizationRead::GetData() {
  if (!_initialized) {
    _textData = ReadData();
    if (!_textData) _textData = std::make_shared<TextTable>();
    // Set even when the read failed, so lookups do not load and log again at each call.
    _initialized = true;
  }
  return _textData;
}

// A missing key stays visible: "foo" gives "[NoDefine]foo".
std::string LocalizationRead::GetText(std::string_view key) {
  const std::shared_ptr<TextTable> table = GetData();
  if (const std::string* text = table->find(key)) return *text;
  return "[NoDefine]" + std::string(key);
}

// Tables hold line breaks and tabs as a backslash and a letter; these become the real characters
// here.
std::string LocalizationRead::GetMultilineText(std::string_view key) {
  return ReplaceAll(ReplaceAll(GetText(key), "\\n", "\n"), "\\t", "\t");
}

void LocalizationRead::InstallTable(std::shared_ptr<TextTable> table) {
  _textData = table ? std::move(table) : std::make_shared<TextTable>();
  // Marks the table as loaded, otherwise the next GetData would replace it with the stored one.
  _initialized = true;
}

void LocalizationRead::SetText(std::string key, std::string text) {
  // Before any read this starts from an empty table, and the stored one is then not loaded by
  // GetData. An empty text removes the key.
  if (!_initialized) InstallTable(std::make_shared<TextTable>());
  if (text.empty()) _textData->remove(key);
  else _textData->set(std::move(key), std::move(text));
}

void LocalizationRead::ResetStatics() {
  languageInEditor = -1;
  languageInEditorStr.clear();
  // A new table and not null, because ReadData returns textData when nothing can be loaded.
  textData = std::make_shared<TextTable>();
  _textData.reset();
  _initialized = false;
  VersionSource() = nullptr;
}

}  // namespace HuntGame
