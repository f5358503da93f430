/*
 * Turns queued addresses into success or failure events. AddWebRequest appends a task, and
 * OnFrameworkUpdate works through the list: http(s) tasks are started on a shared transport and
 * polled until done, while file and jar addresses are read at once by ReadLocal. For these,
 * FilePathOf decodes the address and UnderRoots confines it to the application's folders before
 * anything is opened. Finish makes the event from the outcome. m_Tasks holds what has not ended
 * yet, so an http(s) task may be visited on many frames.
 */
#include "platform/framework/WebRequestComponent.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "platform/engine/Application.h"
#include "platform/engine/ContentPath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HttpTransport.h"
#include "platform/engine/Time.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Files.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"
#include "platform/framework/Uri.h"
#include "platform/framework/WebRequestEventArgs.h"
#include "platform/framework/WebRequestHttp.h"
#include "platform/framework/Zip.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

// Only text is lower-cased, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::string Trimmed(const fs::path& p) {
  std::string s = p.generic_string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The file an absolute path names when it lies under the package, data or cache folder (ContentPath rules
// below the root); the root itself is answered as it is.
std::optional<fs::path> UnderRoots(const std::string& absolute, std::string& error) {
  // The first root whose prefix matches decides: if ContentPath refuses the rest, the address
  // fails without a look at the other roots.
  const std::string roots[] = {engine::Application::dataPath(), engine::Application::persistentDataPath(),
                               engine::Application::temporaryCachePath()};
  for (const std::string& root : roots) {
    if (root.empty()) continue;
    std::error_code ec;
    // The root is tried as given and with its symbolic links resolved, so an address in either
    // spelling matches. A failed weakly_canonical gives an empty path, which the loop skips.
    const std::string prefixes[] = {Trimmed(root), Trimmed(fs::weakly_canonical(root, ec))};
    for (const std::string& prefix : prefixes) {
      if (prefix.empty()) continue;
      if (absolute == prefix) return fs::path(root);
      // The character after the prefix must be a slash, otherwise root "/data/app" would also
      // accept "/data/apple/x".
      if (absolute.size() > prefix.size() && absolute.compare(0, prefix.size(), prefix) == 0 &&
          absolute[prefix.size()] == '/') {
        std::optional<fs::path> file =
            engine::ContentPath::Resolve(root, std::string_view(absolute).substr(prefix.size() + 1));
        if (!file) error = "file address refused: " + absolute;
        return file;
      }
    }
  }
  error = "file address outside the package, data and cache folders: " + absolute;
  return std::nullopt;
}

// "file://" paths: "/abs/path" or "localhost/abs/path".
std::optional<std::string> FilePathOf(std::string_view rest, std::string& error) {
  // Drops the nine letters of the host and keeps the slash, so "localhost/abs/path" becomes
  // "/abs/path".
  if (rest.starts_with("localhost/")) rest.remove_prefix(9);
  // Decoding comes before the check against the roots, so that check sees the path that will be
  // opened: "%2E%2E" reaches it as "..".
  std::string path = Uri::UnescapeDataString(rest);
  if (path.empty() || path.front() != '/') {
    error = "file address is not absolute: " + std::string(rest);
    return std::nullopt;
  }
  return path;
}

}  // namespace

WebRequestComponent::WebRequestComponent() = default;
// A copy takes over the timeout only. It starts with no requests and no transport, and counts
// serial ids from 1 again.
WebRequestComponent::WebRequestComponent(const WebRequestComponent& other)
    : FrameworkComponent(other), m_Timeout(other.m_Timeout) {}
// Defined here because the header only forward-declares HttpCall and HttpTransport, and their
// unique_ptr members need the complete types to delete them.
WebRequestComponent::~WebRequestComponent() = default;

int WebRequestComponent::AddWebRequest(std::string webRequestUri, UserData userData) {
  const int serial = m_NextSerial++;
  m_Tasks.push_back(Task{serial, std::move(webRequestUri), std::move(userData), engine::Time::frameCount(), nullptr});
  return serial;
}

// Erasing the task also drops its HTTP call, so a request already sent is not polled again.
bool WebRequestComponent::RemoveWebRequest(int serialId) {
  auto it = std::find_if(m_Tasks.begin(), m_Tasks.end(), [serialId](const Task& t) { return t.serialId == serialId; });
  if (it == m_Tasks.end()) return false;
  m_Tasks.erase(it);
  return true;
}

WebRequestComponent::Outcome WebRequestComponent::ReadLocal(const std::string& uri) {
  std::string error;
  if (StartsWithNoCase(uri, "jar:file://")) {
    const std::string_view rest = std::string_view(uri).substr(11);
    const std::size_t bang = rest.find("!/");
    if (bang == std::string_view::npos) return {false, {}, "jar address without \"!/\": " + uri};
    std::optional<std::string> archivePath = FilePathOf(rest.substr(0, bang), error);
    if (!archivePath) return {false, {}, error};
    std::optional<fs::path> archive = UnderRoots(*archivePath, error);
    if (!archive) return {false, {}, error};
    const std::string entry = Uri::UnescapeDataString(rest.substr(bang + 2));
    // For a folder the entry becomes a path on disk, so it must pass ContentPath; for a real
    // archive it is only a name to look up.
    if (Files::IsDirectory(*archive)) {
      std::optional<fs::path> file = engine::ContentPath::Resolve(*archive, entry);
      if (!file) return {false, {}, "jar entry refused: " + entry};
      if (!Files::Exists(*file)) return {false, {}, "no such file: " + file->string()};
      std::optional<std::string> bytes = Files::ReadAllBytes(*file);
      if (!bytes) return {false, {}, "cannot read " + file->string()};
      return {true, std::move(*bytes), {}};
    }
    std::optional<std::string> bytes = Zip::ReadEntryFromFile(*archive, entry, &error);
    if (!bytes) return {false, {}, error};
    return {true, std::move(*bytes), {}};
  }
  std::optional<std::string> path = FilePathOf(std::string_view(uri).substr(7), error);
  if (!path) return {false, {}, error};
  std::optional<fs::path> file = UnderRoots(*path, error);
  if (!file) return {false, {}, error};
  if (!Files::Exists(*file) || Files::IsDirectory(*file)) return {false, {}, "no such file: " + file->string()};
  std::optional<std::string> bytes = Files::ReadAllBytes(*file);
  if (!bytes) return {false, {}, "cannot read " + file->string()};
  return {true, std::move(*bytes), {}};
}

// The response bytes are moved out of outcome into the event, while the address and user data are
// copied from the task.
void WebRequestComponent::Finish(Task& task, Outcome outcome) {
  GameEventArgs* e = outcome.ok ? static_cast<GameEventArgs*>(WebRequestSuccessEventArgs::Create(
                                      task.serialId, task.uri, std::move(outcome.bytes), task.userData))
                                : WebRequestFailureEventArgs::Create(task.serialId, task.uri, outcome.error,
                                                                     task.userData);
  EventComponent* events = FrameworkEntry::GetComponent<EventComponent>();
  // With no component to hand the event to, it goes back to the ReferencePool here, and the
  // request ends with a log line only.
  if (events == nullptr) {
    Log::Error("Web request '{0}' finished, but there is no event component to report it.", task.uri);
    ReferencePool::Release(e);
    return;
  }
  events->Fire(this, e);
}

void WebRequestComponent::OnFrameworkUpdate(float, float) {
  if (m_Tasks.empty()) return;
  const std::int64_t frame = engine::Time::frameCount();
  std::vector<Task> tasks;
  // The loop works on its own list, so a request added while it runs goes into the emptied m_Tasks
  // and cannot invalidate the iteration.
  tasks.swap(m_Tasks);
  std::vector<Task> waiting;
  for (Task& task : tasks) {
    // A request added in frame 10 is first looked at in frame 11, so the caller has its serial id
    // before the event can be fired.
    if (task.addedFrame >= frame) {
      waiting.push_back(std::move(task));
      continue;
    }
    const std::string& uri = task.uri;
    if (StartsWithNoCase(uri, "http://") || StartsWithNoCase(uri, "https://")) {
      // The call starts on the task's first visit, not in AddWebRequest, so it uses the timeout
      // set at that moment; later changes do not reach it.
      if (!task.http) {
        if (!m_Http) {
          // Stepped in the engine's Network phase, so transfers move before this update looks at them.
          m_Http = std::make_unique<engine::HttpTransport>();
          m_Http->AttachTo(*engine::Engine::Current());
        }
        task.http = detail::StartHttpGet(*m_Http, uri, m_Timeout);
      }
      std::optional<detail::HttpOutcome> done = task.http->Poll();
      if (!done) {
        waiting.push_back(std::move(task));
        continue;
      }
      Finish(task, Outcome{done->ok, std::move(done->bytes), std::move(done->error)});
    } else if (StartsWithNoCase(uri, "file://") || StartsWithNoCase(uri, "jar:file://")) {
      Finish(task, ReadLocal(uri));
    } else {
      Finish(task, Outcome{false, {}, "unsupported address scheme: " + uri});
    }
  }
  // Older tasks come first, which keeps the list in order of serial id.
  for (Task& t : m_Tasks) waiting.push_back(std::move(t));  // added meanwhile
  m_Tasks = std::move(waiting);
}

// Pending requests end without an event. The calls are dropped before the transport they were
// started on.
void WebRequestComponent::OnShutdown() {
  m_Tasks.clear();
  m_Http.reset();
}

// The timeout is the only registered field; tasks, serial counter and transport are run-time
// state.
void WebRequestComponent::RegisterType() {
  engine::ComponentTypes::Register<WebRequestComponent>("framework.WebRequestComponent")
      .Field("m_Timeout", &WebRequestComponent::m_Timeout);
}

}  // namespace framework
