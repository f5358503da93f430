/*
 * Checks how a TimelineProxy drives a director and the animators bound to its tracks, and how
 * HelicopterTimeLineController builds such a proxy from its list of assets. The tests parse a
 * small JSON timeline, bind game objects by track name and compare the animators' enabled flags
 * with the play state. Stepping the fixture's engine carries playback past the end, which fires
 * the completion callback. The helicopter tests add index clamping, the setups in which no proxy
 * is built, and bindings loaded from a template. Exact log texts belong to the expected results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/TimelineAsset.h"
#include "sim/HelicopterTimeLineController.h"
#include "sim/SimTypes.h"
#include "sim/TimelineProxy.h"
#include "support/SimFixture.h"

namespace {

using engine::GameObject;
using HuntSim::HelicopterTimeLineController;
using HuntSim::TimelinePlayState;
using HuntSim::TimelineProxy;

// Two animation tracks with clips, one without, a duplicate clip name and a signal track; 1 s long.
constexpr const char* kFlight = R"({
  "format": "hunt-timeline/1",
  "duration": 1,
  "tracks": [
    {"name": "Body", "type": "Animation", "output": "Animator",
     "clips": [{"displayName": "Fly", "start": 0, "duration": 0.5, "asset": {"type": "AnimationPlayableAsset", "fields": {"n": 1}}},
               {"displayName": "Fly", "start": 0.5, "duration": 0.5, "asset": {"type": "AnimationPlayableAsset", "fields": {"n": 2}}}]},
    {"name": "Rotor", "type": "Animation", "output": "Animator",
     "clips": [{"displayName": "Spin", "start": 0, "duration": 1, "asset": {"type": "AnimationPlayableAsset"}}]},
    {"name": "Idle", "type": "Animation", "output": "Animator"},
    {"name": "Signals", "type": "Signal", "markers": [{"time": 0.5, "signal": "Half"}]}
  ]
})";

// Every call parses afresh, so two calls give distinct assets even for the same text. A parse
// error is reported with EXPECT because gtest's ASSERT macros need a function that returns void.
std::shared_ptr<engine::TimelineAsset> Timeline(const char* text = kFlight) {
  auto parsed = engine::TimelineAsset::Parse(text, "Flight.playable");
  EXPECT_TRUE(parsed.errors.empty());
  return parsed.asset;
}

class TimelineProxyTest : public testsupport::SimTest {
 protected:
  // Creates an object with an Animator, which On() relies on: it dereferences the component
  // without a null check.
  GameObject* Animated(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::Animator>();
    return go;
  }
  // The pointer is borrowed from the asset, so it is good only while the asset lives. Names are
  // compared exactly, the first match wins, and an unknown name gives null.
  const engine::TrackAsset* Track(const std::shared_ptr<engine::TimelineAsset>& asset, const std::string& name) {
    for (const auto& t : asset->tracks())
      if (t->name == name) return t.get();
    return nullptr;
  }
  static bool On(GameObject* go) { return go->GetComponent<engine::Animator>()->enabled(); }
  // Copies the texts of the error entries in log order, so a test can compare the whole list and
  // notice an extra message as well as a missing one.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(engine::ELogLevel::Error)) out.push_back(e.text);
    return out;
  }
};

TEST_F(TimelineProxyTest, InitIndexesTracksAndSyncsTheBoundAnimators) {
  auto asset = Timeline();
  GameObject* directorGo = GameObject::Create("Helicopter");
  auto* director = directorGo->AddComponent<engine::PlayableDirector>();
  director->playOnAwake = false;
  GameObject* body = Animated("Body");
  GameObject* rotor = Animated("Rotor");
  GameObject* idle = Animated("Idle");
  // Bound on the director before Init, because this test is about Init finding existing bindings;
  // the next test binds through the proxy instead.
  director->SetGenericBinding(Track(asset, "Body"), body);
  director->SetGenericBinding(Track(asset, "Rotor"), rotor);
  director->SetGenericBinding(Track(asset, "Idle"), idle);
  director->Play(asset);  // playing before Init: Init's own stop must report nothing

  int finished = 0;
  TimelineProxy proxy;
  // The fourth argument turns on the sync: Init collects the animators already bound to tracks
  // with clips and switches them off to match the paused state.
  proxy.Init("0", director, asset, true, [&] { ++finished; });
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(proxy.PlayState, TimelinePlayState::Paused);
  // Body is listed once although it has two clips; Idle has no clips, so its animator is left alone.
  ASSERT_EQ(proxy.animatorList().size(), 2u);
  EXPECT_EQ(proxy.animatorList()[0].Get(), body);
  EXPECT_EQ(proxy.animatorList()[1].Get(), rotor);
  EXPECT_FALSE(On(body));
  EXPECT_FALSE(On(rotor));
  EXPECT_TRUE(On(idle));

  proxy.Play();
  EXPECT_EQ(proxy.PlayState, TimelinePlayState::Playing);
  EXPECT_TRUE(On(body) && On(rotor));
  proxy.Pause();
  EXPECT_FALSE(On(body) || On(rotor));
  // Leaves a dead entry in the animator list. Resume has to get past it, still switch the body on,
  // and drop the entry, so the list shrinks from 2 to 1.
  engine::DestroyImmediate(rotor);
  proxy.Resume();
  EXPECT_TRUE(On(body));
  ASSERT_EQ(proxy.animatorList().size(), 1u);

  // Playing to the end raises the stopped event once; so does the proxy's own Stop.
  for (int i = 0; i < 10; ++i) stepper.Step();
  // Ten steps of 0.125 s make 1.25 s, beyond the 1 s timeline, and the callback must not repeat in
  // the frames after the end.
  EXPECT_EQ(finished, 1);
  proxy.Play();
  proxy.Stop();
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(proxy.PlayState, TimelinePlayState::Stopped);
  EXPECT_FALSE(On(body));

  // Dispose leaves the animators off and listens no more.
  proxy.Play();
  proxy.Dispose();
  // Stops a director that was playing when the proxy let go of it. The count stays at 2, which
  // shows that the proxy's callback is no longer attached.
  director->Stop();
  EXPECT_EQ(finished, 2);
  // The last Play switched this animator on, and neither Dispose nor the director's later stop
  // changes it.
  EXPECT_TRUE(On(body));
  // The body was bound on the director at the start, yet a disposed proxy answers null for the
  // track.
  EXPECT_EQ(proxy.GetBinding("Body"), nullptr);
}

TEST_F(TimelineProxyTest, BindingsTracksAndClips) {
  auto asset = Timeline();
  auto* director = GameObject::Create("Helicopter")->AddComponent<engine::PlayableDirector>();
  director->playOnAwake = false;
  TimelineProxy proxy;
  // Without sync and with nothing bound yet, Init has no animator to collect; the list fills
  // through SetBinding. A null callback is accepted.
  proxy.Init("0", director, asset, false, nullptr);

  GameObject* body = Animated("Body");
  proxy.SetBinding("Body", body);  // paused: off even without sync
  EXPECT_FALSE(On(body));
  EXPECT_EQ(proxy.GetBinding("Body"), body);
  GameObject* rotor = Animated("Rotor");
  auto* rotorAnimator = rotor->GetComponent<engine::Animator>();
  proxy.SetBinding("Rotor", rotorAnimator);  // a component is only bound
  EXPECT_TRUE(rotorAnimator->enabled());
  EXPECT_EQ(proxy.GetBinding("Rotor"), rotorAnimator);
  // Only the body counts: it was bound as a GameObject, so its animator joined the list. The rotor
  // was bound as a component and stayed out, which is also why it is still enabled.
  EXPECT_EQ(proxy.animatorList().size(), 1u);
  proxy.Play();
  GameObject* late = Animated("Late");
  proxy.SetBinding("Idle", late);  // playing: left on
  EXPECT_TRUE(On(late));

  // An unknown track name is ignored on writing, and reading it gives null or an empty track
  // record rather than a failure.
  proxy.SetBinding("Nope", body);
  EXPECT_EQ(proxy.GetBinding("Nope"), nullptr);
  EXPECT_EQ(proxy.GetTrack("Nope").sourceObject, nullptr);
  EXPECT_EQ(proxy.GetTrack("Body").sourceObject.get(), Track(asset, "Body"));

  // Drops whatever the calls above logged, so the checks below see just the messages of GetClip.
  log.Clear();
  const engine::TimelineClipAsset* fly = proxy.GetClip("Body", "Fly", "AnimationPlayableAsset");
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->fields.value("n", 0), 1);  // the first clip of a name wins
  // The clip exists but its asset has another type. This case gives null without an error, unlike
  // a missing track or clip name.
  EXPECT_EQ(proxy.GetClip("Body", "Fly", "ControlPlayableAsset"), nullptr);
  EXPECT_TRUE(Errors().empty());
  // The Idle track exists but has no clips, and GetClip reports it as a track not found. Body has
  // clips, so a wrong clip name there gives the second message, which names both track and clip.
  EXPECT_EQ(proxy.GetClip("Idle", "Fly", "AnimationPlayableAsset"), nullptr);
  EXPECT_EQ(proxy.GetClip("Body", "Land", "AnimationPlayableAsset"), nullptr);
  EXPECT_THAT(Errors(), ::testing::ElementsAre("GetClip not found trackName: Idle",
                                               "GetClip trackName: Body not found clipName: Land"));
}

TEST_F(TimelineProxyTest, ADuplicateStreamNameKeepsTheFirstAndWarns) {
  auto asset = Timeline(R"({"format": "hunt-timeline/1", "tracks": [
      {"name": "T", "type": "Animation", "output": "Animator", "clips": [{"displayName": "A", "start": 0, "duration": 1}]},
      {"name": "T", "type": "Animation", "output": "Animator", "clips": [{"displayName": "B", "start": 0, "duration": 1}]}]})");
  auto* director = GameObject::Create("Helicopter")->AddComponent<engine::PlayableDirector>();
  TimelineProxy proxy;
  proxy.Init("0", director, asset, true, nullptr);
  // Compares addresses, since both tracks are called T and the name could not tell them apart.
  EXPECT_EQ(proxy.GetTrack("T").sourceObject.get(), asset->tracks()[0].get());
  EXPECT_EQ(log.Entries(engine::ELogLevel::Warning).size(), 1u);
}

class HelicopterTest : public TimelineProxyTest {
 protected:
  // The object stays inactive until its assets and bindings are filled in, so whatever runs on
  // activation sees the complete setup. With director false the PlayableDirector is left out, for
  // the error case.
  HelicopterTimeLineController* Helicopter(int assets, bool director = true) {
    GameObject* go = GameObject::Create("Helicopter");
    go->SetActive(false);
    if (director) go->AddComponent<engine::PlayableDirector>()->playOnAwake = false;
    auto* c = go->AddComponent<HelicopterTimeLineController>();
    // Each entry is a separately parsed asset, so comparing pointers shows which index the
    // controller picked.
    for (int i = 0; i < assets; ++i) c->playableAssets.push_back(Timeline());
    body = Animated("Body");
    c->bindings.push_back({"Body", body->GetComponent<engine::Animator>()});
    go->SetActive(true);
    return c;
  }
  GameObject* body = nullptr;
};

// With three assets the valid indices are 0 to 2: 7 and 9 become 2, and -1 becomes 0. The proxy's
// name is the clamped index as text.
TEST_F(HelicopterTest, InitializeClampsTheIndexAndKeepsTheProxyOfThatIndex) {
  HelicopterTimeLineController* c = Helicopter(3);
  // Before Initialize there is no proxy, and the remaining time reads as zero.
  EXPECT_EQ(c->Remain(), 0.0f);
  c->Initialize(7);
  ASSERT_NE(c->proxy(), nullptr);
  EXPECT_EQ(c->proxy()->Name, "2");
  EXPECT_EQ(c->proxy()->Asset(), c->playableAssets[2]);
  EXPECT_EQ(c->proxy()->GetBinding("Body"), body->GetComponent<engine::Animator>());

  TimelineProxy* kept = c->proxy();
  GameObject* other = Animated("Other");
  // Changes the binding by hand as a marker: if Initialize(9) rebuilt the proxy or applied the
  // bindings again, Body would point back to the first animator.
  kept->SetBinding("Body", other);
  c->Initialize(9);
  EXPECT_EQ(c->proxy(), kept);
  EXPECT_EQ(kept->GetBinding("Body"), other);  // not bound again

  c->Initialize(-1);
  ASSERT_NE(c->proxy(), nullptr);
  EXPECT_EQ(c->proxy()->Name, "0");

  // The end of the flight: OnComplete first, then the log.
  std::vector<std::size_t> errorsAtComplete;
  // Records how many errors are logged at the moment of the callback. A single 0 proves both that
  // it ran once and that it ran before the completion message.
  c->OnComplete = [&] { errorsAtComplete.push_back(Errors().size()); };
  log.Clear();
  c->Play();
  // One step of 0.125 s into a 1 s timeline leaves 0.875 s.
  stepper.Step();
  EXPECT_FLOAT_EQ(c->Duration(), 1.0f);
  EXPECT_FLOAT_EQ(c->Time(), 0.125f);
  EXPECT_FLOAT_EQ(c->Remain(), 0.875f);
  // Brings the total to 11 steps, 1.375 s, which is past the end.
  stepper.StepFrames(10);
  EXPECT_THAT(errorsAtComplete, ::testing::ElementsAre(0u));
  EXPECT_THAT(Errors(), ::testing::ElementsAre("Time line Play complete ............................"));
}

TEST_F(HelicopterTest, WithoutTimelinesOrADirectorNothingIsBuilt) {
  struct Row {
    const char* label;
    int assets;
    bool director;
    const char* error;
  };
  const Row rows[] = {
      {"no timelines", 0, true, "HelicopterTimeLineController: Helicopter has no timelines; no timeline is set up"},
      {"no director", 2, false, "HelicopterTimeLineController: Helicopter has no director; no timeline is set up"},
  };
  // Initialize and Play are both called, but the list must hold exactly one error, so Play adds
  // none of its own when there is no proxy. The log is cleared for each row to keep the count
  // separate.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    log.Clear();
    HelicopterTimeLineController* c = Helicopter(row.assets, row.director);
    c->Initialize(0);
    c->Play();
    EXPECT_EQ(c->proxy(), nullptr);
    EXPECT_EQ(c->Remain(), 0.0f);
    EXPECT_THAT(Errors(), ::testing::ElementsAre(row.error));
  }
}

// The bindings load from a template and follow the copy's own animators.
TEST_F(HelicopterTest, TemplateBindingsPointIntoTheInstance) {
  // Comes before parsing because the template names its component types by string.
  HuntSim::RegisterSimTypes();
  // The reference 2 is the id of the child object Body, while the loaded binding is that object's
  // Animator.
  engine::AssetResult loaded = engine::ObjectTemplate::FromJson(R"({"root": {"id": 1, "name": "Helicopter",
    "components": [{"type": "HuntSim.HelicopterTimeLineController",
                    "fields": {"bindings": [{"trackName": "Body", "binding": {"ref": 2}}, {"trackName": "Rotor", "binding": null}]}}],
    "children": [{"id": 2, "name": "Body", "components": [{"type": "engine.Animator"}]}]}})",
                                                                "Helicopter");
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  log.ExpectNoErrors();
  EXPECT_TRUE(log.Entries(engine::ELogLevel::Warning).empty());
  auto tpl = std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset);
  // Two copies are needed: each binding must lead to the Body under its own root, not to one
  // shared by both.
  GameObject* a = engine::Instantiate(*tpl);
  GameObject* b = engine::Instantiate(*tpl);
  auto* ca = a->GetComponent<HelicopterTimeLineController>();
  ASSERT_NE(ca, nullptr);
  ASSERT_EQ(ca->bindings.size(), 2u);
  EXPECT_EQ(ca->bindings[0].trackName, "Body");
  EXPECT_EQ(ca->bindings[0].binding.Get(), a->transform()->Find("Body")->gameObject()->GetComponent<engine::Animator>());
  EXPECT_EQ(b->GetComponent<HelicopterTimeLineController>()->bindings[0].binding.Get(),
            b->transform()->Find("Body")->gameObject()->GetComponent<engine::Animator>());
  // A null binding keeps its entry, with the track name, and does not shorten the list.
  EXPECT_EQ(ca->bindings[1].binding.Get(), nullptr);
}

}  // namespace
