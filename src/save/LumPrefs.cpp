/*
 * Picks one save store from a number in a small text file and passes typed reads and writes on to
 * it. Init reads the number, builds the matching store, puts it in the shared saveCore pointer and
 * then loads it; the forwarding calls reach it through Current(), which throws while that pointer
 * is empty. Bools, date-times and time spans have no table of their own and are stored as ints or
 * strings. During a file swap BlockSaveAndCloseCurrent puts a memory store in front, and
 * UnblockAndDiscardCache runs Init again to load the file anew.
 */
#include "save/LumPrefs.h"

#include <filesystem>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "save/AtomicFile.h"
#include "save/SaveCoreCache.h"
#include "save/SaveCoreJson.h"
#include "save/SaveCorePrefs.h"
#include "save/SaveCoreSqlite.h"
#include "util/NumberFormat.h"

namespace HuntGame {
namespace {

// Lives in the persistent scene of the engine that ran Init, so its subscriptions end with that engine.
class LumPrefsLifecycle : public engine::Behaviour {
  ENGINE_COMPONENT(LumPrefsLifecycle, engine::Behaviour)

  void Awake() override {
    // The listeners call static functions and capture nothing, so they hold no pointer to this
    // component. The returned ids are kept because OnDestroy needs them to unsubscribe.
    m_Quitting = engine::Application::quitting().AddListener([] { SaveCoreSqlite::FlushForQuit(); });
    m_Pause = engine::Application::pauseChanged().AddListener([](bool paused) {
      if (paused) SaveCoreSqlite::FlushForPause();
    });
  }
  void OnDestroy() override {
    engine::Application::quitting().RemoveListener(m_Quitting);
    engine::Application::pauseChanged().RemoveListener(m_Pause);
  }

 private:
  int m_Quitting = 0;
  int m_Pause = 0;
};

engine::Ref<LumPrefsLifecycle> g_Lifecycle;

// Does nothing without a running engine, and a repeated Init adds no second pair of listeners
// while g_Lifecycle is still set.
void EnsureLifecycle() {
  if (engine::Engine::Current() == nullptr || g_Lifecycle) return;
  engine::GameObject* go = engine::GameObject::Create("LumPrefs");
  engine::DontDestroyOnLoad(go);
  g_Lifecycle = go->AddComponent<LumPrefsLifecycle>();
}

// A missing file is created with "3" and then read back like an existing one, so a first start
// selects SQLite. Text that does not parse, such as "abc", also gives 3, but the file keeps its
// content.
int ReadSavefileVersion(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) AtomicFile::Write(path, std::string_view("3"));
  const std::vector<std::uint8_t> bytes = AtomicFile::ReadAll(path);
  std::string text(bytes.begin(), bytes.end());
  // rfind with position 0 tests the prefix alone. A UTF-8 byte order mark, which some text editors
  // put in front, is cut off so that the parser gets just the digits.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::int32_t version = 0;
  if (!NumberFormat::ParseInt32(text, version)) {
    engine::Debug::LogError("存档版本文件不是数字, 使用默认值 3: " + text);
    version = LumPrefs::savefileSqlite;
  }
  engine::Debug::LogError("savefileVersionStr=" + text + ", savefileVersion=" + std::to_string(version));
  return version;
}

}  // namespace

// The reference stays valid only while saveCore still holds that store, so fetch it for each call
// rather than keeping it across Init or BlockSaveAndCloseCurrent.
SaveCore& LumPrefs::Current() {
  if (!saveCore) throw SaveError(ESaveErrorKind::NotInitialised, "LumPrefs used before Init");
  return *saveCore;
}

std::string LumPrefs::savefileVersionPath() {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / "savefile_version.txt").string();
}

void LumPrefs::Init(const std::optional<std::string>&) {
  const int version = ReadSavefileVersion(savefileVersionPath());
  std::shared_ptr<SaveCore> store;
  std::string name;
  switch (version) {
    case savefilePlayerPrefs:
      store = std::make_shared<SaveCorePrefs>();
      break;
    case savefileJson:
      store = std::make_shared<SaveCoreJson>();
      name = SavefileJsonName;
      break;
    case savefileSqlite:
      engine::Debug::LogError("savefileSqlite........");
      store = std::make_shared<SaveCoreSqlite>();
      name = SavefileSqliteName;
      break;
    // Numbers without a case, such as savefileES3 (2) or savefileCache (5), end here and get a
    // memory store, whose content is gone when the process ends. That store ignores the name.
    default:
      store = std::make_shared<SaveCoreCache>();
      engine::Debug::LogError("未知要加载的存档版本:" + std::to_string(version));
      name = "SavefileName";
      break;
  }
  saveCore = store;
  EnsureLifecycle();
  // Must come before Init: the JSON store checks this flag while loading and leaves its tables
  // empty when it is true.
  store->SetWillClear(false);
  store->Init(name, std::nullopt);
  // Stamps the creation time once. A stored positive tick count is kept on later starts; an
  // absent, zero or negative one is replaced.
  if (store->GetLong("SaveFileInitDate", 0) <= 0) store->SaveLong("SaveFileInitDate", DateTime::Now().Ticks());
}

void LumPrefs::SetSavefileVersion(int newVersion) {
  if (newVersion != savefileSqlite) engine::Debug::LogError("现在存档总是 savefileSqlite, 不再允许设置");
}

void LumPrefs::SaveInt(const std::string& key, std::int32_t value) { Current().SaveInt(key, value); }
void LumPrefs::SaveFloat(const std::string& key, float value) { Current().SaveFloat(key, value); }
void LumPrefs::SaveDouble(const std::string& key, double value) { Current().SaveDouble(key, value); }
void LumPrefs::SaveLong(const std::string& key, std::int64_t value) { Current().SaveLong(key, value); }
void LumPrefs::SaveString(const std::string& key, const std::optional<std::string>& value) {
  Current().SaveString(key, value);
}
std::int32_t LumPrefs::GetInt(const std::string& key, std::int32_t d) { return Current().GetInt(key, d); }
float LumPrefs::GetFloat(const std::string& key, float d) { return Current().GetFloat(key, d); }
double LumPrefs::GetDouble(const std::string& key, double d) { return Current().GetDouble(key, d); }
std::int64_t LumPrefs::GetLong(const std::string& key, std::int64_t d) { return Current().GetLong(key, d); }
std::optional<std::string> LumPrefs::GetString(const std::string& key, const std::optional<std::string>& d) {
  return Current().GetString(key, d);
}

// Shares the int table with SaveInt: after SaveBool("a", true), GetInt("a") gives 1, and GetBool
// treats a nonzero int as true.
void LumPrefs::SaveBool(const std::string& key, bool value) { SaveInt(key, value ? 1 : 0); }
bool LumPrefs::GetBool(const std::string& key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) != 0; }

void LumPrefs::SaveDateTime(const std::string& key, const DateTime& value) { SaveString(key, value.ToIsoString()); }

// An absent key, a stored null and an empty text all give defaultValue; other text goes to the
// parser.
DateTime LumPrefs::GetDateTime(const std::string& key, const DateTime& defaultValue) {
  const std::string text = GetString(key, std::string()).value_or("");
  return text.empty() ? defaultValue : DateTime::Parse(text);
}

void LumPrefs::SaveTimeSpan(const std::string& key, const TimeSpan& value) { SaveString(key, value.ToString()); }

TimeSpan LumPrefs::GetTimeSpan(const std::string& key, const TimeSpan& defaultValue) {
  const std::string text = GetString(key, std::string()).value_or("");
  return text.empty() ? defaultValue : TimeSpan::Parse(text);
}

// The memory store takes over before the old one closes, so saves made meanwhile, even from the
// callback, do not reach the file. It starts empty, so reads return their defaults until a key is
// written again. The local pointer keeps the old store alive for the duration of the close call.
void LumPrefs::BlockSaveAndCloseCurrent(SaveCloseCallback disposed) {
  std::shared_ptr<SaveCore> former = saveCore;
  auto cache = std::make_shared<SaveCoreCache>();
  saveCore = cache;
  cache->Init("", std::nullopt);
  if (!former) throw SaveError(ESaveErrorKind::NotInitialised, "LumPrefs used before Init");
  former->CloseAndDispose(std::move(disposed));
}

void LumPrefs::UnblockAndDiscardCache() { Init(std::nullopt); }

// Unlike BlockSaveAndCloseCurrent, this leaves the same store current, so ReOpenM2AndUnblockSave
// reaches the object that was closed.
void LumPrefs::CloseM2AndBlockSave(SaveCloseCallback disposed) { Current().CloseAndDispose(std::move(disposed)); }

void LumPrefs::ReOpenM2AndUnblockSave() { Current().ReOpenM2AndUnblockSave(); }

SaveBytes LumPrefs::GetSaveFileRawBytes(const std::optional<std::string>&) { return Current().GetSaveDataRaw(); }

// Goes to the SQLite store's static function, not through Current(). The JSON store needs no
// flush, since its file is written before each Save call returns.
void LumPrefs::Flush() { SaveCoreSqlite::Flush(); }

void LumPrefs::Shutdown() { SaveCoreSqlite::Shutdown(); }

}  // namespace HuntGame
