#include "platform/engine/animation/TimelineAsset.h"

#include <algorithm>

#include "platform/engine/AssetTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/animation/AnimationJson.h"

namespace engine {

using detail::PointerAppend;
using nlohmann::json;

namespace {

std::optional<TrackOutputType> OutputType(const std::string& s) {
  if (s == "None") return TrackOutputType::None;
  if (s == "Animator") return TrackOutputType::Animator;
  if (s == "GameObject") return TrackOutputType::GameObject;
  return std::nullopt;
}

std::optional<TimelineClip> ReadClip(detail::AssetIssues& issues, const json& j, const std::string& at) {
  if (!j.is_object()) {
    issues.Error(at, "expected {\"start\": s, \"duration\": d}");
    return std::nullopt;
  }
  issues.UnknownKeys(j, at, {"displayName", "start", "duration", "asset"});
  TimelineClip clip;
  auto name = issues.String(j, at, "displayName", std::string(), false);
  auto start = issues.Double(j, at, "start");
  auto duration = issues.Double(j, at, "duration");
  bool good = name && start && duration;
  if (start && *start < 0) {
    issues.Error(PointerAppend(at, "start"), "start: 0 or more seconds");
    good = false;
  }
  if (duration && *duration < 0) {
    issues.Error(PointerAppend(at, "duration"), "duration: 0 or more seconds");
    good = false;
  }
  clip.asset.fields = json::object();
  if (auto a = j.find("asset"); a != j.end()) {
    const std::string aat = PointerAppend(at, "asset");
    if (!a->is_object()) {
      issues.Error(aat, "expected {\"type\": t, \"fields\": {...}}");
      return std::nullopt;
    }
    issues.UnknownKeys(*a, aat, {"type", "fields"});
    auto type = issues.String(*a, aat, "type");
    good = good && type.has_value();
    clip.asset.type = type.value_or("");
    if (auto f = a->find("fields"); f != a->end()) {
      if (!f->is_object()) {
        issues.Error(PointerAppend(aat, "fields"), "expected an object");
        good = false;
      } else {
        clip.asset.fields = *f;
      }
    }
  }
  if (!good) return std::nullopt;
  clip.displayName = *name;
  clip.start = *start;
  clip.duration = *duration;
  return clip;
}

}  // namespace

TimelineAsset::ParseResult TimelineAsset::Parse(std::string_view text, const std::string& assetPath) {
  ParseResult result;
  detail::AssetIssues issues("Timeline asset", assetPath);
  json storage;
  auto asset = std::make_shared<TimelineAsset>();
  if (const json* doc = issues.Document(text, kFormat, storage)) {
    issues.UnknownKeys(*doc, "", {"format", "duration", "tracks"});
    double end = 0.0;
    if (const json* tracks = issues.Array(*doc, "", "tracks")) {
      for (std::size_t i = 0; i < tracks->size(); ++i) {
        const std::string at = PointerAppend("/tracks", i);
        const json& t = (*tracks)[i];
        if (!t.is_object()) {
          issues.Error(at, "expected {\"name\": n, \"type\": t, \"output\": o}");
          continue;
        }
        issues.UnknownKeys(t, at, {"name", "type", "output", "clips", "markers"});
        auto track = std::make_shared<TrackAsset>();
        auto name = issues.String(t, at, "name", std::string(), false);
        auto type = issues.String(t, at, "type", std::string(), false);
        auto outputText = issues.String(t, at, "output", std::string("None"));
        std::optional<TrackOutputType> output;
        if (outputText) {
          output = OutputType(*outputText);
          if (!output) issues.Error(PointerAppend(at, "output"), "unknown output \"" + *outputText + "\", expected Animator, GameObject or None");
        }
        const json* clips = issues.Array(t, at, "clips");
        const json* markers = issues.Array(t, at, "markers");
        if (clips != nullptr) {
          for (std::size_t c = 0; c < clips->size(); ++c)
            if (auto clip = ReadClip(issues, (*clips)[c], PointerAppend(PointerAppend(at, "clips"), c))) {
              end = std::max(end, clip->end());
              track->clips.push_back(std::move(*clip));
            }
        }
        if (markers != nullptr) {
          for (std::size_t m = 0; m < markers->size(); ++m) {
            const std::string mat = PointerAppend(PointerAppend(at, "markers"), m);
            const json& mj = (*markers)[m];
            if (!mj.is_object()) {
              issues.Error(mat, "expected {\"time\": t, \"signal\": name}");
              continue;
            }
            issues.UnknownKeys(mj, mat, {"time", "signal"});
            auto time = issues.Double(mj, mat, "time");
            auto signal = issues.String(mj, mat, "signal");
            if (time && *time < 0) {
              issues.Error(PointerAppend(mat, "time"), "time: 0 or more seconds");
              continue;
            }
            if (!time || !signal) continue;
            end = std::max(end, *time);
            track->markers.push_back({*time, *signal});
          }
        }
        if (!name || !type || !output) continue;
        track->name = *name;
        track->type = *type;
        track->output = *output;
        asset->m_Tracks.push_back(track);
        asset->m_Outputs.push_back({track->name, track, track->output});
      }
    }
    if (auto d = issues.Double(*doc, "", "duration", end)) {
      if (*d < 0) {
        issues.Error("/duration", "duration: 0 or more seconds");
      } else {
        asset->m_Duration = *d;
      }
    }
  }
  for (const auto& track : asset->m_Tracks)
    for (const TimelineMarker& m : track->markers)
      asset->m_Markers.push_back({m.time, &m, track.get(), asset->m_Markers.size()});
  std::sort(asset->m_Markers.begin(), asset->m_Markers.end(), [](const TimedMarker& a, const TimedMarker& b) {
    return a.time != b.time ? a.time < b.time : a.order < b.order;
  });
  result.errors = std::move(issues.errors());
  result.warnings = std::move(issues.warnings());
  if (result.errors.empty()) result.asset = std::move(asset);
  return result;
}

namespace detail {
void RegisterTimelineAssetType() {
  AssetTypes::Register<TimelineAsset>({".playable"}, [](const AssetSource& source, AssetLoadContext&) {
    TimelineAsset::ParseResult parsed = TimelineAsset::Parse(source.bytes, source.path);
    for (const std::string& w : parsed.warnings) Debug::LogWarning(w);
    for (const std::string& e : parsed.errors) Debug::LogError(e);
    if (parsed.asset == nullptr)
      return AssetResult::Fail(EAssetStatus::AssetError, "'" + source.path + "' is not a valid timeline");
    return AssetResult{std::move(parsed.asset), EAssetStatus::Ok, {}};
  });
}
}  // namespace detail

}  // namespace engine
