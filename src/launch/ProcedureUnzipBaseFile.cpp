/*
 * Requests the base archive inside the installed package, unpacks it into the read-write folder
 * and moves on to ProcedureSplash. OnEnter prepares the folder and calls Unzip; the answer arrives
 * as a web request event, whose success handler opens the extractor. From then on OnUpdate drives
 * StepUnpack until the archive is done and Finish records the unpack. Failures of the request, the
 * opening and the unpacking meet in Failed, which calls Unzip again or quits.
 */
#include "launch/ProcedureUnzipBaseFile.h"

#include <filesystem>

#include "launch/GameEntry.h"
#include "launch/ProcedureSplash.h"
#include "launch/RunningTimePrinter.h"
#include "launch/VersionTestManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContentPath.h"
#include "platform/engine/Debug.h"
#include "platform/framework/ByteLengthText.h"
#include "platform/framework/Files.h"
#include "platform/framework/Log.h"
#include "platform/framework/WebRequestEventArgs.h"

namespace HuntGame {

namespace fs = std::filesystem;

const std::string& ProcedureUnzipBaseFile::BaseFileName() {
  // The version is asked for only while the name is empty, so a retry requests the same file.
  // Version "2" gives "jichu2.zip".
  if (_BaseFileName.empty()) _BaseFileName = "jichu" + VersionTestManager::Instance().Version() + ".zip";
  return _BaseFileName;
}

void ProcedureUnzipBaseFile::OnEnter(framework::ProcedureOwner&) {
  _CopyFileComplete = false;
  m_Attempts = 0;
  m_Extractor.reset();
  GameEntry::Event->Subscribe(framework::WebRequestSuccessEventArgs::EventId,
                              framework::EventHandler::Of(this, &ProcedureUnzipBaseFile::OnWebRequestSuccess));
  GameEntry::Event->Subscribe(framework::WebRequestFailureEventArgs::EventId,
                              framework::EventHandler::Of(this, &ProcedureUnzipBaseFile::OnWebRequestFailure));
  const HuntGame::BuildInfo* build = GameEntry::BuiltinData->BuildInfo();
  framework::SettingComponent& setting = *GameEntry::Setting;
  const int buildVersion = build != nullptr ? build->InternalGameVersion : 0;
  // -1 stands for no recorded unpack.
  const int stored = setting.Has(_InternalResourceVersionKey) ? setting.GetInt(_InternalResourceVersionKey, -1) : -1;
  // A recorded 6 against build 7 keeps 6 as the previous version and deletes the old files; with
  // nothing recorded, 7 is kept as the previous version and the deletion still runs. The new
  // version itself is written in Finish, so after an interrupted unpack the difference shows
  // again.
  if (stored != buildVersion) {
    setting.SetInt(_PreInternalResourceVersionKey, stored < 0 ? buildVersion : stored);
    DeletePreFiles();
  }
  // An update downloaded for the content this unpack replaces must never be applied over it.
  framework::ResourceComponent& resource = *GameEntry::Resource;
  // With an empty folder name the joined path would be the read-write folder itself, and
  // everything in it would be deleted.
  if (!resource.DownloadTempFolder().empty())
    framework::Files::DeleteRecursive(fs::path(resource.ReadWritePath()) / resource.DownloadTempFolder());
  setting.Remove("NeedUpdateVersion");
  Unzip();
}

// Folders go first, so a listed file inside one of them then fails the Exists test and is passed
// over. Without a build record there is no list to work from and nothing is deleted.
void ProcedureUnzipBaseFile::DeletePreFiles() {
  const HuntGame::BuildInfo* build = GameEntry::BuiltinData->BuildInfo();
  if (build == nullptr) return;
  const fs::path root = engine::Application::persistentDataPath();
  // A refused entry ("", "..", an absolute path) would reach the saves or beyond; it is skipped.
  auto resolve = [&](const std::string& entry) {
    std::optional<fs::path> path = engine::ContentPath::Resolve(root, entry);
    if (!path) framework::Log::Error("Old build path '{0}' is refused; it is not deleted.", entry);
    return path;
  };
  for (const std::string& folder : build->DirectorList)
    if (std::optional<fs::path> path = resolve(folder); path && framework::Files::IsDirectory(*path))
      framework::Files::DeleteRecursive(*path);
  for (const std::string& file : build->FileList)
    if (std::optional<fs::path> path = resolve(file); path && framework::Files::Exists(*path))
      framework::Files::Delete(*path);
}

// Builds a jar address: the part before "!" is the package file on disk, the part after it the
// entry inside that package.
std::string ProcedureUnzipBaseFile::Address() {
  return "jar:file://" + engine::Application::dataPath() + "!/assets/assetpack/" + BaseFileName();
}

void ProcedureUnzipBaseFile::Unzip() {
  const std::string address = Address();
  engine::Debug::LogError("baseZipPath   " + address);
  RunningTimePrinter::Start("ProcedureUnzipBaseFile_LoadBase");
  // Counted before the request, so Failed sees the attempt that has just failed: after 1 and 2 it
  // asks again, after 3 it quits.
  ++m_Attempts;
  GameEntry::WebRequest->AddWebRequest(address, framework::UserData::Of(this));
}

void ProcedureUnzipBaseFile::OnWebRequestSuccess(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::WebRequestSuccessEventArgs&>(e);
  // Web request events are shared with other requesters; the user data given in Unzip picks out
  // this procedure's own.
  if (args.GetUserData() != framework::UserData::Of(this)) return;
  RunningTimePrinter::Stop("ProcedureUnzipBaseFile_LoadBase");
  framework::Log::Info("load jichu.zip,  complete");
  RunningTimePrinter::Start("ProcedureUnzipBaseFile_Decompress");
  // Entry names are read as UTF-8 by the extractor.
  m_Extractor = std::make_unique<framework::ZipExtractor>();
  m_LoggedTenth = 0;
  if (!m_Extractor->Open(args.GetWebResponseBytes(), GameEntry::Resource->ReadWritePath())) {
    // The reason is copied out first, because the reset destroys the extractor.
    const std::string reason = m_Extractor->result().error;
    m_Extractor.reset();
    Failed(reason);
  }
}

void ProcedureUnzipBaseFile::OnWebRequestFailure(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::WebRequestFailureEventArgs&>(e);
  if (args.GetUserData() != framework::UserData::Of(this)) return;
  Failed(args.ErrorMessage());
}

void ProcedureUnzipBaseFile::Failed(const std::string& reason) {
  if (m_Attempts < kMaxAttempts) {
    Unzip();
    framework::Log::Info("load base.zip fail, error message is '{0}'.", reason);
    return;
  }
  framework::Log::Error("Base content cannot be read from '{0}': {1}", Address(), reason);
  engine::Application::Quit();
}

void ProcedureUnzipBaseFile::StepUnpack() {
  const bool done = m_Extractor->Step(s_BytesPerFrame);
  // Progress is read from the extractor, so this comes before the reset below.
  LogProgress();
  if (!done) return;
  const framework::ZipExtractResult result = m_Extractor->result();
  // Dropping the extractor also keeps OnUpdate from stepping it while a new request is on its way.
  m_Extractor.reset();
  if (!result.ok) {
    framework::Log::Error("Base content cannot be unpacked: {0}", result.error);
    Failed(result.error);
    return;
  }
  Finish();
}

void ProcedureUnzipBaseFile::LogProgress() {
  const int total = m_Extractor->filesTotal();
  if (total <= 0) return;
  // Integer tenths: 37 of 120 files give 370 / 120 = 3. A step that stays within the same tenth
  // logs nothing, and one that crosses several logs once.
  const int tenth = m_Extractor->filesDone() * 10 / total;
  if (tenth <= m_LoggedTenth) return;
  m_LoggedTenth = tenth;
  framework::Log::Info("Unpacking base content {0}/{1} files ({2}/{3})", m_Extractor->filesDone(), total,
                       framework::ByteLengthText::Format(static_cast<std::int64_t>(m_Extractor->bytesDone())),
                       framework::ByteLengthText::Format(static_cast<std::int64_t>(m_Extractor->bytesTotal())));
}

void ProcedureUnzipBaseFile::Finish() {
  framework::ResourceComponent& resource = *GameEntry::Resource;
  // The settings below claim the files; they are on disk first.
  if (!framework::Files::SyncFileSystem(resource.ReadWritePath()))
    framework::Log::Warning("The unpacked base content could not be flushed to disk.");
  RunningTimePrinter::Stop("ProcedureUnzipBaseFile_Decompress");
  framework::Log::Info(resource.ReadWritePath());
  const std::string listPath = resource.InstalledVersionListPath();
  framework::Log::Info(listPath);
  framework::Log::Info(std::string("GameVersionData exists -> ") + (framework::Files::Exists(listPath) ? "True" : "False"));
  const HuntGame::BuildInfo* build = GameEntry::BuiltinData->BuildInfo();
  framework::SettingComponent& setting = *GameEntry::Setting;
  setting.SetBool(_BaseFileDecompressedKey, true);
  // OnEnter compares this number the next time; if it equals the build's, DeletePreFiles is
  // skipped, but the archive is still unpacked.
  setting.SetInt(_InternalResourceVersionKey, build != nullptr ? build->InternalGameVersion : 0);
  setting.Save();
  // Raised last, so the settings have been saved by the time OnUpdate changes state.
  _CopyFileComplete = true;
}

void ProcedureUnzipBaseFile::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  if (m_Extractor) StepUnpack();
  // Tested after the step, so the update that unpacks the last entry also leaves the procedure.
  if (_CopyFileComplete) ChangeState<ProcedureSplash>(owner);
}

void ProcedureUnzipBaseFile::OnLeave(framework::ProcedureOwner&, bool) {
  // An unpack cut short leaves the data folder as it was.
  m_Extractor.reset();
  if (framework::EventComponent* events = GameEntry::Event.get()) {
    events->Unsubscribe(framework::WebRequestSuccessEventArgs::EventId,
                        framework::EventHandler::Of(this, &ProcedureUnzipBaseFile::OnWebRequestSuccess));
    events->Unsubscribe(framework::WebRequestFailureEventArgs::EventId,
                        framework::EventHandler::Of(this, &ProcedureUnzipBaseFile::OnWebRequestFailure));
  }
}

}  // namespace HuntGame
