#include <gtest/gtest.h>

#include <memory>

#include "observable/Bindings.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptFixture.h"
#include "save/LumPrefs.h"
#include "save/SaveCoreCache.h"
#include "services/ads/AdMediator.h"
#include "services/ads/Bindings.h"
#include "services/ads/DummySource.h"
#include "services/ads/MaxSource.h"
#include "services/ads/UserCategoryManager.h"
#include "services/queue/MessageManager.h"
#include "support/SdkStandInScope.h"

namespace {

using HuntGame::LumPrefs;

struct AdsScripts : scripttest::ScriptFixture {
  AdsScripts() {
    script::RegisterEngineBindings(table);
    HuntGame::RegisterObservableBindings(table);
    HuntGame::RegisterAdsBindings(table);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    Reset();
    auto store = std::make_shared<HuntGame::SaveCoreCache>();
    store->Init("SavefileName", std::nullopt);
    LumPrefs::saveCore = store;
    engine::GameObject::Create("MessageManager")->AddComponent<HuntGame::MessageManager>();
  }
  ~AdsScripts() override {
    LumPrefs::saveCore.reset();
    Reset();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  }
  static void Reset() {
    HuntGame::AdMediator::ResetStatics();
    HuntGame::MaxSource::ResetStatics();
    HuntGame::DummySource::ResetStatics();
  }
  std::string Eval(const std::string& code) {
    auto out = env().EvalAs<std::string>(code);
    EXPECT_TRUE(out.has_value()) << env().LastError();
    return out.value_or("<failed>");
  }
  testsupport::SdkStandInScope sdks;
};

TEST_F(AdsScripts, MediatorStaticsAndSources) {
  HuntGame::AdMediator::Initialize();
  EXPECT_EQ(Eval(R"(
    const A = host.HuntGame.AdMediator;
    const out = [A.debugInEditor, A.initialized, A.IsEditor(), A.interstitialSources.join('+'),
                 host.HuntGame.MaxSource.instance.name(), host.HuntGame.DummySource.instance.name()];
    A.initialized = false;
    out.push(A.IsRewardedVideoReady());
    A.initialized = true;
    A.AddSource(host.HuntGame.DummySource.instance);
    globalThis.rewarded = 0;
    out.push(A.ShowRewardedVideo(() => rewarded++, null));
    out.join(','))"),
            "true,true,true,dummy,max,dummy,false,true");
  stepper.StepFrames(3);
  EXPECT_EQ(Eval("String(rewarded)"), "1");
  // A source made by a script is no source: only the bound ones cross.
  EXPECT_FALSE(env().Eval("host.HuntGame.AdMediator.AddSource({ name() { return 'mine'; } })"));
}

TEST_F(AdsScripts, PlayerCategoryFromScripts) {
  auto* manager = engine::GameObject::Create("UserCategoryManager")->AddComponent<HuntGame::UserCategoryManager>();
  EXPECT_EQ(Eval(R"(
    const U = host.HuntGame.UserCategoryManager;
    const u = U.instantiate;
    u.AddAdCount();
    u.HaveBeenIap();
    u.OnCloseFullScreenPanel();
    [U.blankUser, U.iapUser, U.adUser, U.noAdUser, U.GetUserCategoryStr(3), U.GetUserCategoryStr(-1),
     u.totalRewardVideoWatched.Value, u.userCategory.Value].join(','))"),
            "0,1,2,3,NoAd,Unknown,1,1");
  EXPECT_EQ(manager->totalRewardVideoWatched->Value(), 1);
  EXPECT_EQ(Eval("host.HuntGame.UserCategoryManager.instantiate = null; String(host.HuntGame.UserCategoryManager.instantiate)"),
            "null");
}

}  // namespace
