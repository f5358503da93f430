/*
 * Fills engine::ComponentTypes with the UI components, tying the type names and field names that
 * templates use to C++ classes and member pointers. RegisterUiTypes is the entry point: it first
 * calls the groups that have a registration function of their own, then registers the adapter,
 * world, camera and facility types itself, then the guide types, and last the engine's camera.
 * Nothing is created or run here. A field that is not listed is not reachable by name through
 * these registrations, so the lists also show which members are set up from data and which are
 * filled at run time.
 */
#include "ui/UiTypes.h"

#include "ui/camera/CameraMoverAndZoomer.h"
#include "ui/facility/MeshTextLocalization.h"
#include "ui/facility/SpecFacilityAuidoControl.h"
#include "util/RayManager.h"
#include "util/RayPriority.h"
#include "ui/screen/UIAdapter.h"
#include "ui/world/BuildAreaInfo.h"
#include "ui/world/PathHelper.h"
#include "ui/guide/GuideCanvas.h"
#include "ui/guide/GuideHands.h"
#include "ui/guide/GuideHintDialogAnim.h"
#include "ui/guide/GuideSignalReceiver.h"
#include "ui/debug/DebugAids.h"
#include "ui/localization/LocalizedText.h"
#include "ui/localization/XmlLocalizationHelper.h"
#include "ui/widgets/Widgets.h"

namespace HuntGame {

namespace {

// Has internal linkage, so the call in RegisterUiTypes is the way these types get registered. A
// new guide component belongs in this group.
void RegisterGuideTypes() {
  // Each string is a key of its own beside the member pointer. Renaming a C++ member leaves data
  // working as long as the string stays, while changing the string cuts off templates that use the
  // old one. Case counts as part of the key: "Mask" here has a capital, "material" has none.
  engine::ComponentTypes::Register<GuideCanvas>("HuntGame.GuideCanvas")
      .Field("canvas", &GuideCanvas::canvas)
      .Field("Mask", &GuideCanvas::Mask)
      .Field("material", &GuideCanvas::material)
      .Field("planeDistance", &GuideCanvas::planeDistance)
      .Field("highlightTemplate", &GuideCanvas::highlightTemplate)
      .Field("rootTransform", &GuideCanvas::rootTransform);
  engine::ComponentTypes::Register<GuideHighlight>("HuntGame.GuideHighlight")
      .Field("scaleDuration", &GuideHighlight::scaleDuration)
      .Field("isFullScene", &GuideHighlight::isFullScene)
      .Field("isAudition", &GuideHighlight::isAudition);
  // Registered by name alone: a template can name the type, but this registration offers it no
  // field to set. The same holds for the other entries without a Field call.
  engine::ComponentTypes::Register<GuideMask>("HuntGame.GuideMask");
  engine::ComponentTypes::Register<GuideResource>("HuntGame.GuideResource");
  engine::ComponentTypes::Register<DialogHint>("HuntGame.DialogHint");
  // The field strings repeat the member spelling letter for letter,
  // "skipAnimAndGoStraitToTypeText" included, so data has to use that spelling too.
  engine::ComponentTypes::Register<GuideHintDialogAnim>("HuntGame.GuideHintDialogAnim")
      .Field("dialogBoxMoveDuration", &GuideHintDialogAnim::dialogBoxMoveDuration)
      .Field("dialogBoxFadeDuration", &GuideHintDialogAnim::dialogBoxFadeDuration)
      .Field("characterPerSec", &GuideHintDialogAnim::characterPerSec)
      .Field("minDisplayTime", &GuideHintDialogAnim::minDisplayTime)
      .Field("manFadeDuration", &GuideHintDialogAnim::manFadeDuration)
      .Field("Player2dImage", &GuideHintDialogAnim::Player2dImage)
      .Field("localizedKey", &GuideHintDialogAnim::localizedKey)
      .Field("textStr", &GuideHintDialogAnim::textStr)
      .Field("skipAnimAndGoStraitToTypeText", &GuideHintDialogAnim::skipAnimAndGoStraitToTypeText);
  // The prefix "m_" is part of the registered field names "m_Container" and "m_DirectionLight".
  engine::ComponentTypes::Register<ModelDisplayOnUi>("HuntGame.ModelDisplayOnUi")
      .Field("m_Container", &ModelDisplayOnUi::m_Container)
      .Field("m_DirectionLight", &ModelDisplayOnUi::m_DirectionLight)
      .Field("baseScreenW", &ModelDisplayOnUi::baseScreenW)
      .Field("baseScreenH", &ModelDisplayOnUi::baseScreenH)
      .Field("texWidth", &ModelDisplayOnUi::texWidth)
      .Field("texHeight", &ModelDisplayOnUi::texHeight)
      .Field("baseCustomSize", &ModelDisplayOnUi::baseCustomSize)
      .Field("curShader", &ModelDisplayOnUi::curShader);
  // Differs from the next type name in more than its ending: "Ui" here, "UI" in
  // GuideHintUITargetAnimat.
  engine::ComponentTypes::Register<GuideHintUiTarget>("HuntGame.GuideHintUiTarget")
      .Field("targetPath", &GuideHintUiTarget::targetPath)
      .Field("isWorldObject", &GuideHintUiTarget::isWorldObject)
      .Field("put", &GuideHintUiTarget::put)
      .Field("handImage", &GuideHintUiTarget::handImage)
      .Field("putDelay", &GuideHintUiTarget::putDelay);
  // targetPath, put, handImage and putDelay are listed again although GuideHintUiTarget has fields
  // of the same names, because each registration binds pointers to the members of its own type.
  engine::ComponentTypes::Register<GuideHintUITargetAnimat>("HuntGame.GuideHintUITargetAnimat")
      .Field("targetPath", &GuideHintUITargetAnimat::targetPath)
      .Field("tarCanvas", &GuideHintUITargetAnimat::tarCanvas)
      .Field("parentCanvas", &GuideHintUITargetAnimat::parentCanvas)
      .Field("put", &GuideHintUITargetAnimat::put)
      .Field("hand", &GuideHintUITargetAnimat::hand)
      .Field("handImage", &GuideHintUITargetAnimat::handImage)
      .Field("putDelay", &GuideHintUITargetAnimat::putDelay)
      .Field("mask", &GuideHintUITargetAnimat::mask)
      .Field("showHint", &GuideHintUITargetAnimat::showHint)
      .Field("showMask", &GuideHintUITargetAnimat::showMask)
      .Field("maskSize", &GuideHintUITargetAnimat::maskSize);
  engine::ComponentTypes::Register<GuideTargetHand>("HuntGame.GuideTargetHand");
  // The string "ValidObject" starts with a capital, like the member it is bound to.
  engine::ComponentTypes::Register<PassEvent>("HuntGame.PassEvent").Field("ValidObject", &PassEvent::ValidObject);
  engine::ComponentTypes::Register<GuideSignalReceiver>("HuntGame.GuideSignalReceiver");
}

}  // namespace

// A component added to this module stays unknown to templates until it is registered here or in
// one of the functions called from here.
void RegisterUiTypes() {
  // Types with a registration function of their own are pulled in first, so a caller needs just
  // this one function for the whole UI.
  XmlLocalizationHelper::RegisterType();
  RegisterLocalizedTextTypes();
  RegisterDebugAidTypes();
  RegisterWidgetTypes();
  // One field name has a leading underscore and the other has none; both are keys exactly as
  // written.
  engine::ComponentTypes::Register<UIAdapter>("HuntGame.UIAdapter")
      .Field("worldUiScale", &UIAdapter::worldUiScale)
      .Field("_TargetDpi", &UIAdapter::_TargetDpi);
  engine::ComponentTypes::Register<CanvasScalerAutoMatch>("HuntGame.CanvasScalerAutoMatch")
      .Field("minWH", &CanvasScalerAutoMatch::minWH)
      .Field("maxWH", &CanvasScalerAutoMatch::maxWH)
      .Field("ipadThreshold", &CanvasScalerAutoMatch::ipadThreshold);
  engine::ComponentTypes::Register<SetUnscaledTime>("HuntGame.SetUnscaledTime");
  // The field is "serial" here but "Serial" in AudioAreaRange below, so entries cannot be copied
  // between the two types unchanged.
  engine::ComponentTypes::Register<BuildAreaInfo>("HuntGame.BuildAreaInfo")
      .Field("area", &BuildAreaInfo::area)
      .Field("serial", &BuildAreaInfo::serial)
      .Field("targetSize", &BuildAreaInfo::targetSize);
  engine::ComponentTypes::Register<UpgradePrefabLevel>("HuntGame.UpgradePrefabLevel")
      .Field("_unlockPersonPoint", &UpgradePrefabLevel::_unlockPersonPoint)
      .Field("_upgradeEffectPoint", &UpgradePrefabLevel::_upgradeEffectPoint)
      .Field("_unlockEffectPoint", &UpgradePrefabLevel::_unlockEffectPoint)
      .Field("_areaUnlockPoint", &UpgradePrefabLevel::_areaUnlockPoint)
      .Field("_childUpgradeUnlockPoint", &UpgradePrefabLevel::_childUpgradeUnlockPoint)
      .Field("_Level", &UpgradePrefabLevel::_Level);
  engine::ComponentTypes::Register<AudioAreaRange>("HuntGame.AudioAreaRange")
      .Field("Category", &AudioAreaRange::Category)
      .Field("Serial", &AudioAreaRange::Serial)
      .Field("RangeTransforms", &AudioAreaRange::RangeTransforms);
  // The key differs from the member name: data sets turns under "拐点数据", and "turns" is not
  // registered as a name.
  engine::ComponentTypes::Register<PathHelper>("HuntGame.PathHelper").Field("拐点数据", &PathHelper::turns);
  engine::ComponentTypes::Register<RayManager>("HuntGame.RayManager");
  engine::ComponentTypes::Register<RayPriority>("HuntGame.RayPriority").Field("Priority", &RayPriority::Priority);
  // Holds the tuning values and the prototype reference. rangeObj, anim, followingTarget and
  // currentStrategy are left out because the controller fills them at run time; rangeObj, for
  // example, is instantiated from rangeObjProto in Start. The list gives no defaults: those are
  // the member initialisers, such as 42 for cameraSizeMin and 56 for cameraSizeMax.
  engine::ComponentTypes::Register<CameraMoverAndZoomer>("HuntGame.CameraMoverAndZoomer")
      .Field("_camera", &CameraMoverAndZoomer::_camera)
      .Field("defaultSize", &CameraMoverAndZoomer::defaultSize)
      .Field("cameraSizeMin", &CameraMoverAndZoomer::cameraSizeMin)
      .Field("cameraSizeMax", &CameraMoverAndZoomer::cameraSizeMax)
      .Field("cameraSizeMinScaling", &CameraMoverAndZoomer::cameraSizeMinScaling)
      .Field("cameraAutoScaleBackDuration", &CameraMoverAndZoomer::cameraAutoScaleBackDuration)
      .Field("cameraMoveSpeedMul", &CameraMoverAndZoomer::cameraMoveSpeedMul)
      .Field("inertiaTime", &CameraMoverAndZoomer::inertiaTime)
      .Field("exp", &CameraMoverAndZoomer::exp)
      .Field("rangeObjProto", &CameraMoverAndZoomer::rangeObjProto)
      .Field("runCameraClamOrthographicSize", &CameraMoverAndZoomer::runCameraClamOrthographicSize);
  // Needs no field for its polygon, which is read from the child transforms of the object.
  engine::ComponentTypes::Register<CameraMoveRange>("HuntGame.CameraMoveRange");
  // Needs no field either: Start looks up both cameras.
  engine::ComponentTypes::Register<FollowMainCameraSize>("HuntGame.FollowMainCameraSize");
  engine::ComponentTypes::Register<SpecFacilityAuidoControl>("HuntGame.SpecFacilityAuidoControl")
      .Field("spreadDistanceMin", &SpecFacilityAuidoControl::spreadDistanceMin)
      .Field("spreadDistanceMax", &SpecFacilityAuidoControl::spreadDistanceMax);
  engine::ComponentTypes::Register<MeshTextLocalization>("HuntGame.MeshTextLocalization")
      .Field("key", &MeshTextLocalization::key);
  RegisterGuideTypes();
  // Scene files set up their own cameras.
  engine::ComponentTypes::Register<engine::Camera>("engine.Camera")
      .Field("orthographic", &engine::Camera::orthographic)
      .Field("orthographicSize", &engine::Camera::orthographicSize)
      .Field("fieldOfView", &engine::Camera::fieldOfView);
}

}  // namespace HuntGame
