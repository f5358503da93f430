#pragma once
// The cloud save: uploads the save database to the cloud-save service, asks when it was last uploaded,
// downloads one and puts it in place of the live database, and restarts the application. Every
// operation ends in exactly one of its callbacks; a download that is not a whole save database never
// replaces the live one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "save/SaveCore.h"
#include "services/net/WebRequest.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace HuntGame {

class SaveFileProcesser : public engine::Behaviour {
  ENGINE_COMPONENT(SaveFileProcesser, engine::Behaviour)

  using Callback = std::function<void()>;
  using RecordCallback = std::function<void(const std::string&)>;

  static inline engine::Ref<SaveFileProcesser> Instance;

  SaveFileProcesser();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Upload(const std::string& id, Callback complete, Callback failure);
  void Download(const std::string& id, Callback complete, Callback failure);
  void GetUploadRecord(const std::string& id, RecordCallback callBack);
  // Throws engine::AndroidJavaException when the bridge does.
  void RestartApp();
  void OpenCheck();
  void CloseCheck() { isOpenCheck = false; }

  void UploadSaveFile(const std::string& id, const std::string& url, SaveBytes data, Callback complete, Callback failure);
  void DownloadSaveFile(const std::string& url, Callback complete, Callback failure);
  void ProcessSaveFile(const SaveBytes& data, Callback complete, Callback failure);

  std::string uploadUrl;
  std::string uploadReport;
  std::string downloadUrl;
  std::string recordUrl;
  float maxTimeOffset = 6;
  bool IsEditorOpen = true;
  bool isDebug = true;
  WebParameters _DebugHeader = {{"debug", "true"}};
  std::string _PackageName;
  float lasterTime = 0;
  bool isOpenCheck = false;

 private:
  void ServiceRequest(const std::string& url, const std::string& id,
                      std::function<void(const std::optional<std::string>&)> done);
  std::optional<WebParameters> Header() const;
  WebParameters Query(const std::string& id) const;
  void OnSceneLoaded(engine::Scene* scene);

  int m_SceneLoadedListener = 0;
};

}  // namespace HuntGame
