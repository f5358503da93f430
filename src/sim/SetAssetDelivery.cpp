/*
 * On Awake, starts one coroutine for each listed pack with a usable name; each waits for its read,
 * checks the result, writes the bytes into the update folder and counts itself as done. An error
 * text carries the outcome from step to step: while it is empty the next step runs, and the first
 * failure skips the rest. The coroutines share loadCount and m_Time1, so Awake sets both before it
 * starts them.
 */
#include "sim/SetAssetDelivery.h"

#include <memory>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Sdks.h"
#include "util/NumberFormat.h"

namespace HuntSim {
namespace {

// Keeps empty parts, so positions stay true to the name: "a..b" gives "a", an empty part and "b".
std::vector<std::string_view> SplitAtStops(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t stop = name.find('.', start);
    parts.push_back(name.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start));
    if (stop == std::string_view::npos) return parts;
    start = stop + 1;
  }
}

bool SafePart(std::string_view part) {
  return !part.empty() && part.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

std::string SetAssetDelivery::SourceAddress(std::string_view packName) {
  return "jar:file://" + engine::Application::dataPath() + "!/assets/assetpack/Prefabs/" + std::string(packName);
}

std::filesystem::path SetAssetDelivery::TargetFolder() {
  return engine::Application::persistentDataPath() + "/Update/Prefabs";
}

std::string SetAssetDelivery::TargetName(std::string_view packName) {
  const std::vector<std::string_view> parts = SplitAtStops(packName);
  // Three filled parts imply at least three parts, so parts[0] and parts[2] exist when they are
  // tested. "Animals.dat" has two and is refused.
  std::size_t filled = 0;
  for (std::string_view p : parts) filled += p.empty() ? 0 : 1;
  // The first and third parts become a file name in the update folder, so neither may climb or be empty.
  if (filled < 3 || !SafePart(parts[0]) || !SafePart(parts[2])) return {};
  return std::string(parts[0]) + "." + std::string(parts[2]);
}

void SetAssetDelivery::NotCopied(std::string_view name, std::string_view reason) {
  engine::Debug::LogError("SetAssetDelivery: pack " + std::string(name) + " not copied: " + std::string(reason));
}

void SetAssetDelivery::Awake() {
  if (!isNeedAssetPack) return;
  loadCount = 0;
  m_Time1 = engine::Time::realtimeSinceStartup();
  for (const std::string& name : assetPackNames) {
    // A refused name is dropped here, because its empty target name would later join to the path
    // of the folder itself.
    if (TargetName(name).empty()) {
      NotCopied(name, "the name has no base name, tag and extension");
      continue;
    }
    StartCoroutine(SaveAssetBundle(SourceAddress(name), name));
  }
}

// Takes both strings by value: the coroutine outlives the call that starts it, and references
// could dangle after the first wait.
engine::Routine SetAssetDelivery::SaveAssetBundle(std::string path, std::string filename) {
  std::shared_ptr<sdk::AssetPackRead> read = sdk::Sdks::AssetDelivery().Read(path);
  // Polled a frame at a time; the read is dropped with the routine if the object goes first.
  while (!read->isDone()) co_await engine::NextFrame{};
  std::string reason;
  if (!read->ok()) {
    reason = read->error().empty() ? "the read failed" : "the read failed: " + read->error();
  } else if (read->bytes().empty()) {
    reason = "the read was empty";
  } else if (read->declaredSize() && *read->declaredSize() != read->bytes().size()) {
    reason = "the read was short: " + std::to_string(read->bytes().size()) + " of " +
             std::to_string(*read->declaredSize()) + " bytes";
  }
  const std::filesystem::path folder = TargetFolder();
  if (reason.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) reason = "cannot create " + folder.string() + ": " + ec.message();
  }
  if (reason.empty()) reason = engine::AtomicFile::Write(folder / TargetName(filename), read->bytes());
  // The write has been tried by now, so the routine lets go of the read and its bytes before it
  // reports.
  read.reset();
  if (!reason.empty()) {
    NotCopied(filename, reason);
    co_return;
  }
  DownLoad();
}

// Counts written packs only: with two names the first success logs 50% and the second 100%, while
// a failed pack adds nothing.
void SetAssetDelivery::DownLoad() {
  ++loadCount;
  const float percent = static_cast<float>(loadCount) / static_cast<float>(assetPackNames.size()) * 100.0f;
  engine::Debug::LogError("下载进度 : " + HuntGame::NumberFormat::FormatG7(percent) + "%");
  // Two, not the number of names: the duration line times the default pair.
  if (loadCount == 2) {
    time2 = static_cast<float>(engine::Time::realtimeSinceStartup());
    engine::Debug::LogError("下载耗时 : " +
                            HuntGame::NumberFormat::FormatG7(time2 - static_cast<float>(m_Time1)));
  }
}

}  // namespace HuntSim
