// The resource component's content updates: version list checks, downloads into the download folder and the
// move into installed content. The rules are in docs/content-updates.md.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/engine/ContentPath.h"
#include "platform/engine/Time.h"
#include "platform/framework/ContentSignature.h"
#include "platform/framework/DownloadComponent.h"
#include "platform/framework/DownloadEventArgs.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Files.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/ResourceUpdateEventArgs.h"
#include "platform/framework/Sha256.h"
#include "platform/framework/Uri.h"
#include "platform/framework/VersionList.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

// A file that still carries this suffix counts as unverified, and MoveFolder leaves it where it
// is.
const std::string kUnfinished(VersionList::kUnfinishedSuffix);

// The size test must come first: with a shorter s the unsigned subtraction would wrap and substr
// would throw.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// "<prefix>/<version>/" with the prefix's trailing slashes dropped.
std::string VersionBase(std::string prefix, int version) {
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // With prefix "base//" and version 7 this gives "base/7/", ready for a relative path to be
  // appended.
  return prefix + "/" + std::to_string(version) + "/";
}

// Escapes the path segment by segment, so that the slashes between segments stay separators in the
// address. "ui/icons/a" is escaped as "ui", "icons" and "a" and joined again with "/".
std::string EscapedPath(std::string_view path) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    out += Uri::EscapeDataString(path.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    out += '/';
    start = end + 1;
  }
  return out;
}

// Takes over the event. With no event component to pass it to, it goes straight back to the pool;
// otherwise it would count as in use for good.
void Fire(const void* sender, GameEventArgs* e) {
  EventComponent* events = FrameworkEntry::GetComponent<EventComponent>();
  if (events == nullptr) {
    ReferencePool::Release(e);
    return;
  }
  events->Fire(sender, e);
}

}  // namespace

// Runs the queued content jobs one at a time, advanced by Step from the component's update.
// Downloads report back through the event handlers, which change the front job's state, and the
// next Step sees the result. What one job finds is kept here for a later one: a list job leaves
// downloadedList, a check reads it and leaves candidates, and an update fetches those.
struct ResourceComponent::Updater {
  enum class Kind { Check, List, Update, Init };

  // One file to fetch. The serial ties download events to it and changes with each attempt. Once
  // done is set no more events are taken for it; done without ok means it was refused or ran out
  // of retries.
  struct Candidate {
    VersionListEntry entry;
    int retry = 0;
    int serial = 0;
    bool done = false;
    bool ok = false;
    std::string uri;
    std::string unfinished;  // DownloadTemp/<path>.download
  };

  // One struct carries the state of all four kinds; a job uses just the part of its own kind, next
  // to the first three fields.
  struct Job {
    Kind kind = Kind::Check;
    std::int64_t askedFrame = 0;
    bool started = false;
    // Check
    bool checkLocal = true;
    CheckResourcesCompleteCallback checkComplete;
    std::optional<VersionList> list;
    std::optional<VersionList> installed;  // for the check against a downloaded list
    // Index of the entry being checked. Together with file and hash it lets a check stop in the
    // middle of a file and go on in the next update.
    std::size_t next = 0;
    std::FILE* file = nullptr;
    Sha256 hash;
    // Entries whose installed file is missing, unreadable or different; Complete turns them into
    // the candidates.
    std::vector<VersionListEntry> found;
    int loggedTenth = 0;
    // List
    int length = 0, hashCode = 0, compressedLength = 0, compressedHashCode = 0;
    UpdateVersionListCallbacks listCallbacks;
    int listSerial = 0, sigSerial = 0;
    // Downloads still under way, out of the list and its signature.
    int listPending = 0;
    std::string listError;
    std::string listUri;
    // Update
    UpdateResourcesCompleteCallback updateComplete;
    std::vector<Candidate> candidates;
    bool fromDownloadedList = false;
    // Init
    InitResourcesCompleteCallback initComplete;

    // A check dropped halfway, as on shutdown, may still have its file open.
    ~Job() {
      if (file != nullptr) std::fclose(file);
    }
  };

  ResourceComponent& owner;
  std::deque<std::unique_ptr<Job>> jobs;  // the front one runs
  // Set by CheckVersionList; while it is negative, StepList refuses to fetch a list.
  int latestVersion = -1;
  std::optional<VersionList> downloadedList;  // verified, still under its unfinished name
  // The last check's outcome.
  std::vector<VersionListEntry> candidates;
  bool candidatesFromDownloadedList = false;
  // Version of the list the candidates came from; it picks the server folder they are fetched
  // from.
  int candidatesVersion = 0;
  std::set<std::string> intact;  // paths the local check found matching the installed list
  bool subscribed = false;

  explicit Updater(ResourceComponent& o) : owner(o) {}
  // The handlers are bound to this object, so they must be gone before it is.
  ~Updater() { Unsubscribe(); }

  // Worked out on each call, because SetPaths may change the root during the updater's life.
  fs::path Data() const { return fs::path(owner.ReadWritePath()); }
  fs::path Temp() const { return Data() / owner.m_DownloadTempFolder; }

  // Called before each use of the downloads. Without an event component the flag stays false, so a
  // later call tries again.
  void Subscribe() {
    if (subscribed) return;
    EventComponent* events = FrameworkEntry::GetComponent<EventComponent>();
    if (events == nullptr) return;
    events->Subscribe(DownloadSuccessEventArgs::EventId, EventHandler::Of(this, &Updater::OnDownloadSuccess));
    events->Subscribe(DownloadFailureEventArgs::EventId, EventHandler::Of(this, &Updater::OnDownloadFailure));
    events->Subscribe(DownloadUpdateEventArgs::EventId, EventHandler::Of(this, &Updater::OnDownloadUpdate));
    subscribed = true;
  }
  void Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    EventComponent* events = FrameworkEntry::GetComponent<EventComponent>();
    if (events == nullptr) return;
    events->Unsubscribe(DownloadSuccessEventArgs::EventId, EventHandler::Of(this, &Updater::OnDownloadSuccess));
    events->Unsubscribe(DownloadFailureEventArgs::EventId, EventHandler::Of(this, &Updater::OnDownloadFailure));
    events->Unsubscribe(DownloadUpdateEventArgs::EventId, EventHandler::Of(this, &Updater::OnDownloadUpdate));
  }

  // The frame stamp keeps a job from starting in the update that asked for it, so a callback does
  // not run inside the asking call.
  void Ask(std::unique_ptr<Job> job) {
    job->askedFrame = engine::Time::frameCount();
    jobs.push_back(std::move(job));
  }

  // Advances the front job and completes at most one job per call.
  void Step() {
    while (!jobs.empty()) {
      Job& job = *jobs.front();
      // A job asked in frame 100 first runs in frame 101.
      if (job.askedFrame >= engine::Time::frameCount()) return;
      bool finished = false;
      switch (job.kind) {
        case Kind::Check: finished = StepCheck(job); break;
        case Kind::List: finished = StepList(job); break;
        case Kind::Update: finished = StepUpdate(job); break;
        case Kind::Init:
          finished = true;
          break;
      }
      if (!finished) return;
      // The job leaves the queue before its callback runs. The callback can then ask for further
      // jobs, and UpdatePending no longer counts this one, so a finished update's callback may
      // move the downloads at once.
      std::unique_ptr<Job> done = std::move(jobs.front());
      jobs.pop_front();
      Complete(*done);
      // The next job starts in a later update.
      if (!jobs.empty() && jobs.front()->askedFrame < engine::Time::frameCount())
        jobs.front()->askedFrame = engine::Time::frameCount();
      return;
    }
  }

  // Logs a standard exception from a user callback, so that Step can go on to the next job.
  template <class F>
  static void Call(const char* what, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error("ResourceComponent.{0} threw: {1}", what, e.what());
    }
  }

  // Stores the job's outcome for later jobs, tidies the download folder and then calls the user
  // back. State is written before the callback, so a callback already sees the new candidates or
  // list.
  void Complete(Job& job) {
    switch (job.kind) {
      case Kind::Check: {
        // Two found entries of 100 and 50 bytes are reported as 0 moved, 0 removed, 2 to update,
        // with 150 for both lengths, since files are transferred uncompressed.
        std::int64_t total = 0;
        for (const VersionListEntry& e : job.found) total += e.size;
        candidates = job.found;
        candidatesFromDownloadedList = !job.checkLocal;
        // Without a list nothing was found either, so the 0 is not used to fetch any file.
        candidatesVersion = job.list ? job.list->internalResourceVersion : 0;
        if (job.checkComplete)
          Call("CheckResources", [&] {
            job.checkComplete(0, 0, static_cast<int>(job.found.size()), total, total);
          });
        break;
      }
      case Kind::List:
        if (job.listError.empty()) {
          if (job.listCallbacks.success)
            Call("UpdateVersionList", [&] {
              job.listCallbacks.success((Temp() / (std::string(VersionList::kFileName) + kUnfinished)).string(),
                                        job.listUri);
            });
        } else {
          // Neither half of a failed pair is kept, whichever of the two was at fault.
          std::error_code ignored;
          fs::remove(Temp() / (std::string(VersionList::kFileName) + kUnfinished), ignored);
          fs::remove(Temp() / (std::string(VersionList::kSignatureFileName) + kUnfinished), ignored);
          if (job.listCallbacks.failure)
            Call("UpdateVersionList", [&] { job.listCallbacks.failure(job.listUri, job.listError); });
          else
            Log::Error("Update version list from '{0}' failure: {1}", job.listUri, job.listError);
        }
        break;
      case Kind::Update: {
        // True for an empty set as well. An update after a check that found nothing to fetch
        // therefore succeeds, and still gives the downloaded list its final name.
        const bool all = std::all_of(job.candidates.begin(), job.candidates.end(),
                                     [](const Candidate& c) { return c.ok; });
        std::error_code ignored;
        if (all && job.fromDownloadedList) {
          // Every file is verified, so the list takes its final name too (rule: only verified files do).
          for (std::string_view name : {VersionList::kFileName, VersionList::kSignatureFileName}) {
            const fs::path from = Temp() / (std::string(name) + kUnfinished);
            fs::rename(from, Temp() / std::string(name), ignored);
          }
          // The list is now ready to be installed and no longer under its unfinished name; another
          // check against a downloaded list needs a new UpdateVersionList first.
          downloadedList.reset();
        }
        // Only the leftovers of files that did not arrive are removed. Those that arrived keep
        // their final names, while the downloaded list keeps its unfinished one and so is not
        // installed by a move.
        if (!all)
          for (const Candidate& c : job.candidates)
            if (!c.ok) fs::remove(c.unfinished, ignored);
        if (job.updateComplete) Call("UpdateResources", [&] { job.updateComplete(all); });
        break;
      }
      case Kind::Init:
        if (job.initComplete) Call("InitResources", [&] { job.initComplete(); });
        break;
    }
  }

  // Check: the list, then every entry, hashing at most the frame's budget.
  bool StepCheck(Job& job) {
    // The first call chooses the list to check. If there is none, or it cannot be read, the job
    // ends with nothing found, and the callback reports 0 files.
    if (!job.started) {
      job.started = true;
      if (job.checkLocal) {
        const fs::path path = owner.InstalledVersionListPath();
        std::error_code ec;
        if (!fs::exists(path, ec)) {
          Log::Warning("There is no installed version list at '{0}'; nothing is checked.", path.string());
          return true;
        }
        std::optional<std::string> text = Files::ReadAllBytes(path);
        std::string error;
        if (text) job.list = VersionList::Parse(*text, &error);
        if (!job.list) {
          Log::Warning("The installed version list '{0}' cannot be read ({1}); nothing is checked.", path.string(),
                       error);
          return true;
        }
        // Results of an earlier local check no longer count; the set is filled again as files
        // match.
        intact.clear();
      } else {
        if (!downloadedList) {
          Log::Error("There is no downloaded version list to check against.");
          return true;
        }
        // The job works on its own copy, so the check does not depend on downloadedList staying
        // set over several updates.
        job.list = downloadedList;
        if (Files::Exists(owner.InstalledVersionListPath()))
          if (std::optional<std::string> text = Files::ReadAllBytes(owner.InstalledVersionListPath()))
            job.installed = VersionList::Parse(*text);
      }
    }
    const std::optional<VersionList>& installed = job.installed;
    const std::size_t count = job.list->files.size();
    // Renewed on each call, so it limits the bytes hashed per update, not per file.
    std::int64_t budget = owner.m_CheckBytesPerFrame;
    while (job.next < count) {
      const VersionListEntry& e = job.list->files[job.next];
      if (job.file == nullptr) {
        if (!job.checkLocal && installed) {
          const VersionListEntry* before = installed->Find(e.path);
          // Hashing is skipped when the installed list has the identical entry and a local check
          // already found that file matching. Without an earlier local check the set is empty and
          // each file is hashed.
          if (before != nullptr && *before == e && intact.count(e.path) != 0) {
            ++job.next;
            continue;
          }
        }
        // A path that does not resolve inside the data folder is passed over and not added to
        // found, so it does not become a candidate.
        std::optional<fs::path> file = engine::ContentPath::Resolve(Data(), e.path);
        if (!file) {
          Log::Error("Installed content path '{0}' is refused; it is not checked.", e.path);
          ++job.next;
          continue;
        }
        std::error_code ec;
        const bool regular = fs::is_regular_file(*file, ec);
        const auto size = regular ? fs::file_size(*file, ec) : 0;
        // Comparing sizes costs no reading, so a missing file or one of the wrong length is
        // settled before any hashing.
        if (!regular || ec || static_cast<std::int64_t>(size) != e.size) {
          job.found.push_back(e);
          ++job.next;
          LogProgress(job);
          continue;
        }
        job.file = std::fopen(file->c_str(), "rb");
        if (job.file == nullptr) {
          job.found.push_back(e);
          ++job.next;
          continue;
        }
        // Starts afresh for each file; the state is then carried across updates until that file
        // ends.
        job.hash = Sha256();
      }
      // File, hash and index stay in the job for the next update. With a budget of 16 MiB, a 40
      // MiB file takes three updates: 16, 16 and 8 MiB.
      if (budget <= 0) return false;
      char buffer[64 * 1024];
      // Never more than the remaining budget, so the budget ends at exactly 0 and does not go
      // negative.
      const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(budget, sizeof buffer));
      const std::size_t n = std::fread(buffer, 1, want, job.file);
      budget -= static_cast<std::int64_t>(n);
      job.hash.Update(buffer, n);
      // A full read may have more behind it. A file whose size is a multiple of the buffer ends
      // with one more read of 0 bytes, which falls through to the comparison below.
      if (n == want && n > 0) continue;
      const bool failed = std::ferror(job.file) != 0;
      if (n == 0 || n < want) {
        std::fclose(job.file);
        job.file = nullptr;
        // A read error counts as a mismatch, so the file is fetched again. Only a local check
        // fills intact.
        if (failed || job.hash.FinalHex() != e.sha256) job.found.push_back(e);
        else if (job.checkLocal) intact.insert(e.path);
        ++job.next;
        LogProgress(job);
      }
    }
    return true;
  }

  // Logs a local check once for each tenth of the files that is newly reached. With 250 files, 24
  // done gives tenth 0 and 25 gives 1; with 3 files the tenths are 3, 6 and 10, so three lines
  // appear.
  void LogProgress(Job& job) {
    if (!job.checkLocal || !job.list) return;
    const std::size_t count = job.list->files.size();
    if (count == 0) return;
    const int tenth = static_cast<int>(job.next * 10 / count);
    if (tenth > job.loggedTenth) {
      job.loggedTenth = tenth;
      Log::Info("Checking content {0}/{1} files", job.next, count);
    }
  }

  // A missing event component shows only in error, while the returned pointer may still be valid,
  // so a caller that needs the download's events has to look at both.
  DownloadComponent* Downloads(std::string& error) {
    DownloadComponent* d = FrameworkEntry::GetComponent<DownloadComponent>();
    if (d == nullptr) error = "there is no download component";
    Subscribe();
    if (!subscribed) error = "there is no event component";
    return d;
  }

  // Works in three stages: the first call tests the settings and starts two downloads, the
  // following calls wait for both, and the last one verifies what arrived. Returning true with
  // listError set means failure; Complete then cleans up and reports it.
  bool StepList(Job& job) {
    if (!job.started) {
      job.started = true;
      // Set before the tests, because Complete hands this address to the failure callback or log
      // whatever went wrong.
      job.listUri = VersionBase(owner.m_UpdatePrefixUri, latestVersion) + std::string(VersionList::kFileName);
      if (owner.m_ContentKey.empty()) {
        job.listError = "no content key is set, so no version list is trusted";
        return true;
      }
      if (owner.m_UpdatePrefixUri.empty()) {
        job.listError = "no update prefix address is set";
        return true;
      }
      if (latestVersion < 0) {
        job.listError = "the latest version is not known (CheckVersionList was not asked)";
        return true;
      }
      if (job.length <= 0) {
        job.listError = "the version file gives no list length";
        return true;
      }
      DownloadComponent* downloads = Downloads(job.listError);
      if (downloads == nullptr || !job.listError.empty()) return true;
      // From here the previous download is void. Both files go under both names, so a move cannot
      // install an older list that was left behind.
      downloadedList.reset();
      std::error_code ignored;
      for (std::string_view name : {VersionList::kFileName, VersionList::kSignatureFileName}) {
        fs::remove(Temp() / std::string(name), ignored);
        fs::remove(Temp() / (std::string(name) + kUnfinished), ignored);
      }
      // The tag lets the handlers skip downloads started by others; the serials then tell the list
      // from its signature.
      const UserData tag = UserData::Of(this);
      job.listSerial = downloads->AddDownload((Temp() / (std::string(VersionList::kFileName) + kUnfinished)).string(),
                                              job.listUri, tag, job.length);
      job.sigSerial =
          downloads->AddDownload((Temp() / (std::string(VersionList::kSignatureFileName) + kUnfinished)).string(),
                                 job.listUri + ".sig", tag, 4096);
      job.listPending = 2;
      return false;
    }
    // Waits for the second download even when the first has failed, so that Complete does not
    // remove files while one is still running.
    if (job.listPending > 0) return false;
    if (!job.listError.empty()) return true;
    // Both arrived: the version file's pairs, the signature, then the list's own rules.
    const std::optional<std::string> text =
        Files::ReadAllBytes(Temp() / (std::string(VersionList::kFileName) + kUnfinished));
    const std::optional<std::string> sig =
        Files::ReadAllBytes(Temp() / (std::string(VersionList::kSignatureFileName) + kUnfinished));
    if (!text || !sig) {
      job.listError = "the downloaded list cannot be read";
      return true;
    }
    // Lists are fetched in plain form only, so the version file has to give the same pair twice.
    if (job.compressedLength != job.length || job.compressedHashCode != job.hashCode) {
      job.listError = "the version file's compressed length and hash differ from the plain ones";
      return true;
    }
    // Length and hash code are tested before the signature and give the more telling message when
    // the server holds a different file than the version file describes.
    if (static_cast<std::int64_t>(text->size()) != job.length) {
      job.listError = "the list is " + std::to_string(text->size()) + " bytes, the version file says " +
                      std::to_string(job.length);
      return true;
    }
    if (VersionList::HashCode(*text) != job.hashCode) {
      job.listError = "the list's hash code " + std::to_string(VersionList::HashCode(*text)) +
                      " is not the version file's " + std::to_string(job.hashCode);
      return true;
    }
    std::string why;
    // The signature covers the bytes as received and is tested before parsing, so that only text
    // signed with the content key reaches the parser.
    if (!ContentSignature::Verify(*text, *sig, owner.m_ContentKey, &why)) {
      job.listError = why;
      return true;
    }
    std::optional<VersionList> list = VersionList::Parse(*text, &why);
    if (!list) {
      job.listError = "the list is refused: " + why;
      return true;
    }
    // A valid signature does not show that the list is current: a signed list of version 11 is
    // refused when 12 is the latest.
    if (list->internalResourceVersion != latestVersion) {
      job.listError = "the list's version " + std::to_string(list->internalResourceVersion) +
                      " is not the latest " + std::to_string(latestVersion);
      return true;
    }
    // Reached only when all tests have passed, so a set downloadedList is a verified one.
    downloadedList = std::move(list);
    return true;
  }

  // Used for the first attempt and for retries. Each attempt gets a new serial, so a late event
  // from an earlier attempt matches no candidate. The listed size and SHA-256 go along with the
  // download.
  void Start(Job& job, Candidate& c, DownloadComponent& downloads) {
    c.done = false;
    c.serial = downloads.AddDownload(c.unfinished, c.uri, UserData::Of(this), c.entry.size, c.entry.sha256);
    Fire(&owner, ResourceUpdateStartEventArgs::Create(c.entry.path, c.unfinished, c.uri, 0, c.entry.size, c.retry));
    (void)job;
  }

  // The first call builds the candidates and starts all their downloads; later calls only look
  // whether the handlers have marked each one done. An empty candidate set finishes in the first
  // call.
  bool StepUpdate(Job& job) {
    if (!job.started) {
      job.started = true;
      if (owner.m_UpdatePrefixUri.empty()) {
        Log::Error("Resources cannot be updated: no update prefix address is set.");
        job.candidates.push_back(Candidate{});  // counts as not arrived
        return true;
      }
      std::string error;
      DownloadComponent* downloads = Downloads(error);
      if (downloads == nullptr || !error.empty()) {
        Log::Error("Resources cannot be updated: {0}.", error);
        job.candidates.push_back(Candidate{});
        return true;
      }
      // Copied into the job, because a check that completes later replaces the updater's own
      // values.
      job.fromDownloadedList = candidatesFromDownloadedList;
      // Uses the version of the checked list, not the latest one: repairing an installation of
      // version 12 fetches from the folder of 12 even when 13 is out.
      const std::string base = VersionBase(owner.m_UpdatePrefixUri, candidatesVersion);
      for (const VersionListEntry& e : candidates) {
        Candidate c;
        c.entry = e;
        c.uri = base + EscapedPath(e.path);
        std::optional<fs::path> target = engine::ContentPath::Resolve(Temp(), e.path);
        if (!target) {
          // Done without ok, so no download starts for it and the whole update reports false.
          c.done = true;
          Log::Error("Update resource '{0}' is refused: its path is not inside the download folder.", e.path);
          job.candidates.push_back(std::move(c));
          continue;
        }
        c.unfinished = target->string() + kUnfinished;
        job.candidates.push_back(std::move(c));
      }
      // Started only when the vector is complete: Start and the handlers work on references to its
      // elements, which a later push_back could invalidate.
      for (Candidate& c : job.candidates)
        if (!c.done) Start(job, c, *downloads);
    }
    return std::all_of(job.candidates.begin(), job.candidates.end(), [](const Candidate& c) { return c.done; });
  }

  // The front job if it has started and is of the given kind, else nullptr. Handlers use it to
  // ignore events that come when no such job is running.
  Job* Running(Kind kind) {
    if (jobs.empty() || !jobs.front()->started || jobs.front()->kind != kind) return nullptr;
    return jobs.front().get();
  }

  // Only passes progress on as a resource event; the candidate's state does not change.
  void OnDownloadUpdate(const void*, GameEventArgs& e) {
    auto& d = static_cast<DownloadUpdateEventArgs&>(e);
    if (d.GetUserData() != UserData::Of(this)) return;
    if (Job* job = Running(Kind::Update))
      for (Candidate& c : job->candidates)
        if (c.serial == d.SerialId() && !c.done)
          Fire(&owner, ResourceUpdateChangedEventArgs::Create(c.entry.path, c.unfinished, c.uri, d.CurrentLength(),
                                                               c.entry.size));
  }

  // For a list job this just counts the arrival, and StepList does the verifying. For an update it
  // renames the file and marks the candidate done, which StepUpdate then sees.
  void OnDownloadSuccess(const void*, GameEventArgs& e) {
    auto& d = static_cast<DownloadSuccessEventArgs&>(e);
    if (d.GetUserData() != UserData::Of(this)) return;
    if (Job* job = Running(Kind::List)) {
      if (d.SerialId() == job->listSerial || d.SerialId() == job->sigSerial) --job->listPending;
      return;
    }
    Job* job = Running(Kind::Update);
    if (job == nullptr) return;
    for (Candidate& c : job->candidates) {
      if (c.serial != d.SerialId() || c.done) continue;
      // Verified (length and SHA-256), so it takes its final name.
      const std::string final = c.unfinished.substr(0, c.unfinished.size() - kUnfinished.size());
      std::error_code ec;
      fs::rename(c.unfinished, final, ec);
      if (ec) {
        // A failed rename is treated like a failed download and uses up a retry.
        Failed(*job, c, "cannot rename to " + final + ": " + ec.message());
        return;
      }
      c.done = c.ok = true;
      Fire(&owner, ResourceUpdateSuccessEventArgs::Create(c.entry.path, final, c.uri, c.entry.size, c.entry.size));
      return;
    }
  }

  void OnDownloadFailure(const void*, GameEventArgs& e) {
    auto& d = static_cast<DownloadFailureEventArgs&>(e);
    if (d.GetUserData() != UserData::Of(this)) return;
    if (Job* job = Running(Kind::List)) {
      if (d.SerialId() == job->listSerial || d.SerialId() == job->sigSerial) {
        --job->listPending;
        // The first error is kept; a second failure only lowers the count.
        if (job->listError.empty())
          job->listError = (d.SerialId() == job->sigSerial ? "the signature cannot be downloaded: "
                                                           : "the list cannot be downloaded: ") +
                           d.ErrorMessage();
      }
      return;
    }
    Job* job = Running(Kind::Update);
    if (job == nullptr) return;
    for (Candidate& c : job->candidates)
      if (c.serial == d.SerialId() && !c.done) {
        Failed(*job, c, d.ErrorMessage());
        return;
      }
  }

  // Reports the failed attempt, then starts another or gives up. With a retry count of 3, attempts
  // run with retry 0, 1, 2 and 3, so a file is tried four times; with 0 it is tried once.
  void Failed(Job& job, Candidate& c, const std::string& error) {
    const int total = owner.m_UpdateRetryCount;
    Fire(&owner, ResourceUpdateFailureEventArgs::Create(c.entry.path, c.uri, c.retry, total, error));
    if (c.retry >= total) {
      // The candidate stays without ok, which makes the update as a whole report false.
      c.done = true;
      return;
    }
    ++c.retry;
    std::string ignored;
    if (DownloadComponent* downloads = Downloads(ignored)) Start(job, c, *downloads);
    else c.done = true;
  }

  // Moves finished downloads over the installed files. No download folder means nothing to move
  // and counts as success. A failure does not stop the other files, and what could not be moved
  // stays for the next call.
  bool Move() {
    const fs::path source = Temp();
    const fs::path dest = Data();
    std::error_code ec;
    if (!fs::exists(source, ec)) return true;
    bool ok = true;
    // The third argument stays the top folder through the recursion, so that each file's path is
    // taken relative to it.
    MoveFolder(source, dest, source, ok);
    if (!ok) Log::Error("The downloaded content could not all be moved into place; the move is asked again.");
    return ok;
  }

  // Files of the folder first, then its sub-folders, each in name order; an emptied folder is removed.
  void MoveFolder(const fs::path& folder, const fs::path& dest, const fs::path& root, bool& ok) {
    // Entries are collected before anything is moved, so the folder does not change while it is
    // being iterated.
    std::vector<fs::path> files, folders;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
      // Tested first, because is_directory and is_regular_file follow links; a linked folder would
      // otherwise be walked, and files from outside the download folder moved.
      if (e.is_symlink(ec)) {
        Log::Error("'{0}' in the download folder is a symbolic link; it is not moved.", e.path().string());
        ok = false;
      } else if (e.is_directory(ec)) {
        folders.push_back(e.path());
      } else if (e.is_regular_file(ec)) {
        files.push_back(e.path());
      }
    }
    // The iterator gives no fixed order; sorting makes the moves and their log lines repeatable.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& file : files) {
      const std::string name = file.filename().string();
      if (EndsWith(name, kUnfinished)) continue;  // not verified: never installed
      // "DownloadTemp/ui/a.txt" gives "ui/a.txt", which is then resolved under the data folder.
      const std::string relative = file.lexically_relative(root).generic_string();
      std::optional<fs::path> target = engine::ContentPath::Resolve(dest, relative);
      if (!target) {
        ok = false;
        continue;
      }
      std::error_code mc;
      fs::create_directories(target->parent_path(), mc);
      // Skipped when the folder could not be made, so mc keeps the first error for the log. An
      // existing installed file is replaced.
      if (!mc) fs::rename(file, *target, mc);
      if (mc) {
        Log::Error("Can not move '{0}' to '{1}': {2}", file.string(), target->string(), mc.message());
        ok = false;
      }
    }
    for (const fs::path& sub : folders) MoveFolder(sub, dest, root, ok);
    std::error_code rc;
    // Applies to the download folder itself as well. A folder that still holds an unfinished or
    // unmoved file is not empty and stays.
    if (fs::is_empty(folder, rc)) fs::remove(folder, rc);
  }
};

ResourceComponent::ResourceComponent() = default;
// A copy takes over the three update settings only. Store, paths, queued loads, held assets and
// updater start out empty, and Awake or the first load sets the paths.
ResourceComponent::ResourceComponent(const ResourceComponent& other)
    : FrameworkComponent(other),
      m_UpdatePrefixUri(other.m_UpdatePrefixUri),
      m_ContentKey(other.m_ContentKey),
      m_UpdateRetryCount(other.m_UpdateRetryCount) {}
ResourceComponent::~ResourceComponent() = default;


std::string ResourceComponent::InstalledVersionListPath() const {
  return (std::filesystem::path(m_ReadWritePath) / std::string(VersionList::kFileName)).string();
}

// Answers within the call, unlike the queued jobs. It also records the latest version, whatever
// the answer, and UpdateVersionList needs that, so this has to be called first.
CheckVersionListResult ResourceComponent::CheckVersionList(int latestInternalResourceVersion) {
  if (!m_Updater) m_Updater = std::make_unique<Updater>(*this);
  m_Updater->latestVersion = latestInternalResourceVersion;
  const std::optional<std::string> text =
      Files::Exists(InstalledVersionListPath()) ? Files::ReadAllBytes(InstalledVersionListPath()) : std::nullopt;
  if (!text) return CheckVersionListResult::NeedUpdate;
  std::string error;
  const std::optional<VersionList> list = VersionList::Parse(*text, &error);
  if (!list) {
    Log::Warning("The installed version list cannot be read ({0}).", error);
    return CheckVersionListResult::NeedUpdate;
  }
  // Installed 12 against latest 13 needs an update, and 13 against 13 does not. Installed 14
  // against 13 logs a warning and counts as updated, so content is not taken back to a lower
  // version.
  if (list->internalResourceVersion < latestInternalResourceVersion) return CheckVersionListResult::NeedUpdate;
  if (list->internalResourceVersion > latestInternalResourceVersion)
    Log::Warning("The server's resource version {0} is lower than the installed {1}; it is not applied.",
                 latestInternalResourceVersion, list->internalResourceVersion);
  return CheckVersionListResult::Updated;
}

// Only queues the job. The values are tested when it runs, so a wrong length or a missing key is
// reported through the failure callback in a later update.
void ResourceComponent::UpdateVersionList(int versionListLength, int versionListHashCode,
                                          int versionListCompressedLength, int versionListCompressedHashCode,
                                          UpdateVersionListCallbacks callbacks) {
  if (!m_Updater) m_Updater = std::make_unique<Updater>(*this);
  auto job = std::make_unique<Updater::Job>();
  job->kind = Updater::Kind::List;
  job->length = versionListLength;
  job->hashCode = versionListHashCode;
  job->compressedLength = versionListCompressedLength;
  job->compressedHashCode = versionListCompressedHashCode;
  job->listCallbacks = std::move(callbacks);
  m_Updater->Ask(std::move(job));
}

// The result replaces the candidates of the previous check, and the next update job fetches them.
void ResourceComponent::CheckResources(bool checkLocal, CheckResourcesCompleteCallback complete) {
  if (!m_Updater) m_Updater = std::make_unique<Updater>(*this);
  auto job = std::make_unique<Updater::Job>();
  job->kind = Updater::Kind::Check;
  job->checkLocal = checkLocal;
  job->checkComplete = std::move(complete);
  m_Updater->Ask(std::move(job));
}

void ResourceComponent::UpdateResources(UpdateResourcesCompleteCallback complete) {
  if (!m_Updater) m_Updater = std::make_unique<Updater>(*this);
  // Here the callback runs within the call and no job is queued. StepUpdate tests the prefix
  // again, since it may have been changed by the time the job runs.
  if (m_UpdatePrefixUri.empty()) {
    Log::Error("Resources cannot be updated: no update prefix address is set.");
    if (complete) Updater::Call("UpdateResources", [&] { complete(false); });
    return;
  }
  auto job = std::make_unique<Updater::Job>();
  job->kind = Updater::Kind::Update;
  job->updateComplete = std::move(complete);
  m_Updater->Ask(std::move(job));
}

// The job does no work of its own. As jobs run in order, its callback tells that those asked
// before it have completed.
void ResourceComponent::InitResources(InitResourcesCompleteCallback complete) {
  if (!m_Updater) m_Updater = std::make_unique<Updater>(*this);
  auto job = std::make_unique<Updater::Job>();
  job->kind = Updater::Kind::Init;
  job->initComplete = std::move(complete);
  m_Updater->Ask(std::move(job));
}

// Counts queued and running update jobs alike.
bool ResourceComponent::UpdatePending() const {
  if (!m_Updater) return false;
  return std::any_of(m_Updater->jobs.begin(), m_Updater->jobs.end(),
                     [](const auto& j) { return j->kind == Updater::Kind::Update; });
}

// Refused while an update is pending, since its handlers still rename files in the same folder.
// Afterwards the store is made anew even if some files could not be moved, because others may have
// been.
bool ResourceComponent::DownloadTempFileMoveToReadWrite() {
  if (UpdatePending()) {
    Log::Warning("Downloaded content is not moved while an update is pending.");
    return false;
  }
  if (!m_Updater) m_Updater = std::make_unique<Updater>(*this);
  const bool ok = m_Updater->Move();
  // Loads after the move read the new files; assets that are held stay as they are.
  SetPaths(m_ReadOnlyPath, m_ReadWritePath);
  return ok;
}

void ResourceComponent::StepUpdater() {
  if (m_Updater) m_Updater->Step();
}

// Jobs still queued are dropped without their callbacks; destroying the updater also unsubscribes
// its handlers and closes a file left open by a check.
void ResourceComponent::StopUpdater() { m_Updater.reset(); }

}  // namespace framework
