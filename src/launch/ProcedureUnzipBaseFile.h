#pragma once
// Unpacks the package's base content into the persistent data folder on the first start of a build, a slice
// of the archive a frame. The settings that mark the unpack are saved only once every entry is in place and on
// disk, so an unpack cut short starts again from the top at the next start. An archive that cannot be read or
// unpacked is asked for again at most kMaxAttempts times in all; then the launch quits.
#include <cstdint>
#include <memory>
#include <string>

#include "launch/ProcedureBase.h"
#include "platform/framework/ZipExtractor.h"

namespace framework {
class GameEventArgs;
}

namespace HuntGame {

class ProcedureUnzipBaseFile : public ProcedureBase {
 public:
  static constexpr int kMaxAttempts = 3;
  static constexpr std::uint64_t kDefaultBytesPerFrame = 8u * 1024 * 1024;

  const std::string _PreInternalResourceVersionKey = "__Pre_Internal_Resource_Version__";
  const std::string _InternalResourceVersionKey = "__Internal_Resource_Version__";
  const std::string _BaseFileDecompressedKey = "BaseFileDecompressed";

  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;

  // "jichu" + the split test's version + ".zip", fixed at the first read.
  const std::string& BaseFileName();
  // Deletes the build record's DirectorList folders and FileList files under the persistent data folder.
  static void DeletePreFiles();
  void Unzip();

  // Entry bytes unpacked a frame (tests lower it); applies from the next unpack.
  static void SetBytesPerFrame(std::uint64_t bytes) { s_BytesPerFrame = bytes < 1 ? 1 : bytes; }
  static std::uint64_t BytesPerFrame() { return s_BytesPerFrame; }

 private:
  void OnWebRequestSuccess(const void* sender, framework::GameEventArgs& e);
  void OnWebRequestFailure(const void* sender, framework::GameEventArgs& e);
  void StepUnpack();
  void LogProgress();
  void Finish();
  // A read or unpack that failed: asked again while attempts remain, else the launch quits.
  void Failed(const std::string& reason);
  std::string Address();

  std::string _BaseFileName;
  bool _CopyFileComplete = false;
  int m_Attempts = 0;
  int m_LoggedTenth = 0;
  std::unique_ptr<framework::ZipExtractor> m_Extractor;
  static inline std::uint64_t s_BytesPerFrame = kDefaultBytesPerFrame;
};

}  // namespace HuntGame
