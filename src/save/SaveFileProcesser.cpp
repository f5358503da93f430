/*
 * Moves the save database between the device and a web service, and keeps an idle timer fed by
 * touches or clicks. Both directions first ask the service for an address. An upload then copies
 * the closed database, sends it behind a fixed head and reports the end; a download checks head
 * and image and swaps the file in while the save is closed. The steps are chained through
 * callbacks that hand on the same pair of results and hold the component by a Ref, tested before
 * use because a reply can arrive after it is gone. After a successful swap the save stays closed
 * until the application restarts.
 */
#include "save/SaveFileProcesser.h"

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "save/AtomicFile.h"
#include "save/LumPrefs.h"
#include "save/SaveCoreSqlite.h"
#include "save/SaveCoreSqliteSingleThread.h"
#include "save/SaveImageCheck.h"
#include "save/SaveSettings.h"

namespace HuntGame {
namespace {

using Json = nlohmann::json;

constexpr std::int32_t kRestartFlags = 0x10008000;  // FLAG_ACTIVITY_NEW_TASK | FLAG_ACTIVITY_CLEAR_TASK

std::filesystem::path Persistent(const std::string& name) {
  return std::filesystem::path(engine::Application::persistentDataPath()) / name;
}

// One of the two callbacks, once.
struct Outcome {
  SaveFileProcesser::Callback complete;
  SaveFileProcesser::Callback failure;
  // Calling an empty std::function throws, so the test lets a caller leave out either callback.
  void Complete() const {
    if (complete) complete();
  }
  void Fail() const {
    if (failure) failure();
  }
};

// Folds a missing reply, an empty one, broken JSON and JSON that is not an object into one empty
// result, so callers have a single failure case.
std::optional<Json> ParseObject(const std::optional<std::string>& reply) {
  if (!reply || reply->empty()) return std::nullopt;
  engine::JsonReadResult read = engine::JsonReader::Parse(*reply);
  if (!read.ok() || !read.value.is_object()) return std::nullopt;
  return std::move(read.value);
}

// Accepts JSON integers only: a code sent as the text "0" or as 0.0 gives none. The parser keeps 5
// as unsigned and -5 as signed, hence the two reads.
std::optional<std::int64_t> IntegerCode(const Json& reply) {
  auto it = reply.find("code");
  if (it == reply.end() || !it->is_number_integer()) return std::nullopt;
  return it->is_number_unsigned() ? static_cast<std::int64_t>(it->get<std::uint64_t>()) : it->get<std::int64_t>();
}

// The address in a reply with "code" 0 and a non-empty "res" text; none otherwise.
std::optional<std::string> AddressOf(const std::optional<std::string>& reply) {
  const std::optional<Json> json = ParseObject(reply);
  if (!json) return std::nullopt;
  const std::optional<std::int64_t> code = IntegerCode(*json);
  auto res = json->find("res");
  if (!code || *code != 0 || res == json->end() || !res->is_string() || res->get<std::string>().empty())
    return std::nullopt;
  return res->get<std::string>();
}

bool IsMobile() {
  const engine::RuntimePlatform p = engine::Application::platform();
  return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
}

// The error code is dropped on purpose of the call: a file that is missing or cannot be removed
// does not stop the caller.
void RemoveIfThere(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// Appends to the file name without a separator, so "game.db" with "-wal" gives "game.db-wal", the
// name SQLite uses; the / operator would make a child path.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path p = path;
  p += suffix;
  return p;
}

}  // namespace

// The addresses are fixed when the component is built, so SaveSettings must hold the right host by
// then; a later change there does not reach this object.
SaveFileProcesser::SaveFileProcesser() {
  const std::string& host = SaveSettings::Current().CloudSaveHost;
  uploadUrl = host + "/v1/upload";
  uploadReport = host + "/v1/upload/complete";
  downloadUrl = host + "/v1/download";
  recordUrl = host + "/v1/get_info";
}

void SaveFileProcesser::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  _PackageName = engine::Application::identifier();
  // The listener captures this, so its number is kept for OnDestroy to remove it; otherwise a
  // later scene load would call into a destroyed component.
  m_SceneLoadedListener = engine::SceneManager::sceneLoaded().AddListener(
      [this](engine::Scene* scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
  OpenCheck();
}

void SaveFileProcesser::OnDestroy() { engine::SceneManager::sceneLoaded().RemoveListener(m_SceneLoadedListener); }

void SaveFileProcesser::OnSceneLoaded(engine::Scene* scene) {
  engine::Debug::LogError("OnSceneLoaded .........................................." + (scene ? scene->name() : std::string()));
}

// Restarts the idle clock and decides anew whether Update runs. Mobile platforms always check;
// elsewhere IsEditorOpen decides.
void SaveFileProcesser::OpenCheck() {
  lasterTime = static_cast<float>(engine::Time::realtimeSinceStartup());
  isOpenCheck = IsMobile() || IsEditorOpen;
}

void SaveFileProcesser::Update() {
  if (!isOpenCheck) return;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  const bool touched = IsMobile() ? engine::Input::touchCount() > 0 : engine::Input::GetMouseButtonDown(0);
  if (touched) lasterTime = now;
  // With the limit of 6 and a last touch at second 10, second 16 does nothing and 16.1 calls
  // OpenCheck. That sets the clock to 16.1, so the next call comes after another idle stretch and
  // not on each frame.
  if (now - lasterTime > maxTimeOffset) OpenCheck();
}

std::optional<WebParameters> SaveFileProcesser::Header() const {
  return isDebug ? std::optional<WebParameters>(_DebugHeader) : std::nullopt;
}

WebParameters SaveFileProcesser::Query(const std::string& id) const { return {{"package_name", _PackageName}, {"uid", id}}; }

// Without a WebRequest, done runs at once with no reply, before this returns. Handlers thus see
// one failure path, and callers must be ready for an answer during their own call.
void SaveFileProcesser::ServiceRequest(const std::string& url, const std::string& id,
                                       std::function<void(const std::optional<std::string>&)> done) {
  WebRequest* web = WebRequest::instance();
  if (web == nullptr) {
    done(std::nullopt);
    return;
  }
  web->Get(url, Query(id), Header(), std::move(done));
}

void SaveFileProcesser::Upload(const std::string& id, Callback complete, Callback failure) {
  const Outcome outcome{std::move(complete), std::move(failure)};
  engine::Ref<SaveFileProcesser> self(this);
  ServiceRequest(uploadUrl, id, [self, id, outcome](const std::optional<std::string>& reply) {
    const std::optional<std::string> address = AddressOf(reply);
    if (!address || !self) return outcome.Fail();
    // These flags are captured by reference, so CloseM2AndBlockSave has to run its callback before
    // it returns; the check after it relies on that too.
    bool released = false;
    bool started = false;
    try {
      LumPrefs::CloseM2AndBlockSave([&] {
        released = true;
        try {
          const std::filesystem::path copy = Persistent("upload_save.dat");
          AtomicFile::Copy(Persistent(LumPrefs::SavefileSqliteName), copy);
          SaveBytes data = AtomicFile::ReadAll(copy);
          // From here UploadSaveFile owes the answer, even when it fails at once, so the check at
          // the end must not call Fail as well.
          started = true;
          self->UploadSaveFile(id, *address, std::move(data), outcome.complete, outcome.failure);
        } catch (const std::exception& e) {
          engine::Debug::LogError(std::string("upload copy failed: ") + e.what());
        }
        // Runs after a failed copy too, so the game can save again. The upload does not need the
        // save closed any longer, as its bytes are already in memory.
        LumPrefs::ReOpenM2AndUnblockSave();
      });
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("upload could not close the save: ") + e.what());
    }
    if (!released || !started) outcome.Fail();
  });
}

void SaveFileProcesser::UploadSaveFile(const std::string& id, const std::string& url, SaveBytes data, Callback complete,
                                       Callback failure) {
  const Outcome outcome{std::move(complete), std::move(failure)};
  WebRequest* web = WebRequest::instance();
  if (web == nullptr) return outcome.Fail();
  // The head goes in front of the raw database bytes; ProcessSaveFile expects the same head and
  // strips it.
  SaveBytes body = SaveCoreSqliteSingleThread::MagicHead();
  body.insert(body.end(), data.begin(), data.end());
  engine::Ref<SaveFileProcesser> self(this);
  web->Put(url, std::move(body), [self, id, outcome](const std::optional<std::string>& putReply) {
    // Fetched again because the reply comes later, when the instance used for the Put may no
    // longer exist.
    WebRequest* web = WebRequest::instance();
    if (!putReply || !self || web == nullptr) return outcome.Fail();
    web->Post(self->uploadReport, self->Query(id), self->Header(), [outcome](const std::optional<std::string>& report) {
      if (!report) return outcome.Fail();
      const std::optional<Json> json = ParseObject(report);
      const std::optional<std::int64_t> code = json ? IntegerCode(*json) : std::nullopt;
      // Only a readable non-zero code fails the upload. {"code":0} completes it, and so does a
      // reply without an integer code; {"code":5} or no reply at all fails it.
      if (code && *code != 0) return outcome.Fail();
      outcome.Complete();
    });
  });
}

void SaveFileProcesser::Download(const std::string& id, Callback complete, Callback failure) {
  const Outcome outcome{std::move(complete), std::move(failure)};
  engine::Ref<SaveFileProcesser> self(this);
  ServiceRequest(downloadUrl, id, [self, outcome](const std::optional<std::string>& reply) {
    const std::optional<std::string> address = AddressOf(reply);
    if (!address || !self) return outcome.Fail();
    self->DownloadSaveFile(*address, outcome.complete, outcome.failure);
  });
}

void SaveFileProcesser::DownloadSaveFile(const std::string& url, Callback complete, Callback failure) {
  const Outcome outcome{std::move(complete), std::move(failure)};
  WebRequest* web = WebRequest::instance();
  if (web == nullptr) return outcome.Fail();
  engine::Ref<SaveFileProcesser> self(this);
  // The address from the service is used as it stands, without the Query and Header values that
  // ServiceRequest adds.
  web->Request(RequestMethod::Get, url, std::nullopt, std::nullopt, {},
               [self, outcome](const std::optional<WebResponseBody>& body) {
                 if (!body || !self) return outcome.Fail();
                 self->ProcessSaveFile(body->data, outcome.complete, outcome.failure);
               });
}

// Works in two stages: the download is written and checked in side files first, and only an
// accepted image reaches the stage that closes the save and replaces the live file. A refusal in
// the first stage leaves the running save untouched.
void SaveFileProcesser::ProcessSaveFile(const SaveBytes& data, Callback complete, Callback failure) {
  const Outcome outcome{std::move(complete), std::move(failure)};
  engine::Debug::LogError("ProcessSaveFile ............................................");
  const SaveBytes head = SaveCoreSqliteSingleThread::MagicHead();
  // The size test comes first so the comparison cannot read past a short download. It also
  // guarantees that the later subspan offset lies within the data.
  const bool matches = data.size() >= head.size() && std::equal(head.begin(), head.end(), data.begin());
  const std::filesystem::path withoutHead = Persistent("download_save_remove_head.dat");
  try {
    AtomicFile::Write(Persistent("download_save.dat"), data);
    if (!matches) {
      engine::Debug::LogError("ProcessSaveFile refused: the head does not match");
      return outcome.Fail();
    }
    // SQLite pairs these files with a database by name, so leftovers of an earlier download could
    // be applied to the new image when it is opened.
    RemoveIfThere(WithSuffix(withoutHead, "-journal"));
    RemoveIfThere(WithSuffix(withoutHead, "-wal"));
    AtomicFile::Write(withoutHead, std::span<const std::uint8_t>(data).subspan(head.size()));
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("ProcessSaveFile: ") + e.what());
    return outcome.Fail();
  }
  const std::string problem = SaveImageCheck::Problem(withoutHead);
  if (!problem.empty()) {
    engine::Debug::LogError("ProcessSaveFile refused: " + problem);
    return outcome.Fail();
  }

  // The earlier state is kept because saving may already have been blocked by someone else; a
  // failed swap must put back that state, not simply unblock.
  const bool wasBlocked = LumPrefs::blockSave;
  LumPrefs::blockSave = true;
  bool released = false;
  bool replaced = false;
  try {
    LumPrefs::CloseM2AndBlockSave([&] {
      released = true;
      const std::filesystem::path live = Persistent(LumPrefs::SavefileSqliteName);
      try {
        std::error_code ec;
        // Keeps the replaced save as old_save.dat. A device without a live database has nothing to
        // keep and goes straight on.
        if (std::filesystem::exists(live, ec)) AtomicFile::Copy(live, Persistent("old_save.dat"));
        const std::filesystem::path staged = AtomicFile::TemporaryPathOf(live);
        AtomicFile::Copy(withoutHead, staged);
        // A journal left beside the old file must not be replayed into the new one.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) RemoveIfThere(WithSuffix(live, suffix));
        // The slow copy is already finished under the staged name. On POSIX systems the rename
        // replaces the target in one step, so the live name does not point to a half-written file.
        std::filesystem::rename(staged, live);
        AtomicFile::SyncDirectory(live.parent_path());
        replaced = true;
      } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("ProcessSaveFile: ") + e.what());
      }
    });
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("ProcessSaveFile could not close the save: ") + e.what());
  }
  if (replaced) {
    // Until the restart nothing of this session may reach the downloaded file, an upload's reopen included.
    SaveCoreSqlite::KeepClosedUntilRestart();
    return outcome.Complete();
  }
  // The live file is as it was: the game goes on with it.
  LumPrefs::blockSave = wasBlocked;
  // Reopens only if the close callback ran; otherwise the save was not handed over here and there
  // is nothing to open again.
  if (released) {
    // A failing reopen is caught and logged so that the failure callback below is still reached.
    try {
      LumPrefs::ReOpenM2AndUnblockSave();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("ProcessSaveFile could not reopen the save: ") + e.what());
    }
  }
  outcome.Fail();
}

// Answers with a number as text: the upload time in milliseconds, or a negative code on an error.
// A reply that cannot be read gives -1000. Code 0 without a "res" or without a "utime" gives 0,
// which means no time was reported, not an error.
void SaveFileProcesser::GetUploadRecord(const std::string& id, RecordCallback callBack) {
  ServiceRequest(recordUrl, id, [callBack = std::move(callBack)](const std::optional<std::string>& reply) {
    auto answer = [&](std::int64_t value) {
      if (callBack) callBack(std::to_string(value));
    };
    const std::optional<Json> json = ParseObject(reply);
    const std::optional<std::int64_t> code = json ? IntegerCode(*json) : std::nullopt;
    if (!code) return answer(-1000);
    // Service errors are made negative to keep them apart from times: code 5 is answered as -5,
    // and -5 stays -5.
    if (*code != 0) return answer(*code < 0 ? *code : -*code);
    double utime = 0;
    auto res = json->find("res");
    if (res != json->end() && !res->is_null()) {
      if (!res->is_object()) return answer(-1000);
      auto u = res->find("utime");
      if (u != res->end()) {
        if (!u->is_number()) return answer(-1000);
        utime = u->get<double>();
      }
    }
    const double seconds = std::trunc(utime);
    // The limit keeps the product within 64 bits: 9.2e15 times 1000 is 9.2e18, just below the
    // maximum of about 9.22e18. Writing the test as a negated "less than" also refuses NaN. A
    // utime of 1700000000.9 is cut to 1700000000 and answered as 1700000000000.
    if (!(std::fabs(seconds) < 9.2e15)) return answer(-1000);
    answer(static_cast<std::int64_t>(seconds) * 1000);
  });
}

// Starts the application's own launch intent and then ends this process, using Android's Java
// classes. The start has to be requested first, since nothing after killProcess can be relied on
// to run. A new process is needed because static state such as LumPrefs::blockSave would survive a
// mere restart of the activity.
void SaveFileProcesser::RestartApp() {
  using engine::AndroidBridge;
  const engine::AndroidJavaObject activity = AndroidBridge::CurrentActivity();
  const engine::AndroidJavaObject packageManager = AndroidBridge::CallObject(activity, "getPackageManager");
  const engine::AndroidJavaObject intent =
      AndroidBridge::CallObject(packageManager, "getLaunchIntentForPackage", {engine::Application::identifier()});
  AndroidBridge::Call(intent, "setFlags", {kRestartFlags});
  AndroidBridge::Call(activity, "startActivity", {intent});
  AndroidBridge::Call(activity, "finish");
  const engine::AndroidValue pid = AndroidBridge::CallStatic("android.os.Process", "myPid");
  AndroidBridge::CallStatic("android.os.Process", "killProcess", {pid});
}

}  // namespace HuntGame
