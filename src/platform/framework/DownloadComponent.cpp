/*
 * Downloads files over HTTP, a limited number at once, and reports start, progress, success and
 * failure as events. AddDownload only queues a task; OnFrameworkUpdate first completes finished
 * transfers, then starts waiting tasks in the order they were added. The body streams into an
 * unfinished file beside the target while its length and SHA-256 are tracked, and Finish renames
 * that file into place only when all checks pass. Tasks are shared between the queue and the
 * transport's data receiver, so a removed task can outlive its queue entry until the transfer lets
 * go of it.
 */
#include "platform/framework/DownloadComponent.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/HttpTransport.h"
#include "platform/engine/Time.h"
#include "platform/framework/DownloadEventArgs.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"
#include "platform/framework/Sha256.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

// Appended to the whole target path, so "a/b.bin" is written as "a/b.bin.download". Being in the
// same directory, the final rename needs no copy across file systems.
constexpr const char* kUnfinished = ".download";

bool IsHttp(std::string_view uri) {
  auto starts = [&](std::string_view prefix) {
    if (uri.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(uri[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

void FireEvent(const void* sender, GameEventArgs* e) {
  EventComponent* events = FrameworkEntry::GetComponent<EventComponent>();
  if (events == nullptr) {
    // With no event component nobody takes the event over, so it is returned to the pool here.
    ReferencePool::Release(e);
    return;
  }
  events->Fire(sender, e);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

struct DownloadComponent::Task {
  int serialId = 0;
  std::string path;
  std::string uri;
  UserData userData;
  // Largest body accepted, in bytes; a negative value means no limit.
  std::int64_t maxLength = -1;
  std::string sha256;
  std::int64_t addedFrame = 0;

  bool started = false;
  std::shared_ptr<engine::HttpOperation> op;
  std::ofstream out;
  Sha256 hash;
  std::int64_t written = 0;
  // The value of written at the last progress event; OnFrameworkUpdate compares the two to see
  // whether anything new arrived.
  std::int64_t reported = 0;
  std::string abortReason;
  // Tells the destructor that no unfinished file is left for it to delete. It is set after the
  // rename, but also after a failure or a removal has dealt with the file.
  bool placed = false;
  // Weak, so the task does not keep itself alive. Start gets a plain reference and needs this to
  // hand the receiver a shared one.
  std::weak_ptr<Task> self;

  fs::path Unfinished() const { return fs::path(path + kUnfinished); }
  // Covers tasks dropped in mid-transfer. The stream is closed first, since some platforms refuse
  // to delete an open file.
  ~Task() {
    out.close();
    if (started && !placed) {
      std::error_code ignored;
      fs::remove(Unfinished(), ignored);
    }
  }
};

DownloadComponent::DownloadComponent() = default;
// Copies the settings only; the queue, the transport and the speed samples start out empty.
DownloadComponent::DownloadComponent(const DownloadComponent& other)
    : FrameworkComponent(other), m_AgentCount(other.m_AgentCount), m_Timeout(other.m_Timeout) {}
DownloadComponent::~DownloadComponent() {
  // The transfers go first: their receivers write into the tasks.
  m_Http.reset();
  m_Tasks.clear();
}

int DownloadComponent::AddDownload(std::string downloadPath, std::string downloadUri, UserData userData,
                                   std::int64_t maxLength, std::string sha256) {
  auto task = std::make_shared<Task>();
  task->self = task;
  task->serialId = m_NextSerial++;
  task->path = std::move(downloadPath);
  task->uri = std::move(downloadUri);
  task->userData = std::move(userData);
  task->maxLength = maxLength;
  // Lowered once here, because Finish compares digests as plain strings.
  task->sha256 = Lower(std::move(sha256));
  task->addedFrame = engine::Time::frameCount();
  const int serial = task->serialId;
  m_Tasks.push_back(std::move(task));
  return serial;
}

bool DownloadComponent::RemoveDownload(int serialId) {
  auto it = std::find_if(m_Tasks.begin(), m_Tasks.end(), [&](const auto& t) { return t->serialId == serialId; });
  if (it == m_Tasks.end()) return false;
  // A running transfer stops at its next chunk; the receiver keeps the task alive until then.
  Task& t = **it;
  // The receiver checks this text on its next chunk and refuses the data, which ends the transfer.
  t.abortReason = "removed";
  t.out.close();
  std::error_code ignored;
  if (t.started) fs::remove(t.Unfinished(), ignored);
  // The receiver may hold the task for a while yet. Without this, its late destructor could delete
  // the unfinished file of a newer download to the same path.
  t.placed = true;
  m_Tasks.erase(it);
  return true;
}

// Drops the transport before the tasks, as the destructor does. No events are fired; unfinished
// files go with the destruction of their tasks.
void DownloadComponent::RemoveAllDownloads() {
  m_Http.reset();
  m_Tasks.clear();
}

std::size_t DownloadComponent::WorkingAgentCount() const {
  return static_cast<std::size_t>(std::count_if(m_Tasks.begin(), m_Tasks.end(), [](const auto& t) { return t->started; }));
}

std::size_t DownloadComponent::WaitingTaskCount() const { return m_Tasks.size() - WorkingAgentCount(); }

void DownloadComponent::Start(Task& task) {
  // Set before anything can fail. A task that gives up below has no op, so the next update treats
  // it as done and Finish reports abortReason; until then it occupies an agent.
  task.started = true;
  FireEvent(this, DownloadStartEventArgs::Create(task.serialId, task.path, task.uri, task.userData));
  if (!IsHttp(task.uri)) {
    task.abortReason = "unsupported address scheme: " + task.uri;
    return;
  }
  std::error_code ec;
  const fs::path unfinished = task.Unfinished();
  if (unfinished.has_parent_path()) fs::create_directories(unfinished.parent_path(), ec);
  task.out.open(unfinished, std::ios::binary | std::ios::trunc);
  if (!task.out) {
    task.abortReason = "cannot write " + unfinished.string();
    return;
  }
  // Created by the first transfer that needs it, and again after RemoveAllDownloads has dropped
  // it.
  if (!m_Http) {
    // Stepped in the engine's Network phase, so transfers move before this update looks at them.
    m_Http = std::make_unique<engine::HttpTransport>();
    m_Http->AttachTo(*engine::Engine::Current());
  }
  engine::HttpRequestSpec spec;
  spec.url = task.uri;
  // Given in seconds and passed on in milliseconds: 30 becomes 30000. Zero or a negative setting
  // is raised to 0.001, which is 1 ms.
  spec.timeouts.total = std::chrono::milliseconds(static_cast<long long>(std::max(m_Timeout, 0.001f) * 1000.0f));
  std::shared_ptr<Task> t = task.self.lock();
  std::int64_t* received = &m_Received;
  spec.onData = [t, received](const std::uint8_t* data, std::size_t n) {
    if (!t->abortReason.empty()) return false;
    const auto size = static_cast<std::int64_t>(n);
    // Checked before writing, so no byte of the chunk that breaks the limit reaches the file. With
    // a limit of 100 and 90 written, a chunk of 10 passes and one of 11 is refused.
    if (t->maxLength >= 0 && t->written + size > t->maxLength) {
      t->abortReason = "the body is longer than " + std::to_string(t->maxLength) + " bytes";
      return false;
    }
    t->out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
    if (!t->out) {
      t->abortReason = "cannot write " + t->Unfinished().string();
      return false;
    }
    t->hash.Update(data, n);
    t->written += size;
    *received += size;
    return true;
  };
  task.op = m_Http->Send(std::move(spec));
}

void DownloadComponent::Finish(Task& task) {
  // The task's own reason comes first; the transport's result is consulted only when there is
  // none.
  std::string error = task.abortReason;
  std::string digest;
  if (error.empty() && task.op) {
    switch (task.op->result()) {
      case engine::EHttpResult::Success: break;
      case engine::EHttpResult::ProtocolError:
        error = "HTTP " + std::to_string(task.op->responseCode());
        break;
      default: error = task.op->error().empty() ? "connection error" : task.op->error(); break;
    }
  }
  task.out.close();
  // Closing flushes what is still buffered, so a full disk may show only now. The stream must be
  // tested after close and before the rename.
  if (error.empty() && !task.out) error = "cannot write " + task.Unfinished().string();
  if (error.empty()) {
    // Computed even when no digest was expected, because the success event carries it.
    digest = task.hash.FinalHex();
    if (!task.sha256.empty() && digest != task.sha256)
      error = "the body's SHA-256 " + digest + " is not the expected " + task.sha256;
  }
  if (error.empty()) {
    std::error_code ec;
    // Replaces a file already at the target path, so an older copy stays in place until the new
    // body has passed every check.
    fs::rename(task.Unfinished(), task.path, ec);
    if (ec) error = "cannot rename " + task.Unfinished().string() + " to " + task.path + ": " + ec.message();
    else task.placed = true;
  }
  if (!error.empty()) {
    std::error_code ignored;
    fs::remove(task.Unfinished(), ignored);
    task.placed = true;  // nothing left to remove
    FireEvent(this, DownloadFailureEventArgs::Create(task.serialId, task.path, task.uri, task.written, error,
                                                     task.userData));
    return;
  }
  FireEvent(this, DownloadSuccessEventArgs::Create(task.serialId, task.path, task.uri, task.written, digest,
                                                   task.userData));
}

// bytes is the running total of all transfers, not the amount of this frame. With samples at 0.0,
// 0.4 and 1.1 and now at 1.5, the bound is 0.5: 0.0 is dropped and 0.4 stays as the baseline.
void DownloadComponent::Record(double now, std::int64_t bytes) {
  m_Samples.emplace_back(now, bytes);
  // Keep the newest sample at least a second old as the baseline.
  while (m_Samples.size() > 1 && m_Samples[1].first <= now - 1.0) m_Samples.pop_front();
}

float DownloadComponent::CurrentSpeed() const {
  if (m_Samples.size() < 2) return 0;
  // Both samples hold running totals, so their difference is what arrived since the baseline.
  // Fewer than two samples give no difference to take.
  return static_cast<float>(m_Samples.back().second - m_Samples.front().second);
}

void DownloadComponent::OnFrameworkUpdate(float, float) {
  const std::int64_t frame = engine::Time::frameCount();
  // Finished ones report; running ones report what they wrote since the last update.
  std::vector<std::shared_ptr<Task>> finished;
  for (auto it = m_Tasks.begin(); it != m_Tasks.end();) {
    Task& t = **it;
    if (!t.started) {
      ++it;
      continue;
    }
    // No op means that Start gave up before sending.
    const bool done = !t.op || t.op->isDone();
    if (done) {
      // Taken out of the queue before Finish runs, so the agents they held are already free when
      // working is counted below and can be given out in this same update.
      finished.push_back(std::move(*it));
      it = m_Tasks.erase(it);
      continue;
    }
    // Silent while no data arrives. Bytes that come in together with the end of a transfer are
    // reported by its final event instead.
    if (t.written != t.reported) {
      t.reported = t.written;
      FireEvent(this, DownloadUpdateEventArgs::Create(t.serialId, t.path, t.uri, t.written, t.userData));
    }
    ++it;
  }
  for (auto& t : finished) Finish(*t);
  finished.clear();
  std::size_t working = WorkingAgentCount();
  for (auto& t : m_Tasks) {
    // At least one agent runs, even when the setting is zero or negative.
    if (working >= static_cast<std::size_t>(std::max(m_AgentCount, 1))) break;
    // A task waits for a later frame than the one it was added in: added in frame 100, it starts
    // in frame 101 at the earliest. The caller thus has the serial id before the start event
    // fires.
    if (t->started || t->addedFrame >= frame) continue;
    Start(*t);
    ++working;
  }
  // Recorded on every update, also with nothing running, so the speed falls back to 0 once the old
  // samples have left the window.
  Record(engine::Time::realtimeSinceStartup(), m_Received);
}

void DownloadComponent::OnShutdown() {
  RemoveAllDownloads();
  // m_Received keeps its total; with the samples gone, the next Record sets a fresh baseline from
  // it.
  m_Samples.clear();
}

void DownloadComponent::RegisterType() {
  engine::ComponentTypes::Register<DownloadComponent>("framework.DownloadComponent")
      .Field("m_AgentCount", &DownloadComponent::m_AgentCount)
      .Field("m_Timeout", &DownloadComponent::m_Timeout);
}

}  // namespace framework
