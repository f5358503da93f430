/*
 * Runs bird and customer behaviour leaves on animal and customer records in a simulated hunt, and
 * checks outcomes, tags, random draws and transforms. Clip writes a template and its timeline as
 * content files, Bird builds a record whose tags name them, Run starts a leaf and makes its first
 * tick, and the stepper moves on by frames of 0.125 s. Tags are the shared state: one leaf writes
 * a clip, an alarm, an aim or a formation number, and another leaf or the test reads it back.
 * Content files and map points must be in place before the leaf that looks them up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "V2AnimalFixture.h"
#include "hunt/BirdTasks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/TimelineAsset.h"
#include "sim/HuntKeys.h"
#include "support/AllocationCounter.h"
#include "support/ScriptedRandom.h"
#include "util/AssetUtility.h"

namespace v2animal {
namespace {

namespace K = HuntSim::HuntKeys;
using HuntSim::HgState;
using ObjRef = engine::Ref<engine::GameObject>;

// Clip and Bird are joined by name alone: Clip writes the files, Bird writes tags that point to
// them. A name in the tags without its template makes the play leaf fail instead of throwing here.
class BirdTaskTest : public V2AnimalTest {
 protected:
  BirdTaskTest() {
    // The ground is already Acting when a test body begins, so a test about the start of acting
    // must first set it to Preparing.
    HuntGroundRegistry::SetHgState(kGround, HgState::Acting);
    stepper.Step();  // the first tick sees a frame time
  }

  // A clip template "name" whose timeline lasts `seconds`; with two outputs of the bird's stream name.
  void Clip(const std::string& name, float seconds, bool withDirector = true) {
    // The same string names the written file and the director's asset field below. If the two
    // differed, the template would load but its director would find no timeline.
    const std::string timeline = "Assets/_Project_Assets/Animation/Timeline/" + name + ".playable";
    const json track = {{"name", "Animation Track (1)"},
                        {"type", "Animation"},
                        {"output", "Animator"},
                        {"clips", json::array({{{"displayName", "Fly"},
                                                {"start", 0},
                                                {"duration", seconds},
                                                {"asset", {{"type", "AnimationPlayableAsset"},
                                                           {"fields", {{"clip", "Fly"}}}}}}})}};
    // The one track goes in twice, so the asset has two outputs of the same name and a test can
    // tell which of them gets the animator.
    const json doc = {{"format", "hunt-timeline/1"}, {"duration", seconds}, {"tracks", json::array({track, track})}};
    stepper.dir().Write("content/" + timeline, doc.dump());
    json root = {{"name", name}};
    // Without this component the template still loads and can be copied, but has nothing to play
    // it, which is a different failure from a missing file.
    if (withDirector)
      root["components"] = json::array(
          {{{"type", "engine.PlayableDirector"}, {"fields", {{"m_PlayableAsset", {{"asset", timeline}}}}}}});
    // GetPrefabAsset turns the short name into the asset path, so the file lands where a tag value
    // such as "Birds/Perch" leads.
    stepper.dir().Write("content/" + HuntGame::AssetUtility::GetPrefabAsset("Birds/" + name),
                        json({{"root", root}}).dump());
  }
  // A bird with an animator on a child, its clips of type "Idle" named in order.
  InfoPtr Bird(int uid, Vector3 at, const std::vector<std::string>& clips = {}, int batch = 0) {
    auto rec = Animal(uid, at);
    auto* wings = engine::GameObject::Create("wings");
    // The animator sits on a child, not on the body's root, so binding it needs a search through
    // the children.
    wings->transform()->SetParent(rec->player->transform(), false);
    wings->AddComponent<engine::Animator>();
    // The count and the numbered names are separate tags. Clips {"Perch", "Glide"} give a count of
    // 2, BirdIdleTimeline0 = "Birds/Perch" and BirdIdleTimeline1 = "Birds/Glide"; an empty list
    // gives a count of 0 and no name tag.
    rec->SetTag<int>("BirdIdleTimelineCount", static_cast<int>(clips.size()));
    for (std::size_t i = 0; i < clips.size(); ++i)
      rec->SetTag<std::string>("BirdIdleTimeline" + std::to_string(i), "Birds/" + clips[i]);
    // The batch is written even when it is 0, so a test that needs an animal without a batch must
    // use Animal instead.
    rec->SetTag<int>(K::BirdBatch, batch);
    return rec;
  }
  // An unset tag falls back to an empty reference, so the result is null when the bird carries no
  // clip.
  static engine::GameObject* CurClip(const InfoPtr& rec) { return rec->GetTag<ObjRef>(K::CurTimeline, ObjRef()).Get(); }
  // Counts from 1 because Run has already made the first tick. The cap of 400 ticks, 50 s of
  // frames, turns a leaf that does not end into a failed expectation rather than a hang.
  int TicksToEnd() {
    int ticks = 1;
    while (Outcome() == "running" && ticks < 400) {
      stepper.Step();
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(BirdTaskTest, AClipStartsAtTheBirdTurnedByTheSecondDrawAndCarriesIt) {
  Clip("Perch", 2);
  Clip("Glide", 3);
  auto bird = Bird(7, {4, 6, 8}, {"Perch", "Glide"});
  testsupport::ScriptedRandom random;
  // The queue order is the order of the leaf's draws. Index 1 of two clips picks Glide, and
  // swapping these two lines would send 45 to the clip draw.
  random.QueueInt(1);   // clip index
  random.QueueInt(45);  // yaw
  Run(Leaf("BirdPlayTimeline", {{"willVanishBeforeEnd", V(1)}}), bird);
  EXPECT_THAT(random.Draws(), ::testing::ElementsAre("Range(0,2)", "Range(0,360)"));
  engine::GameObject* clip = CurClip(bird);
  ASSERT_NE(clip, nullptr);
  // Keeps a reference that turns false once the object is destroyed; the raw pointer could not
  // show that later.
  const ObjRef clipRef(clip);
  EXPECT_EQ(clip->name, "Glide(Clone)");
  EXPECT_EQ(clip->transform()->position(), (Vector3{4, 6, 8}));
  EXPECT_NEAR(clip->transform()->eulerAngles().y, 45, 1e-3f);
  EXPECT_EQ(Body(bird)->parent(), clip->transform());
  EXPECT_EQ(Body(bird)->position(), (Vector3{4, 6, 8})) << "attached where it was";
  auto* director = clip->GetComponent<engine::PlayableDirector>();
  const auto& outputs = director->playableAsset->outputs();
  ASSERT_EQ(outputs.size(), 2u);
  auto* wings = bird->player->gameObject()->GetComponentInChildren<engine::Animator>();
  // Both outputs match by name, and the animator ends up bound to the last one while the first
  // stays unbound.
  EXPECT_EQ(director->GetGenericBinding(outputs[0].sourceObject.get()), nullptr);
  EXPECT_EQ(director->GetGenericBinding(outputs[1].sourceObject.get()), wings) << "the last output of the name";
  auto* task = Task<HuntSim::BirdPlayTimeline>();
  EXPECT_DOUBLE_EQ(task->duration, 3.0);
  // The 3 s clip less the margin of 1 s puts the mark 2 s from now. Time has not moved since Run,
  // so reading it here still gives the start.
  EXPECT_FLOAT_EQ(bird->GetTag<float>(K::WillVanishAtTime, 0), static_cast<float>(engine::Time::time()) + 2);
  // 3 s at 0.125 s a frame are 24 ticks, the start tick included.
  EXPECT_EQ(TicksToEnd(), 24);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(Body(bird)->parent(), nullptr);
  EXPECT_EQ(CurClip(bird), nullptr);
  // The bird is already free of the clip, but the object itself goes away with the frame, so one
  // more step is needed before the check.
  stepper.Step();
  EXPECT_FALSE(clipRef) << "destroyed";
}

TEST_F(BirdTaskTest, ACountOfZeroStillPlaysClipZeroAndANewClipReplacesTheOld) {
  Clip("Perch", 2);
  auto bird = Bird(7, {0, 1, 0}, {"Perch"});
  // Overwrites the count of 1 that Bird wrote but leaves BirdIdleTimeline0 in place, so index 0
  // still leads to a clip.
  bird->SetTag<int>("BirdIdleTimelineCount", 0);
  testsupport::ScriptedRandom random;
  Run(Leaf("BirdPlayTimelineOnPrepare"), bird);
  // Just the first draw matters here: with a count of 0 the range is empty and the index comes out
  // as 0.
  EXPECT_EQ(random.Draws().front(), "Range(0,0)");
  engine::GameObject* first = CurClip(bird);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "Perch(Clone)");
  const ObjRef firstRef(first);
  // Started again while the first clip is still current, so the leaf has to move the bird to the
  // new copy and drop the old one.
  Run(Leaf("BirdPlayTimelineOnPrepare"), bird);
  engine::GameObject* second = CurClip(bird);
  ASSERT_NE(second, nullptr);
  // Both copies come from the same template and share a name, so the test has to compare the
  // objects.
  EXPECT_NE(second, first);
  EXPECT_EQ(Body(bird)->parent(), second->transform());
  stepper.Step();
  EXPECT_FALSE(firstRef) << "the old clip is gone";
}

TEST_F(BirdTaskTest, AbortsComeBeforeTheEndAndTheMachinegunDoesNotAbort) {
  Clip("Perch", 1);
  struct Row {
    const char* name;
    json fields;
    // A plain function pointer, so the lambdas in the rows cannot capture; what they change must
    // come in through the record or be reachable by static calls.
    void (*arrange)(BehaviorInfo&);
    const char* want;
  };
  const std::vector<Row> rows = {
      {"alarmed", {{"abortByAlarm", true}}, [](BehaviorInfo& b) { b.SetTag<std::string>(K::BirdAlarmState, "Alarmed"); },
       "failed"},
      {"hit by a rifle", {{"abortByAttack", true}},
       [](BehaviorInfo& b) { b.SetTag<int>(K::AttackedByCustomer, 1); }, "failed"},
      {"hit by the machine gun", {{"abortByAttack", true}},
       [](BehaviorInfo& b) {
         // Both tags are set on purpose: the customer's hit alone aborts, as in the row above, and
         // the machine gun tag takes that effect away.
         b.SetTag<int>(K::AttackedByCustomer, 1);
         b.SetTag<int>(K::AttackedByMachinegun, 1);
       },
       "ok"},
      {"dead", {{"abortByDeath", true}}, [](BehaviorInfo& b) { b.isFree = false; }, "failed"},
      {"the ground starts acting", {{"abortByHgState", true}},
       [](BehaviorInfo&) { HuntGroundRegistry::SetHgState(kGround, HgState::Acting); }, "failed"},
      {"an acting ground when preparing is named", {{"abortByHgState", true}, {"abortOnHgState", "Preparing"}},
       [](BehaviorInfo&) {}, "ok"},
      {"every reason, no flag", json::object(),
       [](BehaviorInfo& b) {
         // All the abort reasons hold at once, yet with no flag set the clip runs to its end.
         b.SetTag<std::string>(K::BirdAlarmState, "Alarmed");
         b.SetTag<int>(K::AttackedByCustomer, 1);
         b.isFree = false;
       },
       "ok"},
  };
  int uid = 10;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new uid for each row keeps a dead or alarmed bird from an earlier row out of the next one.
    auto bird = Bird(++uid, {1, 2, 3}, {"Perch"});
    // Preparing until the row says otherwise, unless the row names preparing itself.
    HuntGroundRegistry::SetHgState(kGround, row.fields.contains("abortOnHgState") ? HgState::Acting : HgState::Preparing);
    Run(Leaf("BirdPlayTimeline", row.fields), bird);
    // Run made tick 1 and these six make 7, which is 0.875 s of a 1 s clip. The reason to abort
    // thus appears just before the tick that would end the clip, and "failed" proves that the
    // abort is looked at first.
    stepper.StepFrames(6);
    ASSERT_EQ(Outcome(), "running");
    row.arrange(*bird);
    stepper.Step();  // tick 8 would end the clip
    EXPECT_EQ(Outcome(), row.want);
    EXPECT_EQ(CurClip(bird), nullptr) << "cleaned up either way";
    EXPECT_EQ(Body(bird)->parent(), nullptr);
  }
}

TEST_F(BirdTaskTest, TheVanishMarkAndTheFadeFollowTheClipsEnd) {
  Clip("Long", 10);
  auto bird = Bird(7, {0, 5, 0}, {"Long"});
  int closed = 0;
  // Counts the calls, since the test has to show that the vanish mark closes the lock UI once and
  // not again on later ticks.
  AnimalActorOf(bird)->OnCloseLockUI = AnimalActor::Callback([&] { ++closed; });
  const float start = static_cast<float>(engine::Time::time());
  Run(Leaf("BirdPlayTimeline", {{"willVanishBeforeEnd", V(2)}, {"willFadeOutBeforeEnd", V(3)}}), bird);
  // The margins count back from the end of the 10 s clip: 10 - 2 = 8 s for the vanish mark and 10
  // - 3 = 7 s for the fade.
  EXPECT_FLOAT_EQ(bird->GetTag<float>(K::WillVanishAtTime, 0), start + 8);
  EXPECT_FLOAT_EQ(AnimalActorOf(bird)->fadeOutBegin, start + 7) << "a long clip fades too";
  EXPECT_FLOAT_EQ(AnimalActorOf(bird)->fadeOutDuration, 1);
  stepper.StepFrames(62);  // 63 ticks: 7.875 s
  EXPECT_FALSE(bird->GetTag<bool>(K::AnimalWillVanish, false));
  stepper.Step();  // 8 s
  EXPECT_TRUE(bird->GetTag<bool>(K::AnimalWillVanish, false));
  EXPECT_EQ(closed, 1);
  stepper.StepFrames(4);
  EXPECT_EQ(closed, 1) << "once";

  // A margin longer than the clip fades from the start.
  Run(Leaf("BirdPlayTimeline", {{"willFadeOutBeforeEnd", V(12)}}), bird);
  // 10 - 12 would put the fade 2 s before the clip began, so its begin is held at the current
  // time.
  EXPECT_FLOAT_EQ(AnimalActorOf(bird)->fadeOutBegin, static_cast<float>(engine::Time::time()));
}

TEST_F(BirdTaskTest, AClipThatCannotLoadChangesNothingAndFails) {
  Clip("Perch", 2);
  // This template has a valid timeline but no director, so it fails after the copy is made, later
  // than a missing template does.
  Clip("Bare", 2, false);
  auto bird = Bird(7, {0, 5, 0}, {"Perch"});
  Run(Leaf("BirdPlayTimelineOnPrepare"), bird);
  // This clip belongs to the first bird and keeps playing. The failing birds below are given it as
  // their current clip, to show that a failed load touches neither the tag nor the object.
  engine::GameObject* kept = CurClip(bird);
  ASSERT_NE(kept, nullptr);
  const ObjRef keptRef(kept);
  struct Row {
    const char* name;
    const char* clipName;  // null: unset
    const char* task;
  };
  const std::vector<Row> rows = {{"unset name", nullptr, "BirdPlayTimeline"},
                                 {"missing template", "Birds/Nowhere", "BirdPlayTimeline"},
                                 {"no director", "Birds/Bare", "BirdPlayTimelineOnPrepare"}};
  int uid = 20;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto other = Bird(++uid, {0, 0, 0});
    // A count of 1 leaves 0 as the index to draw, so the leaf is sure to read the name tag set, or
    // left unset, on the next line.
    other->SetTag<int>("BirdIdleTimelineCount", 1);
    if (row.clipName != nullptr) other->SetTag<std::string>("BirdIdleTimeline0", row.clipName);
    other->SetTag<ObjRef>(K::CurTimeline, ObjRef(kept));
    Run(Leaf(row.task), other);
    EXPECT_EQ(Outcome(), "failed");
    // The old clip is still current, so the leaf must load the new one before it lets go of
    // anything.
    EXPECT_EQ(CurClip(other), kept);
    EXPECT_EQ(Body(other)->parent(), nullptr);
  }
  EXPECT_EQ(Warnings("BirdPlayTimeline: no director in " + HuntGame::AssetUtility::GetPrefabAsset("Birds/Bare")), 1u);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "LoadAsset为空:" + HuntGame::AssetUtility::GetPrefabAsset("Birds/Nowhere")),
            1u);
  // Destruction shows after a step, both for the unwanted copy and for the kept clip, had it been
  // destroyed by mistake.
  stepper.Step();
  EXPECT_EQ(engine::GameObject::Find("Bare(Clone)"), nullptr) << "the copy without a director is destroyed";
  EXPECT_TRUE(keptRef);
}

TEST_F(BirdTaskTest, OnPrepareLeavesItsClipWhenTheGroundStartsAndCloseRemovesIt) {
  Clip("Perch", 1);
  // The fixture left the ground Acting, which would abort the leaf at once, so it goes back to
  // Preparing before Run.
  HuntGroundRegistry::SetHgState(kGround, HgState::Preparing);
  auto bird = Bird(7, {0, 5, 0}, {"Perch"});
  Run(Leaf("BirdPlayTimelineOnPrepare", {{"abortByHgState", true}}), bird);
  stepper.Step();
  HuntGroundRegistry::SetHgState(kGround, HgState::Acting);
  // This is tick 3 of the 8 the clip lasts, so the failure can come from the ground's state alone
  // and not from the clip's end.
  stepper.Step();
  EXPECT_EQ(Outcome(), "failed");
  engine::GameObject* clip = CurClip(bird);
  ASSERT_NE(clip, nullptr) << "left in place";
  EXPECT_EQ(Body(bird)->parent(), clip->transform());
  // The aborted leaf kept both the clip and the bird's place on it; this separate leaf does the
  // clean-up.
  Run(Leaf("BirdCloseTimeline"), bird);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(CurClip(bird), nullptr);
  EXPECT_EQ(Body(bird)->parent(), nullptr);
}

TEST_F(BirdTaskTest, AlarmingABatchMarksEveryoneButAlarmsOnlyItsBirds) {
  auto caller = Customer(1);
  auto inBatch = Bird(2, {}, {}, 2), otherBatch = Bird(3, {}, {}, 1), alsoInBatch = Bird(4, {}, {}, 2);
  auto customer = Customer(5);
  // Asked before the alarm as well, so the "ok" further down shows a change and not a state the
  // bird began with.
  Run({Leaf("IsBirdAlarmed")}, inBatch);
  EXPECT_EQ(Outcome(), "failed");
  // The caller is a customer outside the batch. The flag's name carries the batch number,
  // "BirdAlarmedBatch2" here, so alarms of different batches stay apart.
  Run(Leaf("AlarmBatchBirds", {{"birdBatch", V(2)}}), caller);
  EXPECT_EQ(Outcome(), "ok");
  for (const InfoPtr& r : {caller, inBatch, otherBatch, alsoInBatch, customer})
    EXPECT_TRUE(r->GetTag<bool>("BirdAlarmedBatch2", false)) << r->UID;
  EXPECT_EQ(inBatch->GetTag<std::string>(K::BirdAlarmState, ""), "Alarmed");
  EXPECT_EQ(alsoInBatch->GetTag<std::string>(K::BirdAlarmState, ""), "Alarmed");
  // The default makes an unset state read as Resting, so the check holds either way and rules out
  // just the alarm.
  EXPECT_EQ(otherBatch->GetTag<std::string>(K::BirdAlarmState, "Resting"), "Resting");
  EXPECT_EQ(customer->GetTag<std::string>(K::BirdAlarmState, "none"), "none") << "customers have no alarm state";
  Run(Leaf("IsBirdAlarmed"), inBatch);
  EXPECT_EQ(Outcome(), "ok");
  // The alarm above already put this batch's flag on the customer, so the wait ends on its first
  // tick.
  Run(Leaf("CustomerWaitAlarmBird", {{"birdBatch", V(2)}}), customer);
  EXPECT_EQ(Outcome(), "ok");
  Run(Leaf("CustomerWaitAlarmBird", {{"birdBatch", V(1)}}), customer);
  stepper.StepFrames(3);
  EXPECT_EQ(Outcome(), "running");
  // No bird of batch 1 has been alarmed, yet the flag on the customer's own record is enough to
  // end the wait.
  customer->SetTag<bool>("BirdAlarmedBatch1", true);
  stepper.Step();
  EXPECT_EQ(Outcome(), "ok");
}

TEST_F(BirdTaskTest, BatchDeathBatchNumberAndEscapePoints) {
  auto caller = Customer(1);
  auto bird = Bird(2, {3, 4, 5}, {}, 1);
  Run(Leaf("CheckBatchBirdAllDeath", {{"birdBatch", 5}}), caller);
  EXPECT_EQ(Outcome(), "ok") << "a batch without birds";
  Run(Leaf("CheckBatchBirdAllDeath", {{"birdBatch", 1}}), caller);
  EXPECT_EQ(Outcome(), "failed");
  // The bird stays in the list with its batch number; isFree = false alone makes the check count
  // it as dead.
  bird->isFree = false;
  Run(Leaf("CheckBatchBirdAllDeath", {{"birdBatch", 1}}), caller);
  EXPECT_EQ(Outcome(), "ok");

  Run(Leaf("GetBirdBatch", {{"birdBatch", Ref("b")}}), bird, json::array({Decl("b", "Int")}));
  EXPECT_EQ(Var<int>("b"), 1);
  // Animal writes no batch tag, so the leaf has to supply its own answer, -1, which differs from
  // batch 0.
  auto fresh = Animal(9);
  Run(Leaf("GetBirdBatch", {{"birdBatch", Ref("b")}}), fresh, json::array({Decl("b", "Int")}));
  EXPECT_EQ(Var<int>("b"), -1);

  // Just this one escape point exists. A draw of 2 finds it; a draw of 3 names a point that is
  // absent.
  Point(GroundPath("area1/esp2"), {30, 2, 40});
  const json escape = Leaf("BirdGetEscapePosAction", {{"posStr", Ref("s")}, {"posV3", Ref("p")}});
  const json vars = json::array({Decl("s", "String"), Decl("p", "Vector3")});
  for (const auto& [k, want] : std::vector<std::pair<int, Vector3>>{{2, {30, 2, 40}}, {3, {3, 4, 5}}}) {
    testsupport::ScriptedRandom random;
    random.QueueInt(k);
    Run(escape, bird, vars);
    EXPECT_THAT(random.Draws(), ::testing::ElementsAre("Range(0,4)"));
    // The path is given out even when the point is missing, so a filled string does not prove that
    // the place exists.
    EXPECT_EQ(Var<std::string>("s"), "HuntVer2BehaviorPoses/HuntGround2/area1/esp" + std::to_string(k));
    EXPECT_EQ(Var<Vector3>("p"), want) << "a missing point gives the bird's own position";
  }
  EXPECT_EQ(Warnings("BirdGetEscapePosAction: no escape point HuntVer2BehaviorPoses/HuntGround2/area1/esp3"), 1u);
}

TEST_F(BirdTaskTest, FormationNumbersCloseUpInListOrder) {
  const std::string key = "CustomerBirdHuntingFormation";
  std::vector<InfoPtr> customers;
  for (int i = 0; i < 4; ++i) {
    customers.push_back(Customer(10 + i));
    // Three bullets and none used make the customer count as armed; without ammunition it would
    // get -1 instead of a number.
    customers.back()->SetTag<int>(K::WeaponBulletAmount, 3);
  }
  // The old numbers 0, 2 and 5 have gaps and the last customer has none, so the result must close
  // the gaps and put the newcomer at the end: 0, 1, 2, 3.
  customers[0]->SetTag<int>(key, 0);
  customers[1]->SetTag<int>(key, 2);
  customers[2]->SetTag<int>(key, 5);  // customers[3] is new
  auto bird = Bird(20, {});
  const auto numbers = [&] {
    std::vector<int> out;
    // -7 is a default the leaf does not write, so an untouched record can be told from one that
    // was given -1.
    for (const InfoPtr& c : customers) out.push_back(c->GetTag<int>(key, -7));
    return out;
  };
  // One customer runs the leaf, but the numbers of the whole list are written again; the variable
  // receives the caller's own, 2.
  Run(Leaf("GetCustomerBirdHuntingFormation", {{"FormationSeq", Ref("seq")}}), customers[2],
      json::array({Decl("seq", "Int")}));
  EXPECT_EQ(numbers(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Var<int>("seq"), 2);
  EXPECT_EQ(bird->GetTag<int>(key, -7), -7) << "birds take no number";

  // Three used out of three leaves nothing to shoot. The customer drops to -1 and those behind it
  // move up, from 2 and 3 to 1 and 2.
  customers[1]->SetTag<int>(K::WeaponBulletUsed, 3);  // out of ammunition
  Run(Leaf("GetCustomerBirdHuntingFormation", {{"FormationSeq", Ref("seq")}}), customers[1],
      json::array({Decl("seq", "Int")}));
  EXPECT_EQ(numbers(), (std::vector<int>{0, -1, 1, 2}));
  EXPECT_EQ(Var<int>("seq"), -1);
  customers[3]->isFree = false;  // knocked out
  // The second customer is still out of ammunition and the fourth is down, so the third follows
  // the first directly and gets 1. No variable is bound for the result here; the tags are still
  // written.
  Run(Leaf("GetCustomerBirdHuntingFormation", {{"huntType", "Other"}}), customers[0]);
  EXPECT_EQ(customers[2]->GetTag<int>("CustomerOtherFormation", -7), 1) << "its own key per hunt type";
  EXPECT_EQ(customers[3]->GetTag<int>("CustomerOtherFormation", -7), -1);
}

TEST_F(BirdTaskTest, EachCustomerTakesADifferentUntouchedBirdOfTheBatch) {
  auto a = Customer(1), b = Customer(2), c = Customer(3);
  auto otherBatch = Bird(10, {}, {}, 1);
  auto hit = Bird(11, {}, {}, 2);
  // A bird that has been shot at is passed over, and so is the one below that is about to vanish,
  // though both are in the right batch.
  hit->SetTag<int>(K::LastShotMe, 1);
  auto leaving = Bird(12, {}, {}, 2);
  leaving->SetTag<bool>(K::AnimalWillVanish, true);
  auto first = Bird(13, {}, {}, 2), second = Bird(14, {}, {}, 2);
  const json find = Leaf("FindNotAimedAliveBird", {{"birdBatch", V(2)}, {"OutFoundAnimalUid", Ref("uid")}});
  const json vars = json::array({Decl("uid", "Int")});
  // Bird 10 is in another batch, 11 was hit and 12 is leaving, so 13 is the first that fits.
  Run(find, a, vars);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(Var<int>("uid"), 13);
  Run(find, b, vars);
  EXPECT_EQ(Var<int>("uid"), 14) << "a's choice is already written";
  // Both usable birds are now aimed at by others, so the third customer finds none.
  Run(find, c, vars);
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_EQ(Var<int>("uid"), -1);
  // Read with a default of 0, so -1 shows that the failing leaf wrote the tag and did not merely
  // leave it unset.
  EXPECT_EQ(c->GetTag<int>(K::AimingAnimal, 0), -1);
  EXPECT_EQ(a->GetTag<int>(K::AimingAnimal, 0), 13);
  (void)otherBatch;
}

// The waits of the animal, body, bird and spreading trees, ticked while they keep running.
TEST_F(BirdTaskTest, SteadyTicksAllocateNothing) {
  // The clip, like the drop, slide and prepare times below, is far longer than the ticks made
  // here, so no case ends while it is being measured.
  Clip("Long", 100);
  for (int i = 0; i < 12; ++i) Point(GroundPath("CustomerSpreadOutPoses/" + std::to_string(i)), {20.0f * i, 0, 0});
  // The row of points starts at x = 0 and this customer stands at x = -300, far enough away to be
  // still walking when the last check is made.
  auto customer = Customer(1, {-300, 0, 0});
  customer->SetTag<int>(K::WeaponBulletAmount, 2);
  customer->SetTag<int>(K::CustomerSpreadOutTargetStep, 4);
  auto other = Customer(2);
  other->SetTag<int>(K::WeaponBulletAmount, 2);
  auto bird = Bird(3, {0, 5, 0}, {"Long"}, 1);
  bird->SetTag<float>(K::PrepareWaitTime, 1000);
  const std::vector<std::pair<json, InfoPtr>> cases = {
      {Leaf("AnimalWaitOnPrepareAction"), bird},
      {Leaf("BodyDropToFloor", {{"dropTime", 100}, {"dropToY", V(0)}}), bird},
      {Leaf("AnimalBodySlideOutAction", {{"bodySlideTimeMin", V(100)}, {"bodySlideTimeMax", V(100)}}), bird},
      {Leaf("WaitBodyPickUp"), bird},
      {Leaf("BirdPlayTimeline", {{"abortByAlarm", true}, {"abortByAttack", true}, {"abortByDeath", true},
                                 {"abortByHgState", true}, {"abortOnHgState", "Preparing"},
                                 {"willVanishBeforeEnd", V(1)}}),
       bird},
      {Leaf("BirdPlayTimelineOnPrepare"), bird},
      {Leaf("CustomerWaitAlarmBird", {{"birdBatch", V(1)}}), customer},
      {Leaf("WaitAllAliveCustomerPreparedToBatch", {{"batch", 2}}), customer},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& [task, rec] = cases[i];
    SCOPED_TRACE(task.dump());
    Run(task, rec);
    // The tree is ticked directly rather than through the stepper, so the count holds the tree's
    // work and not that of the rest of the frame.
    bt::TreeComponent* tree = Tree(ref);
    ASSERT_NE(tree, nullptr);
    // Two ticks outside the count let one-time set-up happen first; the rule concerns the steady
    // state.
    tree->Tick();
    tree->Tick();
    long allocations = 0;
    {
      // The total is copied out inside this scope and checked after it, so that allocations made
      // by the test macros are not counted.
      testsupport::AllocationCounter counter;
      for (int t = 0; t < 8; ++t) tree->Tick();
      allocations = counter.Count();
    }
    EXPECT_EQ(Outcome(), "running");
    EXPECT_EQ(allocations, 0);
  }
  // The spread walk fails each tick while it walks: run it inside an endless repeater.
  json doc = simtest::Doc({{"type", "Repeater"},
                           {"fields", {{"Forever", true}}},
                           {"children", {{{"type", "Sequence"},
                                          {"children", {Leaf("GetSpreadOutPos", {{"SpreadOutStepPos", Ref("p")}}),
                                                        Leaf("CheckHasAliveAnimal"), Leaf("CheckHasAliveCustomer"),
                                                        Leaf("CheckCustoemrNotUseMachinegun"),
                                                        Leaf("CheckAllAliveCustomerPreparedToBatch",
                                                             {{"batch", V(2)}})}}}}}});
  doc["variables"] = json::array({Decl("p", "Vector3")});
  // The tree must be written before MakeScene is asked for it by name.
  WriteTree("SpreadLoop", doc.dump());
  // The manager from the cases above goes away at once, not at the frame's end, so that two do not
  // exist side by side when the new scene is made.
  if (managerObject != nullptr) engine::DestroyImmediate(managerObject);
  MakeScene({"SpreadLoop"});
  customer->behaviorTypeActing = "SpreadLoop";
  // Ends the last case's run before its handle is overwritten; after that line nothing here could
  // finish it.
  if (ref && !ref.IsFinished()) ref.Finish(false);
  ref = Start(customer);
  bt::TreeComponent* tree = Tree(ref);
  ASSERT_NE(tree, nullptr);
  tree->Tick();
  tree->Tick();
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (int t = 0; t < 8; ++t) tree->Tick();
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  // The default is 0, so -1 must have been written by the walk, which also proves that the loop
  // really ran while being counted.
  EXPECT_EQ(customer->GetTag<int>(K::CustomerSpreadOutCurStep, 0), -1) << "still short of the row";
}

}  // namespace
}  // namespace v2animal
