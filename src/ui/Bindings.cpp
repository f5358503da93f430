/*
 * Exposes the UI classes to scripts. RegisterUiBindings passes one table through a series of Bind
 * functions, and each of those in this file chains properties, fields, functions and methods onto
 * a Class under its script name. Native pointers to scene objects are wrapped in Ref handles on
 * the way out and unwrapped with Get() on the way in, mostly by small lambdas. The quoted names
 * are the contract with the scripts: changing one still compiles here but breaks the scripts that
 * use it.
 */
#include "ui/Bindings.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/script/Binder.h"
#include "ui/camera/CameraMoverAndZoomer.h"
#include "ui/debug/DebugAids.h"
#include "ui/widgets/Widgets.h"
#include "ui/facility/SpecFacilityAuidoControl.h"
#include "ui/guide/GuideCanvas.h"
#include "ui/guide/GuideHands.h"
#include "ui/guide/GuideHintDialogAnim.h"
#include "ui/guide/GuideSignalReceiver.h"
#include "ui/localization/FontBindings.h"
#include "ui/localization/LocalizationBindings.h"
#include "ui/localization/XmlBindings.h"
#include "ui/screen/UIAdapter.h"
#include "ui/world/BuildAreaInfo.h"

namespace HuntGame {
namespace {

using engine::Ref;
using engine::Transform;
using engine::Vector3;
using script::Class;
using script::Handle;
using C = CameraMoverAndZoomer;

// Binds the camera controller. Function entries are called on the class and Method entries on an
// object, whose reference arrives as self. FollowTarget is bound both ways, so the two kinds must
// not be mixed up when editing.
void BindCamera(script::BindingTable& table) {
  // A property given two lambdas can be read and written, as expStatic and SpeedRate are; one
  // given a single lambda, as instance, cam and LookAtPoint are, has a getter only. Reading
  // instance before a controller has run Awake logs an error and gives an empty handle, because
  // C::instance() does the check.
  Class<C>(table, "HuntGame.CameraMoverAndZoomer", Handle)
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return Ref<C>(C::instance()); })
      .Property("cam", [](C& self) { return Ref<engine::Camera>(self.cam()); })
      .Property("getAnimator", [](C& self) { return Ref<engine::Animator>(self.getAnimator()); })
      .StaticProperty(
          "expStatic", [] { return C::expStatic; }, [](float v) { C::expStatic = v; })
      .StaticProperty(
          "SpeedRate", [] { return C::SpeedRate; }, [](float v) { C::SpeedRate = v; })
      .StaticProperty("LookAtPoint", [] { return C::LookAtPoint; })
      .Field("runCameraClamOrthographicSize", &C::runCameraClamOrthographicSize)
      .Field("defaultSize", &C::defaultSize)
      .Field("cameraSizeMin", &C::cameraSizeMin)
      .Field("cameraSizeMax", &C::cameraSizeMax)
      .Field("cameraSizeMinScaling", &C::cameraSizeMinScaling)
      .Field("cameraAutoScaleBackDuration", &C::cameraAutoScaleBackDuration)
      .Field("cameraMoveSpeedMul", &C::cameraMoveSpeedMul)
      .Field("inertiaTime", &C::inertiaTime)
      .Field("exp", &C::exp)
      .Field("followingTarget", &C::followingTarget)
      .Function("GetCamera", [] { return Ref<engine::Camera>(C::GetCamera()); })
      .Function("GetDefaultSize", &C::GetDefaultSize)
      .Method("GetCamSize", [](C& self) { return self.GetCamSize(); })
      .Function("SetMoveRange", &C::SetMoveRange)
      .Method("GetLookAtPoint", [](C& self) { return Ref<Transform>(self.GetLookAtPoint()); })
      .Function("GetCameraLookAtPos", [] { return Ref<Transform>(C::GetCameraLookAtPos()); })
      .Method("GetLookAtV3", [](C& self, float h) { return self.GetLookAtV3(h); })
      .Method("GetLookAtV3H0", [](C& self) { return self.GetLookAtV3H0(); })
      .Function("FollowTarget",
                [](Ref<Transform> dest, float speed, float targetSize, bool alwaysLookAt, bool autoStop) {
                  // The static form hands its result back to the script, while MoveToTarget below
                  // passes nothing back. An empty dest handle goes through as a null pointer,
                  // since no check is made at this level.
                  return C::FollowTarget(dest.Get(), speed, targetSize, alwaysLookAt, autoStop);
                })
      .Function("MoveToTarget",
                [](Ref<Transform> dest, float time, float targetSize, bool alwaysLookAt, bool autoStop) {
                  // The second argument is a time here but a speed in the static FollowTarget.
                  // Both are floats, so exchanging the two calls compiles without complaint.
                  C::MoveToTarget(dest.Get(), time, targetSize, alwaysLookAt, autoStop);
                })
      .Method("FollowTarget",
              [](C& self, Ref<Transform> target, float snap, Vector3 offset, float targetSize, float duration,
                 float autoStop) { self.FollowTarget(target.Get(), snap, offset, targetSize, duration, autoStop); })
      .Method("FollowTarget",
              [](C& self, Ref<Transform> target, float snap, float duration, float autoStop) {
                // Shares its script name with the six-argument method above and differs in lacking
                // offset and targetSize. Calls are told apart by their arguments, so a change to
                // either parameter list can affect which one a script call reaches.
                self.FollowTarget(target.Get(), snap, duration, autoStop);
              })
      .Method("FollowTargetAsymptotic",
              [](C& self, Ref<Transform> target, float snap, float duration, float autoStop) {
                // Takes the same four arguments as the short FollowTarget, so a script can switch
                // between the two by changing the name alone.
                self.FollowTargetAsymptotic(target.Get(), snap, duration, autoStop);
              })
      .Method("FollowTargetoffset",
              [](C& self, Ref<Transform> target, float snap, Vector3 offset, float duration, float autoStop) {
                // The offset comes third, straight after snap, as in the long FollowTarget, but
                // there is no targetSize after it.
                self.FollowTargetoffset(target.Get(), snap, offset, duration, autoStop);
              })
      .Function("FollowTargetWithOffset",
                [](Ref<Transform> target, float snap, Vector3 offset, float autoStop) {
                  // The static counterpart takes no duration. Its autoStop is a float, as in the
                  // instance methods, whereas the static FollowTarget and MoveToTarget take a
                  // bool.
                  C::FollowTargetWithOffset(target.Get(), snap, offset, autoStop);
                })
      .Function("StopFollow", &C::StopFollow)
      .Method("StopFollowTarget", [](C& self) { self.StopFollowTarget(); })
      .Method("AllowNotFollow", [](C& self) { self.AllowNotFollow(); })
      // The pointer event is not read.
      .Method("OnBeginDrag", [](C& self) { self.BeginDrag(); })
      .Method("OnDrag", [](C& self) { self.Drag(); })
      .Method("OnEndDrag", [](C& self) { self.EndDrag(); })
      .Method("OnPointerClick",
              [](C& self, std::shared_ptr<engine::PointerEventData> data) {
                // Unlike the drag handlers, the click handler reads its event and takes it by
                // reference, so a call without data must end here; dereferencing a null shared_ptr
                // is undefined behaviour.
                if (data) self.OnPointerClick(*data);
              })
      .Method("Set", [](C& self, float speedMul, float inertia, float inertiaExp) {
        // All three arguments are floats, so the compiler cannot catch a swapped pair; keep the
        // order of multiplier, inertia, exponent.
        self.Set(speedMul, inertia, inertiaExp);
      })
      .Function("KeepOutCarmera", &C::KeepOutCarmera)
      .Function("NotKeepOutCarmera", &C::NotKeepOutCarmera);
}

// Binds the screen adapter. Instance is set in UIAdapter::Awake and the sizes and anchors in
// OnEnable, so a script running before those reads whatever the members started with.
void BindScreen(script::BindingTable& table) {
  // The getters take a const self, so they cannot alter the adapter; SetResolutionMul is the one
  // method bound here that needs a mutable one.
  Class<UIAdapter>(table, "HuntGame.UIAdapter", Handle)
      .Base<engine::Component>()
      .StaticProperty("Instance", [] { return UIAdapter::Instance; })
      .Field("InitDone", &UIAdapter::InitDone)
      .Method("GetDefaultWidth", [](const UIAdapter& self) { return self.GetDefaultWidth(); })
      .Method("GetDefaultHeight", [](const UIAdapter& self) { return self.GetDefaultHeight(); })
      .Method("GetAnchor", [](const UIAdapter& self) { return self.GetAnchor(); })
      .Method("SetResolutionMul", [](UIAdapter& self, float mul) { self.SetResolutionMul(mul); })
      .Method("GetWorldUiScale", [](const UIAdapter& self) { return self.GetWorldUiScale(); });
}

// Binds the scene markers that scripts look up by key: build areas and audio ranges.
void BindWorldMarkers(script::BindingTable& table) {
  // GetAreaInfo has two overloads, so a plain member address would be ambiguous. The lambdas pick
  // one each, by area and serial or by a ready-made key, and wrap the pointer they get.
  Class<BuildAreaInfo>(table, "HuntGame.BuildAreaInfo", Handle)
      .Base<engine::Component>()
      .Field("area", &BuildAreaInfo::area)
      .Field("serial", &BuildAreaInfo::serial)
      .Field("targetSize", &BuildAreaInfo::targetSize)
      .Function("GetAreaInfo",
                [](const std::string& area, int serial) { return Ref<BuildAreaInfo>(BuildAreaInfo::GetAreaInfo(area, serial)); })
      .Function("GetAreaInfo", [](const std::string& key) { return Ref<BuildAreaInfo>(BuildAreaInfo::GetAreaInfo(key)); })
      .Method("Focus", [](BuildAreaInfo& self) { return Ref<Transform>(self.Focus()); })
      .Method("PlayAnimation", [](BuildAreaInfo& self, bool play) { self.PlayAnimation(play); })
      .Method("ArrowActive", [](BuildAreaInfo& self, bool active) { self.ArrowActive(active); })
      .Method("PlusActive", [](BuildAreaInfo& self, bool active) { self.PlusActive(active); })
      .Method("Active", [](BuildAreaInfo& self, bool active) { self.Active(active); });

  // GetRange is called on the class and yields a handle, so holding the result in a script does
  // not make the script an owner of the marker.
  Class<AudioAreaRange>(table, "HuntGame.AudioAreaRange", Handle)
      .Base<engine::Component>()
      .Function("GetRange", [](const std::string& key) { return Ref<AudioAreaRange>(AudioAreaRange::GetRange(key)); })
      .Field("Category", &AudioAreaRange::Category)
      .Field("Serial", &AudioAreaRange::Serial)
      .Field("RangeTransforms", &AudioAreaRange::RangeTransforms)
      .Field("Range", &AudioAreaRange::Range);
}

using engine::GameObject;
using engine::Vector2;

// Binds the guide overlay from the manager down to the canvas, its highlights and its mask,
// followed by the guide settings and resources. The binding kinds differ: components are bound as
// Handle, while the manager and the settings class use ByRef.
void BindGuideOverlay(script::BindingTable& table) {
  using M = GuideObjectManager;
  // The manager is a process-wide object, not a component, so it has no Base and reaches the
  // scripts through a shared_ptr. Its GetGuideCanvas still returns a handle, because the canvas is
  // a component.
  Class<M>(table, "HuntGame.GuideObjectManager", script::ByRef)
      .Function("GetInstance",
                [] {
                  // The manager lives for the process; the scripts share it, never own it.
                  static const std::shared_ptr<M> shared(&M::GetInstance(), [](M*) {});
                  // The pointer is built on the first call and copied on later ones, so the script
                  // references share one control block. The empty deleter matters: the default one
                  // would delete an object that GetInstance hands out by reference.
                  return shared;
                })
      .Property("_guideCanvas", [](M& self) { return self._guideCanvas; })
      .Method("Init", [](M& self, std::shared_ptr<engine::ObjectTemplate> prefab) { self.Init(prefab); })
      .Method("GetGuideCanvas", [](M& self) { return Ref<GuideCanvas>(self.GetGuideCanvas()); })
      .Method("ShowHints", [](M& self, const std::string& path, Ref<GameObject> hint) { self.ShowHints(path, hint.Get()); })
      .Method("ClearHints", [](M& self) { self.ClearHints(); })
      .Method("Show", [](M& self) { self.Show(); })
      .Method("Hide", [](M& self) { self.Hide(); })
      .Method("ShowCurrentGuideName", [](M& self, const std::string& purpose, const std::string& step,
                                         const std::string& finished) { self.ShowCurrentGuideName(purpose, step, finished); });

  // The material setter has three outcomes. An empty handle clears the material; the handle just
  // read from the canvas compares equal and changes nothing, so existing sharing survives; any
  // other material is copied. After a copy, reading the property gives a handle to the copy, and
  // later edits to the material the script assigned do not show on the canvas. The highlights
  // getter returns the member by value, not by reference.
  Class<GuideCanvas>(table, "HuntGame.GuideCanvas", Handle)
      .Base<engine::Component>()
      .Field("canvas", &GuideCanvas::canvas)
      .Field("Mask", &GuideCanvas::Mask)
      .Property(
          "material", [](GuideCanvas& self) { return Ref<engine::Material>(self.material.get()); },
          [](GuideCanvas& self, Ref<engine::Material> m) {
            // A handle cannot share ownership: another material is kept as a copy.
            if (!m)
              self.material = nullptr;
            else if (m.Get() != self.material.get())
              self.material = std::make_shared<engine::Material>(*m);
          })
      .Field("planeDistance", &GuideCanvas::planeDistance)
      .Field("highlightTemplate", &GuideCanvas::highlightTemplate)
      .Field("rootTransform", &GuideCanvas::rootTransform)
      .Field("currentGuidePurposeName", &GuideCanvas::currentGuidePurposeName)
      .Field("currentGuideStepName", &GuideCanvas::currentGuideStepName)
      .Field("currentFinishedGuideStepName", &GuideCanvas::currentFinishedGuideStepName)
      .Property("root", [](GuideCanvas& self) { return Ref<Transform>(self.root()); })
      .Property("hints", [](GuideCanvas& self) { return Ref<Transform>(self.hints()); })
      .Property("highlights", [](GuideCanvas& self) { return self.highlights; })
      .Method("Show",
              [](GuideCanvas& self, std::vector<Ref<GameObject>> targets, Ref<GameObject> hint) {
                // Show wants raw pointers, so the handles are unwrapped into a temporary list that
                // lives only until this call ends.
                std::vector<GameObject*> entries;
                // Empty handles are not skipped. Three targets with the second one empty give
                // three entries with a null in the middle, so positions still match the script's
                // list.
                for (const Ref<GameObject>& t : targets) entries.push_back(t.Get());
                // An empty hint arrives as null, which lets a script show targets without passing
                // a hint object.
                self.Show(entries, hint.Get());
              })
      .Method("Hide", [](GuideCanvas& self) { self.Hide(); })
      .Method("BlockRaycast", [](GuideCanvas& self, bool block) { self.BlockRaycast(block); })
      .Method("Clear", [](GuideCanvas& self) { self.Clear(); })
      .Method("HitTestHighlights", [](GuideCanvas& self, Vector2 point, Ref<engine::Camera> cam) {
        // The camera may be an empty handle and then arrives as null; the result goes back to the
        // script unchanged.
        return self.HitTestHighlights(point, cam.Get());
      });

  // The base is Image, not Component as for the canvas, so the script class must keep matching the
  // C++ inheritance if either changes.
  Class<GuideHighlight>(table, "HuntGame.GuideHighlight", Handle)
      .Base<engine::Image>()
      .Field("target", &GuideHighlight::target)
      .Field("isFullScene", &GuideHighlight::isFullScene)
      .Field("isAudition", &GuideHighlight::isAudition)
      .Field("targetIsRender", &GuideHighlight::targetIsRender)
      .Method("HitTest", [](GuideHighlight& self, Vector2 point, Ref<engine::Camera> cam) {
        // Takes the same point and camera as the canvas's HitTestHighlights, but asks this one
        // highlight.
        return self.HitTest(point, cam.Get());
      });

  // The mask adds a single method to what it takes from Image; it exposes no fields of its own.
  Class<GuideMask>(table, "HuntGame.GuideMask", Handle)
      .Base<engine::Image>()
      .Method("IsRaycastLocationValid", [](GuideMask& self, Vector2 point, Ref<engine::Camera> cam) {
        return self.IsRaycastLocationValid(point, cam.Get());
      });

  // Only static functions are bound, so scripts call them on the class and need no instance.
  // Neither is overloaded, so their addresses can be passed directly.
  Class<GuideSetting>(table, "HuntGame.GuideSetting", script::ByRef)
      .Function("GetIsSkip", &GuideSetting::GetIsSkip)
      .Function("GetSaveKey", &GuideSetting::GetSaveKey);

  // LoadV2Guide takes its callback by value and moves it on, which avoids a second copy and leaves
  // the native function in charge of how long the callback lives. Instance is wrapped in a handle
  // because it refers to a component.
  Class<GuideResource>(table, "HuntGame.GuideResource", Handle)
      .Base<engine::Component>()
      .StaticProperty("Instance", [] { return Ref<GuideResource>(GuideResource::Instance()); })
      .Function("LoadV2Guide", [](GuideResource::Complete complete) { GuideResource::LoadV2Guide(std::move(complete)); });
}

// Binds the guide dialog. The click delegate is moved into SetClickAction, so the binding keeps no
// copy of it.
void BindGuideDialog(script::BindingTable& table) {
  using D = GuideHintDialogAnim;
  // SetUp takes three strings in a row: content, animation, then the speaker's name. Nothing but
  // their order tells them apart, so reordering them in C++ without changing this lambda would
  // still compile and mix up the texts.
  Class<D>(table, "HuntGame.GuideHintDialogAnim", Handle)
      .Base<engine::Component>()
      .Field("characterPerSec", &D::characterPerSec)
      .Field("minDisplayTime", &D::minDisplayTime)
      .Field("Player2dImage", &D::Player2dImage)
      .Field("localizedKey", &D::localizedKey)
      .Field("clickFullSceneAction", &D::clickFullSceneAction)
      .Method("SetClickAction", [](D& self, script::Delegate<void()> act) { self.SetClickAction(std::move(act)); })
      .Method("Init", [](D& self) { self.Init(); })
      .Method("SetModel", [](D& self, const std::string& name) { self.SetModel(name); })
      .Method("SetUp", [](D& self, const std::string& content, const std::string& animation, const std::string& npcName,
                          bool is3d) { self.SetUp(content, animation, npcName, is3d); })
      .Method("OnClickedFullScreen", [](D& self) { self.OnClickedFullScreen(); });
}

// Binds the classes that point at a guide target and those that receive its clicks. Both
// SetClickAction methods take a GuideClick by value and move it on.
void BindGuideHands(script::BindingTable& table) {
  using H = GuideHintUiTarget;
  // clickAction is reachable as a field as well as through SetClickAction, so a change to how the
  // action is stored has to suit both routes.
  Class<H>(table, "HuntGame.GuideHintUiTarget", Handle)
      .Base<engine::Component>()
      .Field("targetPath", &H::targetPath)
      .Field("isWorldObject", &H::isWorldObject)
      .Field("handImage", &H::handImage)
      .Field("clickAction", &H::clickAction)
      .Method("SetClickAction", [](H& self, GuideClick act) { self.SetClickAction(std::move(act)); });

  using A = GuideHintUITargetAnimat;
  // Several field names repeat those of GuideHintUiTarget, but the two are bound as separate
  // classes with Component as their base. A field added to one does not appear on the other.
  Class<A>(table, "HuntGame.GuideHintUITargetAnimat", Handle)
      .Base<engine::Component>()
      .Field("targetPath", &A::targetPath)
      .Field("handImage", &A::handImage)
      .Field("mask", &A::mask)
      .Field("clickAction", &A::clickAction)
      .Field("showHint", &A::showHint)
      .Field("showMask", &A::showMask)
      .Field("maskSize", &A::maskSize)
      .Method("SetClickAction", [](A& self, GuideClick act) { self.SetClickAction(std::move(act)); });

  // Only the click handler is exposed, so a script can forward a click to the hand but finds no
  // state to set here.
  Class<GuideTargetHand>(table, "HuntGame.GuideTargetHand", Handle)
      .Base<engine::Component>()
      .Method("OnPointerClick", [](GuideTargetHand& self, std::shared_ptr<engine::PointerEventData> data) {
        // The handler takes the event by reference, so a call without one is dropped.
        if (data) self.OnPointerClick(*data);
      });

  // ValidObject is bound as a field, so it belongs to one component and is not shared between
  // them.
  Class<PassEvent>(table, "HuntGame.PassEvent", Handle)
      .Base<engine::Component>()
      .Field("ValidObject", &PassEvent::ValidObject)
      .Method("OnPointerClick", [](PassEvent& self, std::shared_ptr<engine::PointerEventData> data) {
        // As with the hand, a null event must stop here because it is dereferenced for the call.
        if (data) self.OnPointerClick(*data);
      });
}

// Binds the receiver of guide signals. Its handler fields and methods pair up by name, the field
// adding "On" or "On_" to the method's name, as OnPopUp does to PopUp. The exception is
// CarriedToHospital, which stands beside OnCarried. A new signal needs both entries here to be
// usable in the same way.
void BindGuideSignals(script::BindingTable& table) {
  using R = GuideSignalReceiver;
  // timeline has a getter only, so scripts cannot replace it through this property. The two group
  // audio methods look alike but differ in their argument: the A form takes a group name and the B
  // form a Transform handle.
  Class<R>(table, "HuntGame.GuideSignalReceiver", Handle)
      .Base<engine::Component>()
      .Property("timeline", [](R& self) { return self.timeline; })
      .Field("OnShowMoney", &R::OnShowMoney)
      .Field("OnShowAnimalMoney1", &R::OnShowAnimalMoney1)
      .Field("OnShowAnimalMoney2", &R::OnShowAnimalMoney2)
      .Field("On_Guide_Horse_ShowAngryDialog", &R::On_Guide_Horse_ShowAngryDialog)
      .Field("On_Guide_Horse_CustomerBeginLeave", &R::On_Guide_Horse_CustomerBeginLeave)
      .Field("On_Guide_RaityLoots_PigDie", &R::On_Guide_RaityLoots_PigDie)
      .Field("On_Guide_RaityLoots_FollowDrops", &R::On_Guide_RaityLoots_FollowDrops)
      .Field("OnPopUp", &R::OnPopUp)
      .Field("OnPause", &R::OnPause)
      .Field("On_Guide_Hospital_Dialog1", &R::On_Guide_Hospital_Dialog1)
      .Field("On_Guide_Hospital_Dialog2", &R::On_Guide_Hospital_Dialog2)
      .Field("On_Guide_Hospital_Dialog3", &R::On_Guide_Hospital_Dialog3)
      .Field("OnCarried", &R::OnCarried)
      .Field("tmpGroup", &R::tmpGroup)
      .Method("ShowMoney", [](R& self) { self.ShowMoney(); })
      .Method("ShowAnimalMoney1", [](R& self) { self.ShowAnimalMoney1(); })
      .Method("ShowAnimalMoney2", [](R& self) { self.ShowAnimalMoney2(); })
      .Method("Guide_Horse_ShowAngryDialog", [](R& self) { self.Guide_Horse_ShowAngryDialog(); })
      .Method("Guide_Horse_CustomerBeginLeave", [](R& self) { self.Guide_Horse_CustomerBeginLeave(); })
      .Method("Guide_RaityLoots_PigDie", [](R& self) { self.Guide_RaityLoots_PigDie(); })
      .Method("Guide_RaityLoots_FollowDrops", [](R& self) { self.Guide_RaityLoots_FollowDrops(); })
      .Method("PopUp", [](R& self) { self.PopUp(); })
      .Method("Pause", [](R& self) { self.Pause(); })
      .Method("Guide_Hospital_Dialog1", [](R& self) { self.Guide_Hospital_Dialog1(); })
      .Method("Guide_Hospital_Dialog2", [](R& self) { self.Guide_Hospital_Dialog2(); })
      .Method("Guide_Hospital_Dialog3", [](R& self) { self.Guide_Hospital_Dialog3(); })
      .Method("CarriedToHospital", [](R& self) { self.CarriedToHospital(); })
      .Method("Play3dAudioFollowGunShot", [](R& self, Ref<Transform> t) { self.Play3dAudioFollowGunShot(t.Get()); })
      .Method("Play3dAudioGuideByGroupA", [](R& self, const std::string& group) { self.Play3dAudioGuideByGroupA(group); })
      .Method("Play3dAudioGuideByGroupB", [](R& self, Ref<Transform> t) { self.Play3dAudioGuideByGroupB(t.Get()); });
}

// Binds the facility sound control. Mute is a static member, so one write affects every control at
// once, whereas the spread distances belong to the single component.
void BindFacilityAudio(script::BindingTable& table) {
  using F = SpecFacilityAuidoControl;
  // PitchTransition takes start, end and time as three floats, so their order is the only thing
  // separating a pitch from a duration.
  Class<F>(table, "HuntGame.SpecFacilityAuidoControl", Handle)
      .Base<engine::Component>()
      .StaticProperty(
          "Mute", [] { return F::Mute; }, [](bool v) { F::Mute = v; })
      .Field("spreadDistanceMin", &F::spreadDistanceMin)
      .Field("spreadDistanceMax", &F::spreadDistanceMax)
      .Method("Play", [](F& self) { self.Play(); })
      .Method("Stop", [](F& self) { self.Stop(); })
      .Method("PitchTransition", [](F& self, float start, float end, float time) { self.PitchTransition(start, end, time); });
}

}  // namespace

// The single way into this file's Bind functions, which sit in an unnamed namespace and cannot be
// called from elsewhere. A new one must be added here, or its classes never reach the table.
void RegisterUiBindings(script::BindingTable& table) {
  BindCamera(table);
  // This function and BindWidgets come from included headers, so their entries are changed there
  // and not in this file.
  BindDebugAids(table);
  BindWidgets(table);
  BindScreen(table);
  BindWorldMarkers(table);
  BindGuideOverlay(table);
  BindGuideDialog(table);
  BindGuideHands(table);
  BindGuideSignals(table);
  BindFacilityAudio(table);
  // The last three calls also lead out of this file, to the localisation headers; they fill the
  // same table as the calls above.
  BindLocalization(table);
  BindLocalizedFonts(table);
  BindXmlLocalization(table);
}

}  // namespace HuntGame
