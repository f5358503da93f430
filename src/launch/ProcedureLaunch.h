#pragma once
// The first procedure of the launch chain. On enter: build record, base-content invalidation, the debug file,
// the safe-area adapter, the SDKs, the save front, the performance tuner, the first analytics event and the
// launch background; on its first update it chooses the next procedure.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "launch/DebugAccess.h"
#include "launch/ProcedureBase.h"
#include "platform/engine/Color.h"
#include "platform/engine/Log.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class ActionQueues;

class ProcedureLaunch : public ProcedureBase {
 public:
  // The debug configuration file: plain JSON with exactly these keys. A missing key reads empty (zero);
  // a value of the wrong type fails the whole file.
  struct DebugConfigFile {
    std::string password;
    std::string language;
    std::string debug;
    engine::Vector4 safe_area;        // "x", "y", "z", "w"
    engine::Color safe_area_color;    // "r", "g", "b", "a"
  };

  const std::string _InternalResourceVersionKey = "__Internal_Resource_Version__";
  const std::string _BaseFileDecompressedKey = "BaseFileDecompressed";
  const std::string debugConfigFileName = "debug_config.txt";
  // The build's debug access code, kept only as its digest.
  const DebugAccess debugPassword = DebugAccess::FromBuild();

  bool UseNativeDialog() const override { return true; }

  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;
  void OnDestroy(framework::ProcedureOwner& owner) override;

  void InitializeDebugConfig();
  void InitDebug() { InitializeDebugConfig(); }

  // The file's record, or nullopt when the text is not one.
  static std::optional<DebugConfigFile> ParseDebugConfig(std::string_view text);
  // Applies the file when it exists, parses and its password passes `access`; answers whether it applied.
  // Nothing is logged on the way out.
  static bool ApplyDebugConfig(const std::filesystem::path& file, const DebugAccess& access);

  static void InitUiAdapter();
  static void InitSDK();
  static void InitFireBase(const std::shared_ptr<ActionQueues>& queues);
  static void InitSavefile();
  static void InitPerformanceTuner();
  static void StartAndroidPerformence();

  // The crash-report bridge: any thread, errors and exceptions only; touches nothing but Crashlytics.
  static void LogMultiThreadCallback(const std::string& condition, const std::string& stackTrace,
                                     engine::ELogType logType);
  // Ends the crash-report subscription (the framework's shutdown does it).
  static void DetachCrashReports();
  static bool crashReportsAttached();
};

}  // namespace HuntGame
