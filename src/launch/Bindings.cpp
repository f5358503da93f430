/*
 * Publishes native classes to the scripts by filling a binding table with names, fields,
 * properties and functions. RegisterAllBindings builds that table once and has each module add its
 * part; RegisterLaunchBindings adds this module's, going through BindEntry to the forms, scenes
 * and labels. Script functions arrive as Delegates and are wrapped into std::function before
 * native code stores them, so that a call after their environment has gone does nothing. Most
 * lambdas here adapt a signature: they fill in absent strings, drop extra arguments or turn an
 * unset callback into an empty one.
 */
#include "launch/Bindings.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/Bindings.h"
#include "hunt/Bindings.h"
#include "launch/ApplicationEvent.h"
#include "launch/ButtonPointEvent.h"
#include "launch/DialogParams.h"
#include "launch/DownloadCompleteForm.h"
#include "launch/GameEntry.h"
#include "launch/ProcedureLaunch.h"
#include "launch/SceneLoader.h"
#include "launch/TsEnvLaunch.h"
#include "launch/TsEnvScriptableObject.h"
#include "launch/TsLoader.h"
#include "launch/TsUIForm.h"
#include "launch/UGuiGroupHelper.h"
#include "launch/UIFormLoader.h"
#include "launch/UpdateResourceForm.h"
#include "launch/UpdateVersionInfo.h"
#include "launch/VersionSelectForm.h"
#include "launch/WorldUIComponentCs.h"
#include "launch/WorldUIComponentCsAimUi.h"
#include "observable/Bindings.h"
#include "platform/framework/Bindings.h"
#include "platform/packages/Bindings.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/Value.h"
#include "services/ads/Bindings.h"
#include "services/analytics/Bindings.h"
#include "services/analytics/StaticProp.h"
#include "services/device/Bindings.h"
#include "services/net/Bindings.h"
#include "services/queue/Bindings.h"
#include "services/signin/Bindings.h"
#include "sim/Bindings.h"
#include "util/Bindings.h"
#include "ui/Bindings.h"

// Procedures are owned by the framework, not the scripts: they cross as this class, watched by their life.
template <>
struct script::LateBound<HuntGame::ProcedureBase> {
  // The same string is given to Class<ProcedureBase> in BindEntry; the two have to stay equal for
  // the late-bound type to meet its registered class.
  static constexpr const char* name = "HuntGame.ProcedureBase";
};
// One per process until a framework restart deletes it: it crosses watched by its life.
template <>
struct script::LateBound<HuntGame::UpdateVersionInfo> {
  // Has to match the name under which BindEntry registers UpdateVersionInfo.
  static constexpr const char* name = "HuntGame.UpdateVersionInfo";
};

namespace HuntGame {

namespace {

using script::ByRef;
using script::Class;
using script::Defaults;
using script::Delegate;

// A listener whose environment has gone stays in the event (listeners are never removed) and does nothing.
template <class... A>
std::function<void(A...)> Listener(Delegate<void(A...)> action) {
  // The delegate is tested at each call and not just when it is stored, because it can lose its
  // function in between. The result is never an empty std::function, even for an unset delegate,
  // so callers that need "no callback" have to test IsSet first.
  return [action = std::move(action)](A... args) {
    if (action.IsSet()) action(args...);
  };
}

// The slot is captured by reference and read at each access, so scripts see a component that was
// filled in after the table was built. This requires slots that live as long as the table, which
// GameEntry's static members do. No setter is passed, so a script cannot replace the component.
template <class T>
void EntrySlot(Class<GameEntry>& entry, const char* name, const ComponentSlot<T>& slot) {
  entry.StaticProperty(name, [&slot] { return engine::Ref<T>(slot.get()); });
}

// Registers a component type by name and base alone, for classes that scripts hold and pass around
// without using members of their own.
template <class T>
void BindComponentClass(script::BindingTable& table, const char* name) {
  Class<T>(table, name, script::Handle).template Base<engine::Component>();
}

// A callback slot of a form: scripts assign a function (or null) and read back whether one is set.
template <class... A>
auto CallbackSetter(std::function<void(A...)> TsUIForm::*slot) {
  // The argument types are deduced from the member pointer, so one setter serves slots of
  // different signatures. An unset delegate has to become nullptr: wrapped by Listener it would
  // give a non-empty function, and the getter would report a callback that is not there.
  return [slot](TsUIForm& self, Delegate<void(A...)> fn) {
    if (fn.IsSet())
      self.*slot = Listener(std::move(fn));
    else
      self.*slot = nullptr;
  };
}

// The label's matrix crosses as 16 numbers, column-major, like Matrix4x4's own storage.
std::vector<float> MatrixToList(const engine::Matrix4x4& m) { return std::vector<float>(m.m, m.m + 16); }
// Element 13 of the list is row 1 of column 3. A list of any other length throws before the matrix
// is built, so the label's matrix keeps its old value.
engine::Matrix4x4 MatrixFromList(const std::vector<float>& list) {
  if (list.size() != 16)
    throw script::TypeError("expected 16 numbers (column-major), got " + std::to_string(list.size()));
  engine::Matrix4x4 m;
  for (int i = 0; i < 16; ++i) m.m[i] = list[i];
  return m;
}

void BindWorldLabels(script::BindingTable& table) {
  using Label = WorldUIComponentCs;
  // followTarget and followPos are static: a script that sets them changes them for all labels at
  // once. The durations and the normal camera size are static functions too, but are offered as
  // methods, so scripts call them on a label whose state plays no part in the result.
  Class<Label>(table, "HuntGame.WorldUIComponentCs", script::Handle)
      .Base<engine::Component>()
      .StaticField("followTarget", &Label::followTarget)
      .StaticField("followPos", &Label::followPos)
      .Property(
          "enabled", [](const Label& self) { return self.enabled(); }, [](Label& self, bool v) { self.SetEnabled(v); })
      .Field("isFpsCamera", &Label::isFpsCamera)
      .Field("isFpsCameraInt", &Label::isFpsCameraInt)
      .Field("_camera", &Label::_camera)
      .Field("speed", &Label::speed)
      .Field("target", &Label::target)
      .Field("followType", &Label::followType)
      .Field("TranslationIncrement", &Label::TranslationIncrement)
      .Field("time", &Label::time)
      .Field("curTime", &Label::curTime)
      .Field("isLookLikeRotateWorld", &Label::isLookLikeRotateWorld)
      .Field("LookLikeRotateWorldLrp", &Label::LookLikeRotateWorldLrp)
      .Property(
          "isLookLikeRotateMatrix", [](const Label& self) { return MatrixToList(self.isLookLikeRotateMatrix); },
          [](Label& self, const std::vector<float>& list) { self.isLookLikeRotateMatrix = MatrixFromList(list); })
      .Field("onTargetNullEvent", &Label::onTargetNullEvent)
      .Field("isContinue", &Label::isContinue)
      .Field("translationIncrementExtra", &Label::translationIncrementExtra)
      .Field("OpenBegin", &Label::OpenBegin)
      .Field("CloseBegin", &Label::CloseBegin)
      .Field("ABigTime", &Label::ABigTime)
      .Method("OpenDuration", [](const Label&) { return Label::OpenDuration(); })
      .Method("CloseDuration", [](const Label&) { return Label::CloseDuration(); })
      .Method("ScaleNormalCamSize", [](const Label&) { return Label::ScaleNormalCamSize(); })
      .Method("RefreshCam", &Label::RefreshCam)
      .Method("SetTranslationIncrementExtra",
              [](Label& self, const std::optional<std::string>& type) {
                // The label's method takes a plain string, so a type without a value is passed on
                // as an empty one.
                self.SetTranslationIncrementExtra(type.value_or(std::string()));
              })
      .Method("TranslationIncrementExtra", &Label::TranslationIncrementExtra)
      .Method("GetCameraOrthographicSize", &Label::GetCameraOrthographicSize)
      .Method("GetAnimScale", &Label::GetAnimScale)
      .Method("PlayCloseAnim", &Label::PlayCloseAnim)
      .Method("GetExtraScale", [](Label& self) { return self.GetExtraScale(); });

  using AimLabel = WorldUIComponentCsAimUi;
  // Registered after its base label, whose fields and methods it takes over through Base; only the
  // camera distance and scale settings are added here.
  Class<AimLabel>(table, "HuntGame.WorldUIComponentCsAimUi", script::Handle)
      .Base<Label>()
      .Field("CamPos", &AimLabel::CamPos)
      .Field("CamScaleMax", &AimLabel::CamScaleMax)
      .Field("CamScaleMin", &AimLabel::CamScaleMin)
      .Field("CamDstMin", &AimLabel::CamDstMin)
      .Field("CamDstMax", &AimLabel::CamDstMax)
      .Field("TargetRarityScale", &AimLabel::TargetRarityScale);
}

void BindFormsAndScenes(script::BindingTable& table) {
  Class<TsUIForm> form(table, "HuntGame.TsUIForm", script::Handle);
  form.Base<framework::UIFormLogic>()
      .Property("SelfCanvasGroup", [](TsUIForm& self) { return engine::Ref<engine::CanvasGroup>(self.SelfCanvasGroup()); });
  // The braced list compiles only while these slots have one and the same type, because its
  // element type is deduced from all the pairs. onUpdate is bound by itself below. Capturing slot
  // by value matters, since the loop variable is gone by the time a script uses the property.
  for (auto [name, slot] : {std::pair{"onInit", &TsUIForm::onInit}, std::pair{"onOpen", &TsUIForm::onOpen},
                            std::pair{"onRecycle", &TsUIForm::onRecycle}, std::pair{"onClose", &TsUIForm::onClose},
                            std::pair{"onDestroy", &TsUIForm::onDestroy}})
    form.Property(name, [slot](const TsUIForm& self) { return static_cast<bool>(self.*slot); }, CallbackSetter(slot));
  form.Property("onUpdate", [](const TsUIForm& self) { return static_cast<bool>(self.onUpdate); },
                CallbackSetter(&TsUIForm::onUpdate));

  // DepthFactor is a function here, so scripts have to call it, while DownloadCompleteForm and
  // VersionSelectForm offer theirs as a static property that is read without a call.
  Class<UGuiGroupHelper>(table, "HuntGame.UGuiGroupHelper", script::Handle)
      .Base<engine::Component>()
      .Function("DepthFactor", [] { return UGuiGroupHelper::DepthFactor; });

  Class<UIFormLoader>(table, "HuntGame.UIFormLoader", script::Handle)
      .Base<engine::Component>()
      .Method(
          "OpenUIForm",
          [](UIFormLoader& self, const std::string& assetPath, const std::string& groupName, bool pause,
             const std::optional<std::string>& sender, Delegate<void(TsUIForm*)> complete) {
            // Stays empty when the script gave no callback, so the loader receives a real "none"
            // and not a wrapper around nothing. The default covers only the last argument: scripts
            // may leave out complete but have to pass the four before it.
            UIFormLoader::Complete done;
            if (complete.IsSet()) done = Listener(std::move(complete));
            self.OpenUIForm(assetPath, groupName, pause, sender.value_or(std::string()), std::move(done));
          },
          Defaults(Delegate<void(TsUIForm*)>()))
      .Method("CloseUIForm", [](UIFormLoader& self, TsUIForm* form) { self.CloseUIForm(form); });

  Class<SceneLoader>(table, "HuntGame.SceneLoader", script::Handle)
      .Base<engine::Component>()
      .Method(
          "LoadScene",
          [](SceneLoader& self, const std::string& sceneName, Delegate<void()> success,
             Delegate<void(std::string)> fail, Delegate<void(float)> progress) {
            // Each callback stays empty unless the script supplied one. The defaults cover fail
            // and progress, so those may be left out, while success has to be passed, even if only
            // as an unset function.
            std::function<void()> ok;
            std::function<void(const std::string&)> failed;
            std::function<void(float)> step;
            if (success.IsSet()) ok = Listener(std::move(success));
            if (fail.IsSet())
              failed = [f = std::move(fail)](const std::string& m) {
                // Makes the same check as Listener. The delegate takes its string by value and the
                // loader's callback takes a const reference, and this lambda joins the two.
                if (f.IsSet()) f(m);
              };
            if (progress.IsSet()) step = Listener(std::move(progress));
            self.LoadScene(sceneName, std::move(ok), std::move(failed), std::move(step));
          },
          Defaults(Delegate<void(std::string)>(), Delegate<void(float)>()))
      .Method("UnloadScenes", &SceneLoader::UnloadScenes);

  // Has a constructor, unlike the form and loader classes above: a script creates the parameters
  // itself, fills in the texts and click callbacks, and hands the object over.
  Class<DialogParams>(table, "HuntGame.DialogParams", script::ByRef)
      .Ctor()
      .Field("Mode", &DialogParams::Mode)
      .Field("Title", &DialogParams::Title)
      .Field("Message", &DialogParams::Message)
      .Field("PauseGame", &DialogParams::PauseGame)
      .Field("ConfirmText", &DialogParams::ConfirmText)
      .Field("OnClickConfirm", &DialogParams::OnClickConfirm)
      .Field("CancelText", &DialogParams::CancelText)
      .Field("OnClickCancel", &DialogParams::OnClickCancel)
      .Field("OtherText", &DialogParams::OtherText)
      .Field("OnClickOther", &DialogParams::OnClickOther)
      .Field("UserData", &DialogParams::UserData);
}

// GameEntry's slots, the custom components they hold, and the procedure component's current procedure, by
// which scripts reach UseNativeDialog. The other framework components cross as engine.Component.
void BindEntry(script::BindingTable& table) {
  Class<BuiltinDataComponent>(table, "HuntGame.BuiltinDataComponent", script::Handle)
      .Base<engine::Component>()
      .Method("InitDefaultDictionary", &BuiltinDataComponent::InitDefaultDictionary);
  // The settings the scripts read ("AssetsDownloaded", "__Pre_Internal_Resource_Version__") and keep.
  Class<framework::SettingComponent>(table, "framework.SettingComponent", script::Handle)
      .Base<engine::Component>()
      .Method("Has", [](const framework::SettingComponent& self, const std::string& key) { return self.Has(key); })
      .Method(
          "GetBool",
          [](const framework::SettingComponent& self, const std::string& key, bool fallback) {
            // A fallback that the script leaves out is passed as false here, as 0 in GetInt and as
            // an empty string in GetString.
            return self.GetBool(key, fallback);
          },
          Defaults(false))
      .Method("SetBool",
              [](framework::SettingComponent& self, const std::string& key, bool value) { self.SetBool(key, value); })
      .Method(
          "GetInt",
          [](const framework::SettingComponent& self, const std::string& key, std::int32_t fallback) {
            return self.GetInt(key, fallback);
          },
          Defaults(std::int32_t{0}))
      .Method("SetInt", [](framework::SettingComponent& self, const std::string& key,
                           std::int32_t value) { self.SetInt(key, value); })
      .Method(
          "GetString",
          [](const framework::SettingComponent& self, const std::string& key, const std::string& fallback) {
            return self.GetString(key, fallback);
          },
          Defaults(std::string()))
      .Method("SetString", [](framework::SettingComponent& self, const std::string& key,
                              const std::string& value) { self.SetString(key, value); })
      .Method("Save", [](framework::SettingComponent& self) { return self.Save(); });
  // These calls register UIFormLoader, SceneLoader and ApplicationEventComponent, which
  // GameEntry's slots further down hand out, so their classes are in the table before the entry
  // refers to them.
  BindFormsAndScenes(table);
  BindWorldLabels(table);
  BindComponentClass<ApplicationEventComponent>(table, "HuntGame.ApplicationEventComponent");

  Class<ProcedureBase> procedure(table, "HuntGame.ProcedureBase", ByRef);
  // Wraps a raw procedure pointer in a box that holds the pointer, the key of its type and the
  // procedure's life token. The box does not own the procedure; the token is what tells that the
  // framework has deleted it. The box itself is newly allocated and passes to the caller.
  procedure.info().fromRaw = [](void* p) -> script::detail::Box* {
    auto* box = new script::detail::WeakBox();
    box->ptr = p;
    box->typeKey = script::detail::TypeKey<ProcedureBase>();
    // p arrives without a type, and this cast assumes that it was a ProcedureBase pointer before.
    // A pointer to some other base of the same object would be misread, which is why
    // CurrentProcedure below converts to ProcedureBase before returning.
    box->life = static_cast<ProcedureBase*>(p)->Life();
    return box;
  };
  procedure.Property("UseNativeDialog", &ProcedureBase::UseNativeDialog);

  Class<framework::ProcedureComponent>(table, "framework.ProcedureComponent", script::Handle)
      .Base<engine::Component>()
      .Property("CurrentProcedure", [](const framework::ProcedureComponent& self) {
        // Gives null for a procedure that does not derive from ProcedureBase, and a null current
        // procedure stays null, so scripts have to test the result before they read
        // UseNativeDialog.
        return dynamic_cast<ProcedureBase*>(self.CurrentProcedure());
      });

  // The slots are static properties of the class, so scripts read them without holding a GameEntry
  // instance.
  Class<GameEntry> entry(table, "HuntGame.GameEntry", script::Handle);
  entry.Base<engine::Component>();
  // Read-only: only GameEntry fills its slots.
  EntrySlot(entry, "Base", GameEntry::Base);
  EntrySlot(entry, "Config", GameEntry::Config);
  EntrySlot(entry, "DataNode", GameEntry::DataNode);
  EntrySlot(entry, "DataTable", GameEntry::DataTable);
  EntrySlot(entry, "Debugger", GameEntry::Debugger);
  EntrySlot(entry, "Download", GameEntry::Download);
  EntrySlot(entry, "Entity", GameEntry::Entity);
  EntrySlot(entry, "Event", GameEntry::Event);
  EntrySlot(entry, "FileSystem", GameEntry::FileSystem);
  EntrySlot(entry, "Fsm", GameEntry::Fsm);
  EntrySlot(entry, "Localization", GameEntry::Localization);
  EntrySlot(entry, "Network", GameEntry::Network);
  EntrySlot(entry, "ObjectPool", GameEntry::ObjectPool);
  EntrySlot(entry, "Procedure", GameEntry::Procedure);
  EntrySlot(entry, "Resource", GameEntry::Resource);
  EntrySlot(entry, "Scene", GameEntry::Scene);
  EntrySlot(entry, "Setting", GameEntry::Setting);
  EntrySlot(entry, "Sound", GameEntry::Sound);
  EntrySlot(entry, "UI", GameEntry::UI);
  EntrySlot(entry, "WebRequest", GameEntry::WebRequest);
  EntrySlot(entry, "BuiltinData", GameEntry::BuiltinData);
  EntrySlot(entry, "UIFormLoader", GameEntry::UIFormLoader);
  EntrySlot(entry, "SceneLoader", GameEntry::SceneLoader);
  // A plain field: the scripts may assign it too.
  entry.StaticProperty(
      "ApplicationEvent", [] { return GameEntry::ApplicationEvent; },
      [](engine::Ref<ApplicationEventComponent> component) { GameEntry::ApplicationEvent = std::move(component); });

  // Set by the Firebase continuation on any thread; the scripts read and write it as a plain flag.
  Class<StaticProp>(table, "HuntGame.StaticProp", ByRef)
      .StaticProperty(
          "FAInit", [] { return StaticProp::FAInit.load(); }, [](bool value) { StaticProp::FAInit = value; });

  // logType is the engine's log type as a number (Error 0, Assert 1, Warning 2, Log 3, Exception 4).
  Class<ProcedureLaunch>(table, "HuntGame.ProcedureLaunch", ByRef)
      .Function("LogMultiThreadCallback",
                [](const std::string& condition, const std::string& stackTrace, engine::ELogType logType) {
                  ProcedureLaunch::LogMultiThreadCallback(condition, stackTrace, logType);
                });

  // Background-update progress, read by the scripts' download display.
  Class<UpdateVersionInfo> info(table, "HuntGame.UpdateVersionInfo", ByRef);
  // Boxed in the same way as ProcedureBase: a script that keeps the object past a framework
  // restart holds a box whose life has ended, and does not keep the old instance alive.
  info.info().fromRaw = [](void* p) -> script::detail::Box* {
    auto* box = new script::detail::WeakBox();
    box->ptr = p;
    box->typeKey = script::detail::TypeKey<UpdateVersionInfo>();
    box->life = static_cast<UpdateVersionInfo*>(p)->Life();
    return box;
  };
  // The instance is fetched at each call and not when the table is built, so after a restart a
  // script gets the current one by calling GetInstance again. UserCategory has a getter only and
  // cannot be assigned like a property with a setter.
  info.Function("GetInstance", [] { return UpdateVersionInfo::GetInstance(); })
      .Field("UserCategoryKey", &UpdateVersionInfo::UserCategoryKey)
      .Field("GrayTestKey", &UpdateVersionInfo::GrayTestKey)
      .Field("m_NeedUpdateVersion", &UpdateVersionInfo::m_NeedUpdateVersion)
      .Field("m_UpdateSuccessCount", &UpdateVersionInfo::m_UpdateSuccessCount)
      .Field("m_UpdateCount", &UpdateVersionInfo::m_UpdateCount)
      .Field("m_currentTotalUpdateLength", &UpdateVersionInfo::m_currentTotalUpdateLength)
      .Field("m_currentTotalUpdateLengthByte", &UpdateVersionInfo::m_currentTotalUpdateLengthByte)
      .Field("m_UpdateTotalCompressedLength", &UpdateVersionInfo::m_UpdateTotalCompressedLength)
      .Field("m_UpdateTotalCompressedLengthByte", &UpdateVersionInfo::m_UpdateTotalCompressedLengthByte)
      .Field("m_progressTotal", &UpdateVersionInfo::m_progressTotal)
      .Property("UserCategory", &UpdateVersionInfo::UserCategory)
      .Method("Init", &UpdateVersionInfo::Init)
      .Method("GetCurrUserType", &UpdateVersionInfo::GetCurrUserType)
      .Method("ResetRanUserType", &UpdateVersionInfo::ResetRanUserType)
      .Method("SetUpdateVersion", &UpdateVersionInfo::SetUpdateVersion);
  Class<UpdateVersionInfoUtility>(table, "HuntGame.UpdateVersionInfoUtility", ByRef)
      .Function("GetUpdateVersionInfoInstance", [] { return UpdateVersionInfoUtility::GetUpdateVersionInfoInstance(); });
  Class<UpdateResourceForm>(table, "HuntGame.UpdateResourceForm", script::Handle)
      .Base<engine::Component>()
      .Method("SetProgress", &UpdateResourceForm::SetProgress);
  // No namespace: the scripts reach them as host.DownloadCompleteForm and host.VersionSelectForm.
  Class<DownloadCompleteForm>(table, "DownloadCompleteForm", script::Handle)
      .Base<framework::UIFormLogic>()
      .StaticProperty("DepthFactor", [] { return DownloadCompleteForm::DepthFactor; })
      .Field("OriginalDepth", &DownloadCompleteForm::OriginalDepth);
  Class<VersionSelectForm>(table, "VersionSelectForm", script::Handle)
      .Base<framework::UIFormLogic>()
      .StaticProperty("DepthFactor", [] { return VersionSelectForm::DepthFactor; })
      .Field("OriginalDepth", &VersionSelectForm::OriginalDepth)
      .Field("m_ButtonA", &VersionSelectForm::m_ButtonA)
      .Field("m_ButtonB", &VersionSelectForm::m_ButtonB)
      .Property(
          "onVersionSelected", [](const VersionSelectForm& self) { return static_cast<bool>(self.onVersionSelected); },
          [](VersionSelectForm& self, Delegate<void(std::string)> fn) {
            // The same choice between wrapper and nullptr as in CallbackSetter, written out
            // because that helper accepts only members of TsUIForm.
            if (fn.IsSet())
              self.onVersionSelected = Listener(std::move(fn));
            else
              self.onVersionSelected = nullptr;
          })
      .Method("VersionSelect", &VersionSelectForm::VersionSelect);

  Class<ButtonPointEvent>(table, "HuntGame.ButtonPointEvent", script::Handle)
      .Base<engine::Component>()
      .Field("downAction", &ButtonPointEvent::downAction)
      .Field("upAction", &ButtonPointEvent::upAction)
      .Method("OnDown", &ButtonPointEvent::OnDown)
      .Method("OnUp", &ButtonPointEvent::OnUp);
}

}  // namespace

// Adds the entry point's classes first, then those for starting script environments and for
// listening to application events.
void RegisterLaunchBindings(script::BindingTable& table) {
  BindEntry(table);

  // Scripts start a further environment through the running procedure, like its own LaunchEnv.
  Class<TsEnvLaunch>(table, "HuntGame.ProcedureLaunchTsEnv", ByRef)
      .Function(
          "LaunchEnv",
          [](std::shared_ptr<TsLoader> loader, const std::string& chunk, int port) {
            // Looked up at each call, since the table is built once while the procedure may or may
            // not be running at the time. Both checks come before the launch, so a script that
            // gets either exception has started nothing. A port that is left out is passed as -1.
            TsEnvLaunch* launch = TsEnvLaunch::Current();
            if (launch == nullptr) throw std::logic_error("ProcedureLaunchTsEnv is not running");
            if (!loader) throw std::invalid_argument("LaunchEnv: the loader is null");
            launch->LaunchEnv(std::move(loader), chunk, port);
          },
          Defaults(-1));

  Class<TsLoader>(table, "HuntGame.TsLoader", ByRef)
      .Ctor<std::string>()
      .Method("FileExists", &TsLoader::FileExists)
      .Method("ReadFile",
              [](TsLoader& self, const std::string& filepath) {
                // The native ReadFile takes a second string by its own parameter; here it gets a
                // local variable that is dropped after the call. Scripts see one argument and ask
                // GetScriptDebugPath for the path.
                std::string debugpath;
                return self.ReadFile(filepath, debugpath);
              })
      .Method("GetScriptDebugPath", &TsLoader::GetScriptDebugPath);

  Class<TsEnvScriptableObject>(table, "HuntGame.TsEnvScriptableObject", ByRef)
      .Ctor<>()
      .Field("assetBundlePath", &TsEnvScriptableObject::assetBundlePath)
      .Field("chunk", &TsEnvScriptableObject::chunk)
      .Field("debugDirectory", &TsEnvScriptableObject::debugDirectory)
      .Field("debuggerPort", &TsEnvScriptableObject::debuggerPort)
      .Field("debugScript", &TsEnvScriptableObject::debugScript)
      .Field("scriptBudgetSeconds", &TsEnvScriptableObject::scriptBudgetSeconds);

  // The Add functions wrap without testing IsSet, so an unset function still takes a place in the
  // event, as a listener that does nothing. Adding the same function twice registers two separate
  // wrappers. The Call_ functions are bound too, which lets a script raise these events itself and
  // reach native listeners as well as its own.
  Class<ApplicationEvent>(table, "HuntGame.ApplicationEvent", ByRef)
      .Function("AddListener_OnDisposeTsEnv",
                [](Delegate<void()> action) { ApplicationEvent::AddListener_OnDisposeTsEnv(Listener(std::move(action))); })
      .Function("Call_OnDisposeTsEnv", &ApplicationEvent::Call_OnDisposeTsEnv)
      .Function("AddListener_OnUpdate",
                [](Delegate<void(float, float)> action) {
                  // Both arguments are plain floats, so nothing but their position tells the
                  // scaled frame time, which comes first, from the unscaled one.
                  ApplicationEvent::AddListener_OnUpdate(Listener(std::move(action)));
                })
      .Function("Call_OnUpdate", &ApplicationEvent::Call_OnUpdate)
      .Function("AddListener_OnApplicationFocus",
                [](Delegate<void(bool)> action) {
                  ApplicationEvent::AddListener_OnApplicationFocus(Listener(std::move(action)));
                })
      .Function("Call_OnApplicationFocus", &ApplicationEvent::Call_OnApplicationFocus);
}

}  // namespace HuntGame

namespace launch {

const script::BindingTable& RegisterAllBindings() {
  // A function-local static is initialised once, on the first call, even if several threads arrive
  // together. Later calls return the same table without registering anything again, and the
  // reference stays valid until the process shuts down.
  static const script::BindingTable table = [] {
    script::BindingTable t;
    // All modules write into the one table, the engine's classes first and the launch module's
    // last. The launch classes name engine::Component and framework::UIFormLogic as their bases,
    // so they follow the engine and framework parts.
    script::RegisterEngineBindings(t);
    pkg::RegisterPackageBindings(t);
    HuntGame::RegisterUtilBindings(t);
    HuntGame::RegisterQueueBindings(t);
    HuntGame::RegisterAnalyticsBindings(t);
    HuntGame::RegisterNetBindings(t);
    framework::RegisterFrameworkBindings(t);
    HuntGame::RegisterObservableBindings(t);
    HuntGame::RegisterBridgeBindings(t);
    HuntSim::RegisterSimBindings(t);
    HuntSim::RegisterHuntBindings(t);
    HuntGame::RegisterUiBindings(t);
    HuntGame::RegisterAdsBindings(t);
    HuntGame::RegisterDeviceBindings(t);
    HuntGame::RegisterSignInBindings(t);
    HuntGame::RegisterLaunchBindings(t);
    // The finished table moves into the const static, so nothing can be added through the returned
    // reference; a new module has to be registered inside this lambda.
    return t;
  }();
  return table;
}

}  // namespace launch
