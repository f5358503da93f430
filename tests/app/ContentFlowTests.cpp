// Content updates end to end: each start is a run of the real host on one data folder, against releases that
// the release tool built and a server on 127.0.0.1 that a test can make corrupt, cut, lengthen, refuse or drop
// any file. The package's bundle prints its version.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentRelease.h"
#include "platform/framework/ByteLengthText.h"
#include "platform/framework/ContentSignature.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// These paths are relative to the package root, and the same strings name the files in a release,
// in a request and in the installed data folder.
constexpr const char* kBundle = "Assets/_Project_Assets/TsScripts/bundle.js";
constexpr const char* kAdded = "Assets/_Project_Assets/New/added.txt";
constexpr const char* kReadme = "Assets/_Project_Assets/README.md";

// Prints its version, and keeps it in the framework's settings as the scripts do.
std::string Bundle(const std::string& version) {
  // The printed text is read back from the settings rather than taken from the literal, so a store
  // that lost the value would show in the output. Ran depends on this exact "bundle: " prefix.
  return "const S = host.HuntGame.GameEntry.Setting;\nS.SetString('bundle', '" + version + "');\nS.Save();\n"
         "console.log('bundle: ' + S.GetString('bundle'));\n";
}

// One line of the host's log on standard error: "[frame] Level source: text".
struct Line {
  // The first word after the frame number, such as "Info" or "Error"; the source that follows it
  // is not kept.
  std::string level;
  std::string text;
};

// One Ed25519 pair in the forms the tests need: the private key in memory for Sign, the public key
// as base64 for the package, and a PEM file for the release tool.
struct Key {
  // Shared ownership lets a Key be copied while the OpenSSL object is freed once, with the last
  // copy.
  std::shared_ptr<EVP_PKEY> key;
  std::string publicBase64;
  fs::path pem;

  static Key Make(const fs::path& pem) {
    Key k;
    k.key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
    // A raw Ed25519 public key is 32 bytes, and a signature, as in Sign below, is 64.
    unsigned char raw[32];
    std::size_t len = sizeof raw;
    EVP_PKEY_get_raw_public_key(k.key.get(), raw, &len);
    k.publicBase64 = framework::ContentSignature::EncodeBase64(std::string(reinterpret_cast<char*>(raw), len));
    k.pem = pem;
    FILE* f = std::fopen(pem.c_str(), "wb");
    // No cipher or passphrase is given, so the PEM is written unencrypted and can be read back
    // without a prompt.
    PEM_write_PrivateKey(f, k.key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    return k;
  }
  std::string Sign(const std::string& message) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named, and OpenSSL signs with it only in the
    // one-shot call below, not by updates.
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get());
    unsigned char sig[64];
    std::size_t len = sizeof sig;
    EVP_DigestSign(ctx.get(), sig, &len, reinterpret_cast<const unsigned char*>(message.data()), message.size());
    return framework::ContentSignature::EncodeBase64(std::string(reinterpret_cast<char*>(sig), len));
  }
};

// What the server does with one path.
enum class Serve { Normal, CorruptOnce, Corrupt, Cut, Long, NotFound, Abort };

// SetUp makes a package holding version 1 and a server offering the same version. A test then
// alternates arranging steps, such as Publish, SetMode or damage to the data folder, with Start,
// and checks what that start left in out, lines, fetched and the data folder. The data folder
// lasts through the whole test, so each start sees what the one before it installed.
class ContentFlow : public ::testing::Test {
 public:  // the table rows arrange through it
  testsupport::TempDir dir;
  testsupport::LocalHttpServer server;
  // Must stay below dir: members are built in order of declaration, and making the key writes its
  // PEM file into that folder.
  Key key = Key::Make(dir.path() / "content-key.pem");
  // The last start's standard output and standard error, read again at each poll, so a done
  // condition sees them grow.
  std::string out, err;
  std::vector<Line> lines;  // the last start's log

  // Taken by the setters and by the request handlers, which can be busy while a test thread
  // changes the modes. It is not recursive, so a method holding it must not call another that
  // locks.
  mutable std::mutex mutex;
  std::map<std::string, Serve> modes;  // by request path
  bool down = false;                   // every request is cut off
  int published = 1;
  std::string versionFileOverride;     // served instead of the published version's file when set
  std::map<int, std::string> lists;    // list text by version

  void SetUp() override {
    fs::copy(HUNT_DEMO_PACKAGE, Package(), fs::copy_options::recursive);
    // Written before the release and the base archive are built, since both are made from the
    // package's Assets. The later edits touch only Launch files, which are outside that folder.
    Write(Package() / kBundle, Bundle("v1"));
    // Source(1) writes the same bundle again, so release 1 and the base archive have the same
    // content and a fresh install finds nothing to update.
    Release(1, Source(1));
    BaseZip(Package(), "jichu.zip");

    server.Get("/Android/version.json", [this](const httplib::Request& req, httplib::Response& res) {
      Answer(req.path, VersionFile(), res);
    });
    // The groups are the version and the path inside that release, so "/c/2/version-list.json" is
    // read from server/2/version-list.json.
    server.Get(R"(/c/(\d+)/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      const fs::path file = dir.path() / "server" / req.matches[1].str() / req.matches[2].str();
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        // A file that is not on disk answers 404 before any mode applies, so deleting a release
        // file is enough to make it missing.
        res.status = 404;
        return;
      }
      std::stringstream bytes;
      bytes << in.rdbuf();
      Answer(req.path, bytes.str(), res);
    });
    server.Start();

    SetContentKey(key.publicBase64);
    std::string build = Read(Package() / "Launch/BuildInfo.json");
    const std::string empty = R"("CheckVersionUrl": "")";
    // The server answers /Android/version.json, so the host has to put the platform in place of
    // {0} and nothing in place of {1} for its request to be served.
    build.replace(build.find(empty), empty.size(),
                  R"("CheckVersionUrl": ")" + server.Url("/{0}/version{1}.json") + "\"");
    Write(Package() / "Launch/BuildInfo.json", build);
  }

  fs::path Package() const { return dir.path() / "package"; }
  fs::path Data() const { return dir.path() / "data"; }
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The package's Assets folder as release `version`'s source: version 2 changes the bundle and adds a file.
  fs::path Source(int version) {
    const fs::path source = dir.path() / ("source" + std::to_string(version));
    // Starts from an empty folder, so a repeated call cannot carry over files from the last one.
    fs::remove_all(source);
    fs::create_directories(source);
    fs::copy(Package() / "Assets", source / "Assets", fs::copy_options::recursive);
    // Replaces whatever bundle the package holds at the moment, so a test may change the package's
    // bundle without changing what a release contains.
    Write(source / kBundle, Bundle("v" + std::to_string(version)));
    // The 3000 bytes count in the download total that the background update test expects.
    if (version >= 2) Write(source / kAdded, std::string(3000, 'n'));
    return source;
  }
  // Shared by the release build and the version file, so that both describe the same version,
  // prefix and game version.
  contentrelease::Options ReleaseOptions(int version) {
    contentrelease::Options o;
    o.under = "Assets";
    o.version = version;
    o.prefix = server.Url("/c");
    o.gameVersion = "0.1.0";
    o.internalGameVersion = 1;
    return o;
  }
  void Release(int version, const fs::path& source) {
    contentrelease::Options o = ReleaseOptions(version);
    o.source = source / "Assets";
    o.out = dir.path() / "server";
    o.signKey = key.pem;
    const contentrelease::Result r = contentrelease::ContentRelease::Build(o);
    // A failed ASSERT leaves only this method; the caller carries on, with the failure recorded.
    ASSERT_TRUE(r.ok) << r.error;
    std::lock_guard lock(mutex);
    // Kept as text because the version file is computed from it and tests compare it with the
    // installed list.
    lists[version] = r.listText;
  }
  void Publish(int version) {
    // Release takes the mutex itself, so it must run before the lock below. A version already
    // built is not built again, which keeps a test's edits to its files.
    if (!lists.count(version)) Release(version, Source(version));
    std::lock_guard lock(mutex);
    published = version;
  }
  void BaseZip(const fs::path& package, const std::string& name) {
    // The archive counts as version 1 whichever package it is made from, so replacing the base
    // content does not by itself make an update due.
    contentrelease::Options o = ReleaseOptions(1);
    o.source = package / "Assets";
    o.baseZip = package / "assets/assetpack" / name;
    const contentrelease::Result r = contentrelease::ContentRelease::Build(o);
    ASSERT_TRUE(r.ok) << r.error;
  }
  std::string VersionFile() {
    std::lock_guard lock(mutex);
    if (!versionFileOverride.empty()) return versionFileOverride;
    // Computed at each request from the current list text, so a replaced list gets a matching
    // version file without further work.
    return contentrelease::ContentRelease::VersionFile(ReleaseOptions(published), lists[published]);
  }
  void SetContentKey(const std::string& publicKey) {
    // Reads the scene as it is now and writes it back, so a later call can swap the key of a
    // package already set up.
    nlohmann::json doc = nlohmann::json::parse(Read(Package() / "Launch/Launch.scene.json"));
    // A std::function, because the lambda has to call itself for the children at each level of the
    // scene tree.
    std::function<void(nlohmann::json&)> visit = [&](nlohmann::json& node) {
      if (node.contains("components"))
        for (auto& c : node["components"])
          if (c["type"] == "framework.ResourceComponent") {
            c["fields"]["m_ContentKey"] = publicKey;
            // As a real package names its server: repairs before the version file answers need it.
            c["fields"]["m_UpdatePrefixUri"] = server.Url("/c");
          }
      if (node.contains("children"))
        for (auto& child : node["children"]) visit(child);
    };
    visit(doc["root"]);
    Write(Package() / "Launch/Launch.scene.json", doc.dump(2));
  }
  void SetMode(const std::string& path, Serve mode) {
    std::lock_guard lock(mutex);
    modes[path] = mode;
  }
  void SetDown(bool value) {
    std::lock_guard lock(mutex);
    down = value;
  }

  // Chooses the mode under the lock, then changes the body outside it. A server that is down
  // overrides the modes set for single paths.
  void Answer(const std::string& path, std::string body, httplib::Response& res) {
    Serve mode = Serve::Normal;
    {
      std::lock_guard lock(mutex);
      if (down) mode = Serve::Abort;
      else if (auto it = modes.find(path); it != modes.end()) mode = it->second;
      // Reset before the answer goes out, so the retry gets the true bytes; the local mode still
      // corrupts this one.
      if (mode == Serve::CorruptOnce) modes[path] = Serve::Normal;
    }
    switch (mode) {
      case Serve::Normal: break;
      case Serve::CorruptOnce:
      // Flipping bits in the middle byte keeps the length right, so only a check of the content
      // can notice it.
      case Serve::Corrupt: body[body.size() / 2] ^= 0x5a; break;
      // The answer declares the shortened length, so the transfer itself succeeds and only the
      // length expected from the list shows the loss.
      case Serve::Cut: body.resize(body.size() / 2); break;
      case Serve::Long: body += std::string(64, 'x'); break;
      case Serve::NotFound: res.status = 404; return;
      case Serve::Abort: {
        // Half the body, then the connection goes.
        auto half = std::make_shared<std::string>(body.substr(0, body.size() / 2));
        // Announces the full length but returns false after half of it, so the client sees a
        // broken transfer rather than a short file. The half is held by a shared pointer because
        // the provider runs after this method has returned.
        res.set_content_provider(body.size(), "application/octet-stream",
                                 [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   if (offset == 0 && !half->empty()) sink.write(half->data(), half->size());
                                   return false;
                                 });
        return;
      }
    }
    res.set_content(body, "application/octet-stream");
  }

  // One start: the real host in its own process (the script engine starts once a process), in real time,
  // signalled to quit once its bundle has run and `done` holds on the log so far (or after 20 s). `done` runs
  // on this thread and may change the server's modes. Answers the exit code.
  int Start(std::function<bool()> done) {
    const fs::path outFile = dir.path() / "stdout.txt", errFile = dir.path() / "stderr.txt";
    const std::vector<std::string> args = {HUNT_HOST_EXE, "--package", Package().string(), "--data", Data().string(),
                                           "--cache", (dir.path() / "cache").string(), "--frames", "0", "--dt",
                                           "0.0078125", "--log-level", "info", "--seed", "5"};
    // The server's request record grows over the whole test; remembering its length lets fetched
    // hold this start's requests alone.
    const std::size_t before = server.Requests().size();
    const pid_t pid = ::fork();
    // The child only redirects its output and becomes the host. If that fails it exits with 127,
    // which the tests' check for exit code 0 reports.
    if (pid == 0) {
      if (FILE* f = std::fopen(outFile.c_str(), "w")) ::dup2(fileno(f), STDOUT_FILENO);
      if (FILE* f = std::fopen(errFile.c_str(), "w")) ::dup2(fileno(f), STDERR_FILENO);
      std::vector<char*> argv;
      // These pointers refer to the strings in args, which must stay alive until the exec.
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    // A steady clock, so that a change of the system time cannot shorten or stretch the limit.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = -1;
    bool signalled = false;
    while (true) {
      ::usleep(10000);
      ReadOutput(outFile, errFile);
      // The loop ends only when the process has exited, whether by itself or after the signal, so
      // no child is left running or unreaped.
      if (::waitpid(pid, &status, WNOHANG) == pid) break;
      const bool ran = out.find("bundle: ") != std::string::npos;
      // Evaluated at each poll, even before the bundle has run, because some conditions also steer
      // the server and have to act while the launch is still waiting.
      const bool finished = done();
      // Sent once. On a timeout the start still ends in an orderly way, and the test's own
      // expectations then show what was missing.
      if (!signalled && ((ran && finished) || std::chrono::steady_clock::now() > giveUp)) {
        ::kill(pid, SIGTERM);
        signalled = true;
      }
    }
    // Picks up what the host wrote between the last poll and its exit.
    ReadOutput(outFile, errFile);
    const auto all = server.Requests();
    fetched.clear();
    for (std::size_t i = before; i < all.size(); ++i) fetched.push_back(all[i].path);
    // Death by a signal answers -1, so a result of 0 means that the host handled the request to
    // quit and exited normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void ReadOutput(const fs::path& outFile, const fs::path& errFile) {
    out = Read(outFile);
    err = Read(errFile);
    // Parsed again from the whole file each time, so a line caught half written is complete at the
    // next poll.
    lines.clear();
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
      const std::size_t close = line.find("] ");
      // The search starts after the bracket: in "[12] Info Runtime: done", the head is "Info
      // Runtime", the level "Info" and the text "done".
      const std::size_t colon = close == std::string::npos ? close : line.find(": ", close);
      if (line.starts_with("[") && colon != std::string::npos) {
        const std::string head = line.substr(close + 2, colon - close - 2);
        lines.push_back({head.substr(0, head.find(' ')), line.substr(colon + 2)});
      } else if (!lines.empty()) {
        // A line without a header continues the message before it, so multi-line messages stay one
        // entry. Such lines before the first entry are dropped.
        lines.back().text += "\n" + line;
      }
    }
  }
  std::vector<std::string> fetched;  // the paths the last start asked for

  bool Logged(const std::string& prefix) const {
    for (const Line& e : lines)
      if (e.text.starts_with(prefix)) return true;
    return false;
  }
  // The prefix is captured by value because the condition outlives this call.
  std::function<bool()> Until(std::string prefix) {
    return [this, prefix] { return Logged(prefix); };
  }
  std::function<bool()> UntilUpdateEnds() {
    return [this] {
      // Matches the summary with and without errors as well as a refused version list, so a start
      // ends on any of these outcomes. A foreground repair logs its summary without the "Runtime"
      // prefix and does not count.
      return Logged("Runtime ----------------> Update resources complete with") || Logged("检查资源版本文件失败");
    };
  }
  // Answers the matched prefixes rather than the lines, in log order, so the result can be
  // compared directly with the expected chain. A prefix starting with "/" must equal the whole
  // text; otherwise the data folder's path would also match the line naming the version list
  // inside it.
  std::vector<std::string> LinesStartingWith(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> found;
    for (const Line& e : lines)
      for (const std::string& p : prefixes)
        if (p.starts_with("/") ? e.text == p : e.text.starts_with(p)) {
          found.push_back(p);
          break;
        }
    return found;
  }
  // Each setting is an array whose element 1 holds the value, as the lookups here and in the tests
  // show.
  nlohmann::json Settings() const { return nlohmann::json::parse(Read(Data() / "framework_settings.json")); }
  bool Setting(const std::string& key) const {
    const nlohmann::json s = Settings();
    // A setting that was never stored counts as false; tests that need the difference ask Settings
    // directly.
    return s.contains(key) && s[key][1] == true;
  }
  std::string Installed(const std::string& path) const { return Read(Data() / path); }
  // The version whose bundle ran in the last start, or "".
  std::string Ran() const {
    const std::size_t at = out.find("bundle: ");
    if (at == std::string::npos) return std::string();
    // 8 is the length of "bundle: "; the version runs from there to the end of the line.
    const std::size_t from = at + 8;
    const std::string version = out.substr(from, out.find('\n', from) - from);
    // The scripts' settings round trip: what the bundle stored is what it printed.
    const nlohmann::json s = Settings();
    // A disagreement comes back as text, so the failed comparison prints it next to the expected
    // version.
    return s.contains("bundle") && s["bundle"][1] == version ? version : "settings disagree: " + version;
  }
  // Compares the whole text, unlike Logged, which accepts a longer line.
  std::size_t Count(const std::string& level, const std::string& text) const {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level && l.text == text; }));
  }
  static std::string V(int version) { return "/c/" + std::to_string(version) + "/"; }
};

TEST_F(ContentFlow, TheFirstStartUnpacksAndTheSecondOnlyChecks) {
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  const std::string address = "jar:file://" + Package().string() + "!/assets/assetpack/jichu.zip";
  // The expected order of the first launch: unpack the base archive, find its version list, check
  // the files, then reach the version line.
  const std::vector<std::string> chain = {"baseZipPath   " + address,
                                          "load jichu.zip,  complete",
                                          "Unpacking base content ",
                                          Data().string(),
                                          (Data() / "version-list.json").string(),
                                          "GameVersionData exists -> True",
                                          "Check resources complete, '0' resources need to update",
                                          "版本号"};
  std::vector<std::string> seen = LinesStartingWith(chain);
  // Collapses neighbouring repeats only, as when many lines share the unpacking prefix. A step
  // that came back later would still show up and fail the comparison.
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen, chain);
  EXPECT_EQ(Installed(kBundle), Bundle("v1"));
  EXPECT_EQ(Installed("version-list.json"), lists[1]);
  EXPECT_TRUE(Setting("BaseFileDecompressed"));
  EXPECT_EQ(Settings()["__Internal_Resource_Version__"][1], 1);
  // With the installed version equal to the published one, the version file is the only request;
  // neither list nor content is fetched.
  EXPECT_EQ(fetched, std::vector<std::string>{"/Android/version.json"});
  EXPECT_EQ(Ran(), "v1");

  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  EXPECT_TRUE(Logged("---------> ProcedureCheckDownload"));
  // The base archive is not touched again, so the files checked in this run are those left by the
  // first.
  EXPECT_FALSE(Logged("baseZipPath"));
  EXPECT_TRUE(Logged("Check resources complete, '0' resources need to update"));
  EXPECT_EQ(fetched, std::vector<std::string>{"/Android/version.json"});
  EXPECT_EQ(Ran(), "v1");
}

TEST_F(ContentFlow, ANewVersionIsFetchedInTheBackgroundAndAppliedAtTheNextStart) {
  // The base bundle also shows the download as the scripts do, once "AssetsDownloaded" is set.
  Write(Package() / kBundle,
        Bundle("v1") +
            "const info = host.HuntGame.UpdateVersionInfoUtility.GetUpdateVersionInfoInstance();\n"
            "const watch = () => {\n"
            "  if (!S.GetBool('AssetsDownloaded') || info.m_UpdateCount === 0 ||\n"
            "      info.m_UpdateSuccessCount < info.m_UpdateCount)\n"
            "    return setTimeout(watch, 10);\n"
            "  console.log('update: ' + info.m_UpdateSuccessCount + '/' + info.m_UpdateCount + ' ' +\n"
            "              info.m_currentTotalUpdateLengthByte + '/' + info.m_UpdateTotalCompressedLengthByte + ' ' +\n"
            "              info.m_progressTotal + ' ' + info.m_NeedUpdateVersion + ' ' +\n"
            "              host.HuntGame.UpdateVersionInfo.GetInstance().m_UpdateCount);\n"
            "};\n"
            "watch();\n");
  // SetUp packed the archive before the bundle was changed, so it has to be built again to contain
  // the watching script.
  BaseZip(Package(), "jichu.zip");
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  EXPECT_THAT(out, Not(HasSubstr("update: ")));
  // Taken from the data folder rather than from lists[1], because the rebuilt archive has another
  // bundle than release 1 and therefore another list.
  const std::string bundle = Installed(kBundle), list = Installed("version-list.json");
  Publish(2);
  // Waits for the script's own line, which it prints once the stored flag is set and the success
  // count has reached the update count.
  ASSERT_EQ(Start([&] { return out.find("update: ") != std::string::npos; }), 0) << err;
  // The update consists of the changed bundle and the added file of 3000 bytes, and the script has
  // to show exactly their sum.
  const std::string total = framework::ByteLengthText::Format(
      static_cast<std::int64_t>(Read(dir.path() / "server/2" / kBundle).size() + 3000));
  EXPECT_THAT(out, HasSubstr("update: 2/2 " + total + "/" + total + " 1 true 2"));
  // The two content files may arrive in any order, but nothing else may be asked for: unchanged
  // files are not downloaded again.
  EXPECT_THAT(fetched, ::testing::UnorderedElementsAre("/Android/version.json", V(2) + "version-list.json",
                                                        V(2) + "version-list.json.sig", V(2) + kBundle, V(2) + kAdded));
  EXPECT_TRUE(Logged(std::string("资源更新完成->") + kBundle));
  EXPECT_TRUE(Logged(std::string("资源更新完成->") + kAdded));
  EXPECT_TRUE(Logged("资源下载进度 1"));
  EXPECT_TRUE(Logged("Runtime ----------------> Update resources complete with no errors."));
  EXPECT_TRUE(Setting("NeedUpdateVersion"));
  EXPECT_TRUE(Setting("AssetsDownloaded"));
  // Nothing installed changes during the run that downloaded.
  EXPECT_EQ(Installed(kBundle), bundle);
  // The old list stays in place together with the old files, so the installed list keeps
  // describing what is on disk.
  EXPECT_EQ(Installed("version-list.json"), list);
  EXPECT_EQ(Ran(), "v1");

  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  EXPECT_EQ(Installed(kBundle), Bundle("v2"));
  EXPECT_EQ(Installed(kAdded), std::string(3000, 'n'));
  EXPECT_EQ(Installed("version-list.json"), lists[2]);
  // Applying the update also removes the temporary download folder and clears the flag that asked
  // for it.
  EXPECT_FALSE(fs::exists(Data() / "DownloadTemp"));
  EXPECT_FALSE(Setting("NeedUpdateVersion"));
  EXPECT_EQ(Ran(), "v2");
  // The files come from the earlier download; this start asks only whether there is a newer
  // version.
  EXPECT_EQ(fetched, std::vector<std::string>{"/Android/version.json"});
}

// One row per way of spoiling the bundle while the other files are served as they are.
struct BadFile {
  const char* name;
  Serve mode;
  bool applied;  // the update completes (after a retry) and the next start applies it
};

class BadFiles : public ContentFlow, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, AreRetriedAndNeverInstalled) {
  const BadFile& c = GetParam();
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  Publish(2);
  // Only the bundle is spoiled. The added file downloads properly, which lets the test show that a
  // partly complete update is not installed.
  SetMode(V(2) + kBundle, c.mode);
  ASSERT_EQ(Start(UntilUpdateEnds()), 0) << err;
  const std::string failure = std::string("Update resource '") + kBundle + "' failure from '" + server.Url(V(2) + kBundle) + "'";
  bool retried = false, gaveUp = false;
  for (const Line& e : lines) {
    // The first failure is logged as Info with a retry count of 0, and the one that gives up as
    // Error with a count of 3. A file spoiled only once must show the first and not the second.
    retried = retried || (e.level == "Info" && e.text.starts_with("资源更新失败--> " + failure) &&
                          e.text.ends_with("retry count '0'."));
    gaveUp = gaveUp || (e.level == "Error" && e.text.starts_with("资源更新失败 ----------------> " + failure) &&
                        e.text.ends_with("retry count '3'."));
  }
  EXPECT_TRUE(retried);
  EXPECT_EQ(gaveUp, !c.applied);
  EXPECT_EQ(Logged("Runtime ----------------> Update resources complete with no errors."), c.applied);
  EXPECT_EQ(Logged("Runtime ----------------> Update resources complete with errors."), !c.applied);
  // The flag that makes the next start apply the download may be set only when all files have
  // passed.
  EXPECT_EQ(Setting("NeedUpdateVersion"), c.applied);

  SetMode(V(2) + kBundle, Serve::Normal);
  // A completed update is applied by this start, so reaching the version line is enough. After a
  // failed one this start downloads again and has to run until that update ends.
  ASSERT_EQ(Start(c.applied ? Until("版本号") : UntilUpdateEnds()), 0) << err;
  // In the failed cases the good download finishes during this run, so the installed bundle is
  // still v1 and would change only at a later start.
  EXPECT_EQ(Installed(kBundle), Bundle(c.applied ? "v2" : "v1"));
  EXPECT_EQ(Ran(), c.applied ? "v2" : "v1");
  if (!c.applied) {
    // Downloaded again from the start, and then complete.
    EXPECT_THAT(fetched, ::testing::Contains(V(2) + kBundle));
    EXPECT_TRUE(Logged("Runtime ----------------> Update resources complete with no errors."));
    EXPECT_FALSE(fs::exists(Data() / kAdded));
  }
}

INSTANTIATE_TEST_SUITE_P(Content, BadFiles,
                         ::testing::Values(BadFile{"CorruptOnce", Serve::CorruptOnce, true},
                                           BadFile{"CorruptAlways", Serve::Corrupt, false},
                                           BadFile{"Truncated", Serve::Cut, false},
                                           BadFile{"TooLong", Serve::Long, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentFlow, AServerThatStopsMidFileLeavesTheOldContentAndTheNextStartsFinish) {
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  Publish(2);
  // Cuts off the added file only; the bundle of version 2 arrives whole and still must not be
  // installed on its own.
  SetMode(V(2) + kAdded, Serve::Abort);
  ASSERT_EQ(Start(UntilUpdateEnds()), 0) << err;
  EXPECT_TRUE(Logged("Runtime ----------------> Update resources complete with errors."));
  EXPECT_FALSE(Setting("NeedUpdateVersion"));
  EXPECT_EQ(Ran(), "v1");

  SetMode(V(2) + kAdded, Serve::Normal);
  // This start completes the download while still running v1, and the one after it applies the
  // result.
  ASSERT_EQ(Start(UntilUpdateEnds()), 0) << err;
  EXPECT_TRUE(Logged("Runtime ----------------> Update resources complete with no errors."));
  EXPECT_EQ(Installed(kBundle), Bundle("v1"));
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  EXPECT_EQ(Installed(kBundle), Bundle("v2"));
  EXPECT_EQ(Ran(), "v2");
}

// One row per way of making version 2's offer unacceptable. The steps in arrange run between a
// normal first start and the start under test.
struct RefusedList {
  const char* name;
  std::function<void(ContentFlow&)> arrange;
  const char* reason;  // in the failure line; nullptr: no list is asked for at all
};

class RefusedLists : public ContentFlow, public ::testing::WithParamInterface<RefusedList> {
 public:
  void PublishVersionFile(const std::function<void(nlohmann::json&)>& change) {
    Publish(2);
    // VersionFile locks the mutex itself, so the lock below may be taken only after it has
    // returned. The file is genuine apart from the change made to it.
    nlohmann::json file = nlohmann::json::parse(VersionFile());
    change(file);
    std::lock_guard lock(mutex);
    versionFileOverride = file.dump();
  }
  // Version 2's list replaced by `text`, signed with the content key, its version file following it.
  void PublishList(const std::string& text) {
    Publish(2);
    Write(dir.path() / "server/2/version-list.json", text);
    Write(dir.path() / "server/2/version-list.json.sig", key.Sign(text));
    std::lock_guard lock(mutex);
    // The version file takes its length and hash from this text. Without the update those checks
    // would refuse the list first, and the fault a row is about would not be reached.
    lists[2] = text;
  }
};

TEST_P(RefusedLists, AreLoggedAndNothingIsFetchedOrInstalled) {
  const RefusedList& c = GetParam();
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  c.arrange(*this);
  // A refused list is logged as a failure, while a row without a reason has no such line to wait
  // for and ends at the ordinary version line.
  ASSERT_EQ(Start(c.reason != nullptr ? Until("检查资源版本文件失败") : Until("版本号")), 0) << err;
  for (const std::string& path : fetched)
    EXPECT_THAT(path, Not(HasSubstr("Assets/"))) << "fetched " << path;
  if (c.reason != nullptr) {
    bool logged = false;
    // The reason has to stand in the same Error line as the failure, so a refusal for some other
    // cause does not pass.
    for (const Line& e : lines)
      logged = logged || (e.level == "Error" && e.text.starts_with("检查资源版本文件失败 URL:") &&
                          e.text.find(c.reason) != std::string::npos);
    EXPECT_TRUE(logged) << "no failure naming '" << c.reason << "'";
  }
  // The setting must not exist at all; a stored false would mean that the update had gone further
  // than it may.
  EXPECT_FALSE(Settings().contains("NeedUpdateVersion"));
  EXPECT_EQ(Installed("version-list.json"), lists[1]);
  // A refused list must not stay in the download folder either, where a later start could find it.
  EXPECT_FALSE(fs::exists(Data() / "DownloadTemp/version-list.json"));
  EXPECT_EQ(Ran(), "v1");
}

INSTANTIATE_TEST_SUITE_P(
    Content, RefusedLists,
    ::testing::Values(
        RefusedList{"NoSignature",
                    [](ContentFlow& f) {
                      f.Publish(2);
                      fs::remove(f.dir.path() / "server/2/version-list.json.sig");
                    },
                    "404"},
        RefusedList{"AnotherKey",
                    [](ContentFlow& f) {
                      f.Publish(2);
                      // The release stays signed with the fixture's key while the package now
                      // expects another, so a well-formed signature fails to verify.
                      f.SetContentKey(Key::Make(f.dir.path() / "other.pem").publicBase64);
                    },
                    "does not verify"},
        RefusedList{"LengthMismatch",
                    [](ContentFlow& f) {
                      // The cast holds because arrange is called only from the RefusedLists test,
                      // with that fixture itself.
                      static_cast<RefusedLists&>(f).PublishVersionFile(
                          [](nlohmann::json& v) { v["VersionListLength"] = v["VersionListLength"].get<int>() + 1; });
                    },
                    "length"},
        RefusedList{"HashMismatch",
                    [](ContentFlow& f) {
                      // Flipping the lowest bit always changes the hash and leaves the length
                      // right, so the length check passes and the hash check has to refuse.
                      static_cast<RefusedLists&>(f).PublishVersionFile(
                          [](nlohmann::json& v) { v["VersionListHashCode"] = v["VersionListHashCode"].get<int>() ^ 1; });
                    },
                    "hash"},
        RefusedList{"AnotherVersion",
                    [](ContentFlow& f) {
                      auto& self = static_cast<RefusedLists&>(f);
                      self.Publish(2);
                      std::string text = self.lists[2];
                      const std::string from = R"("InternalResourceVersion": 2)";
                      // The altered list is signed and hashed correctly, so only its disagreement
                      // with the version file, which still says 2, can refuse it.
                      text.replace(text.find(from), from.size(), R"("InternalResourceVersion": 3)");
                      self.PublishList(text);
                    },
                    "version"},
        RefusedList{"AClimbingPath",
                    [](ContentFlow& f) {
                      auto& self = static_cast<RefusedLists&>(f);
                      self.Publish(2);
                      std::string text = self.lists[2];
                      const std::string from = std::string("\"") + kAdded + "\"";
                      // The path climbs out of the Assets folder and of the data folder above it.
                      // With a valid signature and hash, only the check of the path itself can
                      // refuse the list.
                      text.replace(text.find(from), from.size(), "\"Assets/../../escape.txt\"");
                      self.PublishList(text);
                    },
                    "escape.txt"},
        RefusedList{"ALowerVersion",
                    [](ContentFlow& f) {
                      // 0 is below the installed version 1, so the host has no reason to ask for a
                      // list and logs no failure.
                      static_cast<RefusedLists&>(f).PublishVersionFile(
                          [](nlohmann::json& v) { v["InternalResourceVersion"] = 0; });
                    },
                    nullptr},
        RefusedList{"NoKey",
                    [](ContentFlow& f) {
                      f.Publish(2);
                      f.SetContentKey("");
                    },
                    "no content key"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file deleted or damaged under the installed content is fetched again from the installed version before the
// scripts start; while the server is down the launch waits and asks again, and the bundle never runs.
TEST_F(ContentFlow, DamagedContentIsRepairedBeforeTheScriptsStart) {
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  fs::remove(Data() / kBundle);
  // Differs from the real file in both length and content, while the bundle removed above covers
  // the case of a missing file.
  Write(Data() / kReadme, "damaged");
  ASSERT_EQ(Start(Until("Update resources complete with no errors.")), 0) << err;
  // Exactly the removed and the damaged file are counted; intact files are left alone.
  EXPECT_TRUE(Logged("Check resources complete, '2' resources need to update"));
  // A superset, because other requests, such as the one for the version file, may be among the
  // paths.
  EXPECT_THAT(fetched, ::testing::IsSupersetOf({V(1) + kBundle, V(1) + kReadme}));
  EXPECT_EQ(Installed(kBundle), Bundle("v1"));
  EXPECT_EQ(Installed(kReadme), Read(Package() / kReadme));
  EXPECT_EQ(Ran(), "v1");

  fs::remove(Data() / kBundle);
  SetDown(true);
  // Back once two attempts have failed: the second comes 5 s of real time after the first.
  int failures = 0;
  ASSERT_EQ(Start([&] {
              // While the server is down the condition only counts failures and answers false.
              // Bringing the server back at the second failure lets the next attempt finish the
              // repair.
              if (down) {
                failures = static_cast<int>(Count("Error", "Update resources complete with errors."));
                if (failures >= 2) SetDown(false);
                return false;
              }
              return Logged("Update resources complete with no errors.");
            }),
            0)
      << err;
  // More than two would mean that an attempt still failed after the server was back.
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(Installed(kBundle), Bundle("v1"));
  EXPECT_EQ(Ran(), "v1");
}

// A newer version file that answers while the foreground repair runs: the repair is installed with the
// installed version's files only, and the background update follows for the next start.
TEST_F(ContentFlow, AVersionAnswerDuringARepairIsUpdatedInTheBackgroundAfterIt) {
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  Publish(2);
  // The missing bundle forces a repair in the foreground while version 2 is already on offer, so
  // both kinds of update happen in one start.
  fs::remove(Data() / kBundle);
  ASSERT_EQ(Start(UntilUpdateEnds()), 0) << err;
  // The line without the "Runtime" prefix belongs to the repair, the prefixed one below to the
  // background update; both have to appear.
  EXPECT_TRUE(Logged("Update resources complete with no errors."));
  EXPECT_TRUE(Logged("Runtime ----------------> Update resources complete with no errors."));
  EXPECT_EQ(Installed(kBundle), Bundle("v1"));
  // Version 2 has been downloaded by now, yet the list and the bundle on disk still belong
  // together as version 1.
  EXPECT_EQ(Installed("version-list.json"), lists[1]);
  EXPECT_EQ(Ran(), "v1");
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  EXPECT_EQ(Installed(kBundle), Bundle("v2"));
  EXPECT_EQ(Installed("version-list.json"), lists[2]);
}

// The split test picks the base archive and the background; the player keeps the version.
TEST_F(ContentFlow, TheSplitTestsVersionChoosesTheBaseArchive) {
  // A second package folder with its own bundle serves only to build the other base archive, which
  // is then copied into the package under test.
  const fs::path b = dir.path() / "packageB";
  fs::create_directories(b);
  fs::copy(Package() / "Assets", b / "Assets", fs::copy_options::recursive);
  Write(b / kBundle, Bundle("B"));
  BaseZip(b, "jichuB.zip");
  fs::copy_file(b / "assets/assetpack/jichuB.zip", Package() / "assets/assetpack/jichuB.zip");
  // A copy of the default picture gives version B a launcher background under its own name.
  fs::copy_file(Package() / "BuiltinResources/LauncherBg/Default.png", Package() / "BuiltinResources/LauncherBg/B.png");
  // One weight: the draw can only be B.
  Write(Package() / "BuiltinResources/VersionTestConfig.json",
        R"({"enable": true, "versions": [{"name": "A", "weight": 0}, {"name": "B", "weight": 1}]})");
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  EXPECT_TRUE(Logged("baseZipPath   jar:file://" + Package().string() + "!/assets/assetpack/jichuB.zip"));
  EXPECT_TRUE(Logged("Current user version: B"));
  // The exact count shows that the chosen group is reported once, not at each step of the launch.
  EXPECT_EQ(Count("Info", "[SDK] GameAnalytics.SetCustomDimension01(\"UserB\")"), 1u);
  EXPECT_EQ(Installed(kBundle), Bundle("B"));
  EXPECT_EQ(Ran(), "B");

  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  EXPECT_TRUE(Logged("Current user version: B"));
  // The version comes from the earlier draw, so the second start names it without reporting the
  // group again.
  EXPECT_FALSE(Logged("[SDK] GameAnalytics.SetCustomDimension01"));

  // With the test switched off, the version kept from the earlier starts must no longer be used.
  Write(Package() / "BuiltinResources/VersionTestConfig.json", R"({"enable": false, "versions": []})");
  ASSERT_EQ(Start(Until("版本号")), 0) << err;
  EXPECT_TRUE(Logged("Current user version: "));
  // Needed beside the check above, because Logged compares prefixes and "Current user version: B"
  // would satisfy that one as well.
  EXPECT_FALSE(Logged("Current user version: B"));
}

}  // namespace
