#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <functional>
#include <optional>
#include <thread>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "services/analytics/AesGcm256.h"
#include "services/analytics/GoogleInstallReferrer_Tundrel.h"
#include "services/queue/MessageManager.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "support/SdkStandInScope.h"
#include "util/ServiceSettings.h"

namespace {

using engine::ELogLevel;
using HuntGame::GoogleInstallReferrer_Tundrel;

// The fixture puts this same text into the settings and SealHex turns it into bytes, so sealing
// and opening share one key of 32 bytes.
const std::string kKeyHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// Seals with raw EVP, apart from the code under test: hex of ciphertext then tag.
std::string SealHex(const std::string& plain, const std::vector<std::uint8_t>& nonce, bool breakTag = false) {
  const auto key = HuntGame::AesGcm256::HexToByte(kKeyHex);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // The cipher is chosen first without key or nonce, because the nonce length has to be set before
  // the nonce itself is passed in the second init call.
  EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr);
  EVP_EncryptInit_ex(ctx, nullptr, nullptr, key.data(), nonce.data());
  // GCM ciphertext is as long as the plaintext, so the 16 extra bytes are room for the tag.
  std::vector<std::uint8_t> out(plain.size() + 16);
  int len = 0, fin = 0;
  EVP_EncryptUpdate(ctx, out.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                    static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(ctx, out.data() + len, &fin);
  // The tag exists only once EncryptFinal has run, so it is read after that and placed right
  // behind the ciphertext.
  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, out.data() + plain.size());
  EVP_CIPHER_CTX_free(ctx);
  // One flipped tag bit leaves the ciphertext intact, so opening fails on authentication alone.
  if (breakTag) out.back() ^= 1;
  return HuntGame::AesGcm256::toHex(out);
}

std::string Escape(std::string_view text) {
  std::string out;
  // Room for '%', two hex digits and the closing NUL, as in "%26" for '&'.
  char buffer[4];
  // The bytes must be unsigned: isalnum is undefined for negative values, and %02X would print a
  // negative char with more than two digits.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '_' || c == '-' || c == '.') out += static_cast<char>(c);
    else {
      std::snprintf(buffer, sizeof buffer, "%%%02X", c);
      out += buffer;
    }
  }
  return out;
}

// utm_content of a campaign: {"source":"fb","payload":{"data":"..","nonce":".."}}
std::string Content(const std::string& campaign, bool breakTag = false, bool withNonce = true) {
  const std::vector<std::uint8_t> nonce = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // The plaintext ends in a line feed, so a successful row also depends on decrypt stripping it
  // before the JSON is read.
  const std::string data = SealHex(R"({"campaign_group_name":")" + campaign + R"(","x":"y"})" + "\n", nonce, breakTag);
  std::string json = R"({"source":"fb","payload":{"data":")" + data + "\"";
  if (withNonce) json += R"(,"nonce":")" + HuntGame::AesGcm256::toHex(nonce) + "\"";
  return json + "}}";
}

struct Referrer : ::testing::Test {
  Referrer() {
    ServiceKit::ServiceSettings settings = ServiceKit::ServiceSettings::Build();
    settings.installReferrerKey = kKeyHex;
    ServiceKit::ServiceSettings::Configure(settings);
    GoogleInstallReferrer_Tundrel::ResetStatics();
  }
  ~Referrer() override {
    ServiceKit::ServiceSettings::Reset();
    GoogleInstallReferrer_Tundrel::ResetStatics();
  }
  std::vector<std::string> Infos() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(ELogLevel::Info)) out.push_back(e.text);
    return out;
  }

  testsupport::FrameStepper stepper;
  testsupport::SdkStandInScope sdks;
  testsupport::LogCapture log;
};

TEST_F(Referrer, Table) {
  // The five traces that open each successful run; the loop appends the campaign name and the
  // later traces.
  const std::vector<std::string> success = {"AAA555", "AAA123555", "AAA123555", "AAA123123", "AAA123555"};
  struct Row {
    const char* name;
    std::string url;
    std::optional<std::string> campaign;  // none: the failure path
    std::string dimension;                // GameAnalytics dimension 1 afterwards
    std::vector<std::string> markers;     // traces between AAA123666 and AAA123456
  };
  // Row order matters. Failures come first because they expect no user property, and "plain" and
  // "camp" expect an empty dimension, so they must stand before "aeo" sets one. The row with an
  // escaped '&' shows that the text is unescaped before it is split. In the last row both name
  // parts match and leave their markers, and the later one, fbnormal, stays as the dimension.
  const std::vector<Row> rows = {
      {"organic", "utm_source=google-play&utm_medium=organic", std::nullopt, "", {}},
      {"a piece without =", "a&b=c", std::nullopt, "", {}},
      {"a bad tag", "utm_content=" + Escape(Content("c", true)), std::nullopt, "", {}},
      {"no nonce", "utm_content=" + Escape(Content("c", false, false)), std::nullopt, "", {}},
      {"a name twice", "utm_content=" + Escape(Content("c")) + "&utm_content=x", std::nullopt, "", {}},
      // Successes from here: the SDK keeps the user property and dimension of the last one.
      {"k=a=b keeps a", "utm_source=fb&utm_content=" + Escape(Content("plain")) + "=tail", "plain", "", {}},
      {"an escaped & splits", Escape("utm_source=fb&utm_content=" + Content("camp")), "camp", "", {}},
      {"aeo", "utm_content=" + Escape(Content("x_fb_aeo_y")), "x_fb_aeo_y", "fbaeo", {"AAA123888"}},
      {"fps then normal", "utm_content=" + Escape(Content("x_fb_fps_fb_normal")), "x_fb_fps_fb_normal", "fbnormal",
       {"AAA123777", "AAA123999"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    sdks.journal().Clear();
    // Without this, the 1 stored by an earlier row would still be there and the checks on the
    // preference would prove nothing.
    engine::Preferences::DeleteKey(GoogleInstallReferrer_Tundrel::kPreference);
    testing::internal::CaptureStdout();
    GoogleInstallReferrer_Tundrel::ReceiveReferrerUrl(row.url);
    const std::string out = testing::internal::GetCapturedStdout();
    const auto infos = Infos();
    if (!row.campaign) {
      EXPECT_EQ(infos.back(), "AAA123444");
      EXPECT_EQ(log.Entries(ELogLevel::Error).size(), 1u);
      EXPECT_FALSE(engine::Preferences::HasKey(GoogleInstallReferrer_Tundrel::kPreference));
      EXPECT_EQ(sdks.firebase().UserProperty("fbcamp"), std::nullopt);
      EXPECT_EQ(sdks.gameAnalytics().CustomDimension(1), "");
      continue;
    }
    EXPECT_EQ(out, "");
    std::vector<std::string> expected = success;
    for (const char* t : {"", "AAA123222", "AAA123666"}) expected.push_back(t);
    // Index 5 is the empty entry just appended after the five opening traces. The "aeo" row thus
    // expects eleven lines: the five, x_fb_aeo_y, AAA123222, AAA123666, AAA123888, AAA123456 and
    // AAA123333.
    expected[5] = *row.campaign;
    expected.insert(expected.end(), row.markers.begin(), row.markers.end());
    expected.push_back("AAA123456");
    expected.push_back("AAA123333");
    EXPECT_EQ(infos, expected);
    EXPECT_EQ(sdks.firebase().UserProperty("fbcamp"), *row.campaign);
    EXPECT_EQ(sdks.gameAnalytics().CustomDimension(1), row.dimension);
    EXPECT_THAT(sdks.Lines(), ::testing::Contains("GameAnalytics.NewDesignEvent(\"campaign_group_name:" +
                                                  *row.campaign + ":0\")"));
    EXPECT_EQ(engine::Preferences::GetInt(GoogleInstallReferrer_Tundrel::kPreference), 1);
  }
}

TEST_F(Referrer, BadTagPrintsTheTwoLines) {
  testing::internal::CaptureStdout();
  GoogleInstallReferrer_Tundrel::ReceiveReferrerUrl("utm_content=" + Escape(Content("c", true)));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::EndsWith("\n   at HuntGame.AesGcm256.decrypt\n"));
}

TEST_F(Referrer, WithoutAConfiguredKeyNothingDecrypts) {
  // Takes back the key that the fixture configured. The payload is sealed correctly, so the
  // failure can come only from the key.
  ServiceKit::ServiceSettings::Reset();
  GoogleInstallReferrer_Tundrel::ResetStatics();
  testing::internal::CaptureStdout();
  GoogleInstallReferrer_Tundrel::ReceiveReferrerUrl("utm_content=" + Escape(Content("c")));
  // Ends the capture and drops the text; this test looks only at the log.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Infos().back(), "AAA123444");
}

// The start asks the receiver 20 s in; Java answers on its own thread, the text is handled on the
// main thread's next update; the next launch asks nothing.
TEST_F(Referrer, StartAsksTheReceiverAndTheAnswerArrivesFromJavasThread) {
  engine::AndroidBridge::Reset();
  engine::Preferences::DeleteKey(GoogleInstallReferrer_Tundrel::kPreference);
  engine::GameObject::Create("MessageManager")->AddComponent<HuntGame::MessageManager>();
  auto* first = engine::GameObject::Create("Services")->AddComponent<GoogleInstallReferrer_Tundrel>();
  // After 19 frames of one second the delay is still running; the next three carry the total to 22
  // and past it.
  stepper.StepFrames(19, 1.0);
  EXPECT_TRUE(engine::AndroidBridge::Calls().empty());
  stepper.StepFrames(3, 1.0);
  const std::string receiver = GoogleInstallReferrer_Tundrel::kReceiverClass;
  EXPECT_EQ(engine::AndroidBridge::CallTexts(),
            (std::vector<std::string>{
                receiver + ".AddListener(proxy(com.hunt.host.IGooglePlayInstallReferrerReceiverListener))",
                receiver + ".ResponseInstallReferrer(currentActivity)"}));
  EXPECT_EQ(Infos(), (std::vector<std::string>{"AAA111", "AAA111222", "AAA333", "AAABBB", "AAACCC", "AAA444",
                                               "AAAXXX"}));
  // The bridge records the listener handed to AddListener, which lets the test play the Java side
  // by invoking it.
  const auto proxies =
      engine::AndroidBridge::ProxiesPassed(HuntGame::InstallReferrerListenerProxy::kInterface);
  ASSERT_EQ(proxies.size(), 1u);
  log.Clear();
  std::thread([&] {
    proxies[0]->Invoke("OnCallBack", {std::string("utm_content=" + Escape(Content("late_fb_aeo")))});
  }).join();
  // The callback has returned by now, yet nothing is stored or logged: the text waits in the queue
  // until the Step below.
  EXPECT_FALSE(engine::Preferences::HasKey(GoogleInstallReferrer_Tundrel::kPreference));
  EXPECT_TRUE(Infos().empty());
  stepper.Step();
  EXPECT_EQ(engine::Preferences::GetInt(GoogleInstallReferrer_Tundrel::kPreference), 1);
  EXPECT_EQ(sdks.firebase().UserProperty("fbcamp"), "late_fb_aeo");

  // Plays a second launch. The component, the recorded calls and the log go, but the preference
  // stays at 1, and that value makes the new component skip the receiver.
  engine::Destroy(first->gameObject());
  engine::AndroidBridge::Reset();
  log.Clear();
  engine::GameObject::Create("Services")->AddComponent<GoogleInstallReferrer_Tundrel>();
  stepper.StepFrames(22, 1.0);
  EXPECT_TRUE(engine::AndroidBridge::Calls().empty());
  EXPECT_EQ(Infos(), (std::vector<std::string>{"AAA111", "AAA111222", "AAAXXX"}));
  engine::AndroidBridge::Reset();
}

TEST(ReferrerText, JsonValueAndEscapes) {
  testsupport::LogCapture log;
  EXPECT_EQ(GoogleInstallReferrer_Tundrel::GetJsonValueByKey(R"({"a":"1","b":"2"})", "b"), "2");
  // The lookup matches text and is no full JSON parser: a space after the colon is enough to miss
  // the key, and a value without its closing quote throws too.
  EXPECT_THROW(GoogleInstallReferrer_Tundrel::GetJsonValueByKey(R"({"a":"1","b": "2"})", "b"), std::runtime_error);
  EXPECT_THROW(GoogleInstallReferrer_Tundrel::GetJsonValueByKey(R"({"b":"2)", "b"), std::runtime_error);
  // "%26" becomes '&' and '+' a space, while the bad "%zz" and the cut-off "%4" pass through
  // unchanged.
  EXPECT_EQ(GoogleInstallReferrer_Tundrel::UrlDecode("a%26b+c%zz%4"), "a&b c%zz%4");
}

}  // namespace
