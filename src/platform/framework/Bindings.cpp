/*
 * Publishes the framework's classes, enums and events to scripts by filling a BindingTable.
 * RegisterFrameworkBindings runs one Bind function per area, and these wrap C++ members in small
 * lambdas that pick an overload, fix a type or supply user data. User data comes from scripts as
 * an optional string and passes through DataOf. Engine components cross as handles, while UI
 * groups and network channels, which their components own, cross in boxes that carry the object's
 * life.
 */
#include "platform/framework/Bindings.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/DebuggerComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/NetworkComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/script/Binder.h"

namespace framework {
// One format argument of a localized text: a string, number or boolean as the text it reads as.
struct FormatArg {
  // Stays empty for null and undefined, so such an argument fills its placeholder with nothing.
  std::string text;
};
}  // namespace framework

// Lets bound functions take a FormatArg parameter. Is tells whether a script value fits and From
// converts it; the two have to accept the same kinds, since a kind that From does not know ends in
// ThrowExpected.
template <>
struct script::Marshal<framework::FormatArg> {
  static bool Is(const ValueIn& in) { return in.IsNullish() || in.IsString() || in.IsNumber() || in.IsBool(); }
  static framework::FormatArg From(const ValueIn& in) {
    framework::FormatArg arg;
    double number = 0;
    bool flag = false;
    // A string is written straight into arg.text and needs no further conversion.
    if (in.GetString(arg.text)) return arg;
    // Booleans read as "True" or "False", with a capital. Among numbers, 3.0 becomes "3", -0.0
    // becomes "0" and 2.5 becomes "2.5". The 1e15 bound keeps the cast to long long well inside
    // its range, and the finite test sends infinities and NaN to fmt instead of to the cast.
    if (in.GetBool(flag)) {
      arg.text = flag ? "True" : "False";
    } else if (in.GetNumber(number)) {
      // Whole numbers without a fraction, as the scripts print them.
      if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        arg.text = std::to_string(static_cast<long long>(number));
      else
        arg.text = fmt::format("{}", number);
    } else if (!in.IsNullish()) {
      // Null and undefined pass by this branch and keep the empty text; a value of some other
      // kind, such as an object, is refused.
      detail::ThrowExpected(in, "a string, number or boolean");
    }
    return arg;
  }
};

// Groups belong to their UI component: they cross watched by their life.
template <>
struct script::LateBound<framework::UIGroup> {
  // The same string under which BindForms registers the class; change both together.
  static constexpr const char* name = "framework.UIGroup";
};
// Channels belong to their network component: they cross watched by their life.
template <>
struct script::LateBound<framework::NetworkChannel> {
  // The same string under which BindNetwork registers the class; change both together.
  static constexpr const char* name = "framework.NetworkChannel";
};

namespace framework {

namespace {

using script::Class;
using script::Defaults;

// Script user data: a text, or none for null and undefined.
UserData DataOf(const std::optional<std::string>& data) { return data ? UserData(*data) : UserData(); }

// Exposes forms, their logic, their groups and the component that opens them. A property given
// just a getter, such as SerialId, is read-only for scripts; Visible, Depth and Pause also get a
// setter that goes through the class's own Set method.
void BindForms(script::BindingTable& table) {
  Class<UIFormLogic>(table, "framework.UIFormLogic", script::Handle)
      .Base<engine::Component>()
      .Property("Available", &UIFormLogic::Available)
      .Property("Visible", &UIFormLogic::Visible, [](UIFormLogic& self, bool v) { self.SetVisible(v); })
      .Property("UIForm", [](const UIFormLogic& self) { return self.GetUIForm(); });

  Class<UIForm>(table, "framework.UIForm", script::Handle)
      .Base<engine::Component>()
      .Property("SerialId", &UIForm::SerialId)
      .Property("UIFormAssetName", [](const UIForm& self) { return self.UIFormAssetName(); })
      .Property("UIGroup", [](const UIForm& self) { return self.GetUIGroup(); })
      .Property("DepthInUIGroup", &UIForm::DepthInUIGroup)
      .Property("PauseCoveredUIForm", &UIForm::PauseCoveredUIForm)
      .Property("Logic", [](const UIForm& self) { return self.Logic(); });

  Class<UIGroup> group(table, "framework.UIGroup", script::ByRef);
  // Makes the box for a group that reaches the script layer as a plain pointer. The box refers to
  // the group without owning it: the pointer finds the object, the type key tells its class, and
  // Life() lets a script's reference be checked after the component has let the group go. The new
  // box passes to the caller.
  group.info().fromRaw = [](void* p) -> script::detail::Box* {
    auto* box = new script::detail::WeakBox();
    box->ptr = p;
    box->typeKey = script::detail::TypeKey<UIGroup>();
    // The pointer has lost its type by now, so the cast must name the very type it had before it
    // became void*; the same type goes into the key above.
    box->life = static_cast<UIGroup*>(p)->Life();
    return box;
  };
  // Methods bound twice under one name are overloads told apart by the argument: HasUIForm(7) asks
  // by serial id, HasUIForm("a") by asset name. A lambda per overload is what selects the C++
  // function, as a bare member pointer would be ambiguous.
  group.Property("Name", [](const UIGroup& self) { return self.Name(); })
      .Property("Depth", &UIGroup::Depth, [](UIGroup& self, int depth) { self.SetDepth(depth); })
      .Property("Pause", &UIGroup::Pause, [](UIGroup& self, bool pause) { self.SetPause(pause); })
      .Property("UIFormCount", &UIGroup::UIFormCount)
      .Property("CurrentUIForm", &UIGroup::CurrentUIForm)
      .Method("HasUIForm", [](const UIGroup& self, int serialId) { return self.HasUIForm(serialId); })
      .Method("HasUIForm", [](const UIGroup& self, const std::string& asset) { return self.HasUIForm(asset); })
      .Method("GetUIForm", [](const UIGroup& self, int serialId) { return self.GetUIForm(serialId); })
      .Method("GetUIForm", [](const UIGroup& self, const std::string& asset) { return self.GetUIForm(asset); })
      .Method("GetAllUIForms", &UIGroup::GetAllUIForms);

  // Defaults lists the values for the trailing parameters, in parameter order, so a script may
  // leave them out. AddUIGroup("main") therefore runs with depth 0.
  Class<UIComponent>(table, "framework.UIComponent", script::Handle)
      .Base<engine::Component>()
      .Method(
          "AddUIGroup", [](UIComponent& self, const std::string& name, int depth) { return self.AddUIGroup(name, depth); },
          Defaults(0))
      .Method("HasUIGroup", [](const UIComponent& self, const std::string& name) { return self.HasUIGroup(name); })
      .Method("GetUIGroup", [](const UIComponent& self, const std::string& name) { return self.GetUIGroup(name); })
      .Method("GetAllUIGroups", &UIComponent::GetAllUIGroups)
      .Property("UIGroupCount", &UIComponent::UIGroupCount)
      .Method(
          "OpenUIForm",
          [](UIComponent& self, const std::string& asset, const std::string& group, int priority, bool pause,
             const std::optional<std::string>& data) {
            // OpenUIForm("a", "g") arrives here with priority 0, pause false and no user data. The
            // result goes back to the script, unlike with CloseUIForm and RefocusUIForm, which
            // return nothing.
            return self.OpenUIForm(asset, group, priority, pause, DataOf(data));
          },
          Defaults(0, false, std::optional<std::string>()))
      .Method(
          "CloseUIForm",
          [](UIComponent& self, int serialId, const std::optional<std::string>& data) {
            // This overload names the form by serial id and the next one takes the form itself;
            // the closing data is optional in both.
            self.CloseUIForm(serialId, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method(
          "CloseUIForm",
          [](UIComponent& self, UIForm* form, const std::optional<std::string>& data) {
            self.CloseUIForm(form, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method(
          "RefocusUIForm",
          [](UIComponent& self, UIForm* form, const std::optional<std::string>& data) {
            self.RefocusUIForm(form, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method("GetUIForm", [](const UIComponent& self, int serialId) { return self.GetUIForm(serialId); })
      .Method("GetUIForm", [](const UIComponent& self, const std::string& asset) { return self.GetUIForm(asset); })
      .Method("HasUIForm", [](const UIComponent& self, int serialId) { return self.HasUIForm(serialId); })
      .Method("HasUIForm", [](const UIComponent& self, const std::string& asset) { return self.HasUIForm(asset); })
      .Method("IsLoadingUIForm", [](const UIComponent& self, int serialId) { return self.IsLoadingUIForm(serialId); })
      .Method("IsLoadingUIForm",
              [](const UIComponent& self, const std::string& asset) { return self.IsLoadingUIForm(asset); })
      .Method(
          "CloseAllLoadedUIForms",
          [](UIComponent& self, const std::optional<std::string>& data) { self.CloseAllLoadedUIForms(DataOf(data)); },
          Defaults(std::optional<std::string>()))
      .Property("InstanceCapacity", &UIComponent::InstanceCapacity,
                [](UIComponent& self, int n) { self.SetInstanceCapacity(n); })
      .Property("InstanceExpireTime", &UIComponent::InstanceExpireTime,
                [](UIComponent& self, float s) { self.SetInstanceExpireTime(s); });
}

// Scenes are named by their asset name. LoadScene and UnloadScene return nothing to the script,
// which can follow a scene through the SceneIs queries or the three name lists. GetSceneName is
// bound with Function instead of Method because it is called on the class and needs no component.
void BindScenes(script::BindingTable& table) {
  Class<SceneComponent>(table, "framework.SceneComponent", script::Handle)
      .Base<engine::Component>()
      .Method(
          "LoadScene",
          [](SceneComponent& self, const std::string& asset, int priority, const std::optional<std::string>& data) {
            // LoadScene("a") arrives with priority 0 and no user data. The two defaults stand in
            // parameter order, so a new optional parameter needs its default at the matching
            // place.
            self.LoadScene(asset, priority, DataOf(data));
          },
          Defaults(0, std::optional<std::string>()))
      .Method(
          "UnloadScene",
          [](SceneComponent& self, const std::string& asset, const std::optional<std::string>& data) {
            self.UnloadScene(asset, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method("GetLoadedSceneAssetNames", &SceneComponent::GetLoadedSceneAssetNames)
      .Method("GetLoadingSceneAssetNames", &SceneComponent::GetLoadingSceneAssetNames)
      .Method("GetUnloadingSceneAssetNames", &SceneComponent::GetUnloadingSceneAssetNames)
      .Method("SceneIsLoaded", [](const SceneComponent& self, const std::string& a) { return self.SceneIsLoaded(a); })
      .Method("SceneIsLoading", [](const SceneComponent& self, const std::string& a) { return self.SceneIsLoading(a); })
      .Method("SceneIsUnloading",
              [](const SceneComponent& self, const std::string& a) { return self.SceneIsUnloading(a); })
      .Method("HasScene", [](const SceneComponent& self, const std::string& a) { return self.HasScene(a); })
      .Function("GetSceneName", [](const std::string& a) { return SceneComponent::GetSceneName(a); });
}

// Scripts reach the channels that code made; opening one takes a helper, which only code has.
void BindNetwork(script::BindingTable& table) {
  Class<NetworkChannel> channel(table, "framework.NetworkChannel", script::ByRef);
  // Same scheme as for UIGroup: the component owns the channel while a script may go on holding
  // it, so the box keeps the channel's Life() beside the pointer and does not own the channel.
  channel.info().fromRaw = [](void* p) -> script::detail::Box* {
    auto* box = new script::detail::WeakBox();
    box->ptr = p;
    box->typeKey = script::detail::TypeKey<NetworkChannel>();
    box->life = static_cast<NetworkChannel*>(p)->Life();
    return box;
  };
  // HeartBeatInterval and MaxPacketLength are plain data members, so a pair of lambdas serves as
  // getter and setter. The end points are fetched from the channel's socket at each read, so the
  // binding keeps no copy of them.
  channel.Property("Name", [](const NetworkChannel& self) { return self.Name(); })
      .Property("Connected", &NetworkChannel::Connected)
      .Property("MissHeartBeatCount", &NetworkChannel::MissHeartBeatCount)
      .Property("HeartBeatInterval", [](const NetworkChannel& self) { return self.HeartBeatInterval; },
                [](NetworkChannel& self, float seconds) { self.HeartBeatInterval = seconds; })
      .Property("MaxPacketLength", [](const NetworkChannel& self) { return self.MaxPacketLength; },
                [](NetworkChannel& self, int length) { self.MaxPacketLength = length; })
      .Property("LocalEndPoint", [](NetworkChannel& self) { return self.Socket().LocalEndPoint; })
      .Property("RemoteEndPoint", [](NetworkChannel& self) { return self.Socket().RemoteEndPoint; })
      .Method(
          "Connect",
          [](NetworkChannel& self, const std::string& ip, int port, const std::optional<std::string>& data) {
            // Returns nothing to the script; Connected is the property that shows the channel's
            // state. The user data is optional, as it is for forms and scenes.
            self.Connect(ip, port, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method("Close", [](NetworkChannel& self) { self.Close(); });

  // Channels are looked up and destroyed by name. The count is cast so that it crosses to scripts
  // as an int.
  Class<NetworkComponent>(table, "framework.NetworkComponent", script::Handle)
      .Base<engine::Component>()
      .Method("GetNetworkChannel",
              [](const NetworkComponent& self, const std::string& name) { return self.GetNetworkChannel(name); })
      .Method("HasNetworkChannel",
              [](const NetworkComponent& self, const std::string& name) { return self.HasNetworkChannel(name); })
      .Method("DestroyNetworkChannel",
              [](NetworkComponent& self, const std::string& name) { return self.DestroyNetworkChannel(name); })
      .Property("NetworkChannelCount",
                [](const NetworkComponent& self) { return static_cast<int>(self.NetworkChannelCount()); });
}

// GetString(key, a0, ..., an): one overload per argument count, so that a text with more placeholders than
// arguments stays as it is.
constexpr std::size_t kMaxFormatArgs = 8;
// Gives the same parameter type for whatever index it gets; the index serves just to repeat it.
// Expanding FormatParam<I>... over three indices yields three FormatArg parameters.
template <std::size_t>
using FormatParam = const FormatArg&;

// Adds one GetString overload with as many arguments as there are indices. For the indices 0 and 1
// the lambda takes the key and two FormatArgs and calls GetString(key, text0, text1). The
// localization code thus receives strings whether the script passed a string, a number or a
// boolean.
template <std::size_t... I>
void AddFormattedGetStringOf(Class<LocalizationComponent>& c, std::index_sequence<I...>) {
  c.Method("GetString", [](const LocalizationComponent& self, const std::string& key, FormatParam<I>... args) {
    return self.GetString(key, args.text...);
  });
}

// The comma fold runs once per N. With N from 0 to 7 it adds overloads of 1 to 8 arguments; the +
// 1 leaves out the form without arguments, which BindLocalization binds itself.
template <std::size_t... N>
void AddFormattedGetString(Class<LocalizationComponent>& c, std::index_sequence<N...>) {
  (AddFormattedGetStringOf(c, std::make_index_sequence<N + 1>()), ...);
}

void BindLocalization(script::BindingTable& table) {
  auto language = script::Enum<Language>(table, "framework.Language");
  // Relies on Language being numbered from 0 without gaps and ending with Vietnamese. A language
  // added after that one has to become the new bound, or scripts will not see it.
  for (int i = 0; i <= static_cast<int>(Language::Vietnamese); ++i) {
    const auto value = static_cast<Language>(i);
    // The script-side name is taken from LanguageName, so there is no second list of names to keep
    // in step.
    language.Value(std::string(LanguageName(value)), value);
  }

  // Held in a variable because AddFormattedGetString adds more overloads to the same class once
  // the chain below is done.
  Class<LocalizationComponent> localization(table, "framework.LocalizationComponent", script::Handle);
  localization.Base<engine::Component>()
      .Property("Language", &LocalizationComponent::GetLanguage,
                [](LocalizationComponent& self, Language value) { self.SetLanguage(value); })
      .Property("SystemLanguage", &LocalizationComponent::SystemLanguage)
      .Property("DictionaryCount",
                [](const LocalizationComponent& self) { return static_cast<int>(self.DictionaryCount()); })
      .Property("m_LocalizationHelperTypeName",
                [](const LocalizationComponent& self) { return self.m_LocalizationHelperTypeName; },
                [](LocalizationComponent& self, const std::string& name) { self.m_LocalizationHelperTypeName = name; })
      .Method(
          "ParseData",
          [](LocalizationComponent& self, const std::string& text, const std::optional<std::string>& data) {
            // The result of the parse goes back to the script; the text is passed on as it came,
            // with the user data beside it.
            return self.ParseData(text, DataOf(data));
          },
          Defaults(std::optional<std::string>()))
      .Method("AddRawString", [](LocalizationComponent& self, const std::string& key,
                                 const std::string& value) { return self.AddRawString(key, value); })
      .Method("HasRawString",
              [](const LocalizationComponent& self, const std::string& key) { return self.HasRawString(key); })
      .Method("GetString",
              [](const LocalizationComponent& self, const std::string& key) { return self.GetString(key); })
      .Method("RemoveAllRawStrings", &LocalizationComponent::RemoveAllRawStrings);
  // GetString ends up with nine overloads: the key alone, and the key with one to eight arguments.
  // Raising kMaxFormatArgs is all it takes to allow more.
  AddFormattedGetString(localization, std::make_index_sequence<kMaxFormatArgs>());
}

// Exposes the shutdown request and the debugger with its windows. FrameworkEntry is bound with
// Function alone, so scripts call RequestShutdown on the class without an instance.
void BindDebugger(script::BindingTable& table) {
  script::Enum<ShutdownType>(table, "framework.ShutdownType")
      .Value("None", ShutdownType::None)
      .Value("Restart", ShutdownType::Restart)
      .Value("Quit", ShutdownType::Quit);
  // The host acts on the request after the frame.
  Class<FrameworkEntry>(table, "framework.FrameworkEntry", script::ByRef)
      .Function("RequestShutdown", [](ShutdownType type) { FrameworkEntry::RequestShutdown(type); });

  // Puts IDebuggerWindow into the table ahead of the component whose RegisterDebuggerWindow takes
  // one.
  BindDebuggerWindow(table);

  Class<DebuggerComponent>(table, "framework.DebuggerComponent", script::Handle)
      .Base<engine::Component>()
      .Property("ActiveWindow", &DebuggerComponent::ActiveWindow,
                [](DebuggerComponent& self, bool value) { self.SetActiveWindow(value); })
      .Method(
          "RegisterDebuggerWindow",
          [](DebuggerComponent& self, const std::string& path, std::shared_ptr<IDebuggerWindow> window,
             const std::vector<std::string>& args) {
            // The shared_ptr came in by value and is moved on, so the component receives this
            // reference without a further count. With no args from the script, the list is empty.
            return self.RegisterDebuggerWindow(path, std::move(window), args);
          },
          Defaults(std::vector<std::string>()))
      .Method("SelectDebuggerWindow",
              [](DebuggerComponent& self, const std::string& path) { return self.SelectDebuggerWindow(path); });
}

// Scripts fire the game's events; the arguments come from the classes' own Create, out of the reference pool,
// and go back to it after their dispatch. The sender is an engine object or null.
void BindEvents(script::BindingTable& table) {
  // Scripts read the Id here but cannot set it, as no setter is given.
  Class<GameEventArgs>(table, "framework.GameEventArgs", script::ByRef).Property("Id", &GameEventArgs::Id);

  Class<EventComponent>(table, "framework.EventComponent", script::Handle)
      .Base<engine::Component>()
      .Method("Fire",
              [](EventComponent& self, engine::Ref<engine::Object> sender, std::shared_ptr<GameEventArgs> e) {
                // The sender goes on as a bare pointer, null when the reference holds no object;
                // the arguments are likewise unwrapped from their shared_ptr.
                self.Fire(sender.Get(), e.get());
              })
      .Method("FireNow",
              [](EventComponent& self, engine::Ref<engine::Object> sender, std::shared_ptr<GameEventArgs> e) {
                self.FireNow(sender.Get(), e.get());
              })
      .Method("Count", [](const EventComponent& self, int id) { return static_cast<int>(self.Count(id)); })
      .Property("EventCount", [](const EventComponent& self) { return static_cast<int>(self.EventCount()); });
}

}  // namespace

// Stands outside the unnamed namespace so that other layers can call it too. A later call for the
// same table finds the class and returns at once, so callers need not agree on an order.
void BindDebuggerWindow(script::BindingTable& table) {
  // Bound once, by whichever layer needs it first: windows of other layers derive from it.
  if (table.FindClass("framework.IDebuggerWindow") != nullptr) return;
  // Scripts may call Initialize without arguments, in which case the window gets an empty list.
  Class<IDebuggerWindow>(table, "framework.IDebuggerWindow", script::ByRef)
      .Method(
          "Initialize", [](IDebuggerWindow& self, const std::vector<std::string>& args) { self.Initialize(args); },
          Defaults(std::vector<std::string>()))
      .Method("Shutdown", [](IDebuggerWindow& self) { self.Shutdown(); })
      .Method("OnEnter", [](IDebuggerWindow& self) { self.OnEnter(); })
      .Method("OnLeave", [](IDebuggerWindow& self) { self.OnLeave(); })
      .Method("OnUpdate", [](IDebuggerWindow& self, float elapseSeconds,
                             float realElapseSeconds) { self.OnUpdate(elapseSeconds, realElapseSeconds); })
      .Method("OnDraw", [](IDebuggerWindow& self) { self.OnDraw(); });
}

// Fills one table with all the areas above. BindDebuggerWindow is the one step that looks for an
// earlier registration; the others add their classes at each call, so run this once per table.
void RegisterFrameworkBindings(script::BindingTable& table) {
  BindEvents(table);
  BindDebugger(table);
  BindForms(table);
  BindLocalization(table);
  BindScenes(table);
  BindNetwork(table);
}

}  // namespace framework
