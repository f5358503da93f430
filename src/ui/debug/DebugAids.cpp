/*
 * Makes the debug aids known to the engine and to the scripts. One function registers the
 * component types by name, the other fills the binding table with the script classes, and the two
 * component classes use the same name in both places. A rename therefore has to be made in both
 * functions, and in the scripts that use the name.
 */
#include "ui/debug/DebugAids.h"

#include "platform/engine/Component.h"
#include "platform/framework/Bindings.h"
#include "platform/script/Binder.h"
#include "ui/debug/ChangeLanguageDebuggerWindow.h"
#include "ui/debug/DebugConfig.h"
#include "ui/debug/GLDraw.h"
#include "ui/debug/LogcatHelper.h"

namespace HuntGame {

void RegisterDebugAidTypes() {
  // Only the two components are registered here; the configuration and the window are plain
  // objects that scripts construct through their bound constructors.
  engine::ComponentTypes::Register<LogcatHelper>("HuntGame.LogcatHelper");
  engine::ComponentTypes::Register<GLDraw>("HuntGame.GLDraw");
}

void BindDebugAids(script::BindingTable& table) {
  using script::Class;
  // The bound functions wrap static methods and take the text as strings. Save hands back the
  // written path, or an empty text on failure, while SaveLog and MakeDir report failure only in
  // the log.
  Class<LogcatHelper>(table, "HuntGame.LogcatHelper", script::Handle)
      .Base<engine::Component>()
      .Function("Save", [](const std::string& bugName) { return LogcatHelper::Save(bugName); })
      .Function("MakeDir", [](const std::string& directory) { LogcatHelper::MakeDir(directory); })
      .Function("SaveLog",
                [](const std::string& filePath, const std::string& data) { LogcatHelper::SaveLog(filePath, data); });

  // The launch writes the statics; scripts only read them.
  Class<DebugConfig>(table, "HuntGame.DebugConfig", script::ByRef)
      .Ctor()
      .Field("EnableDebug", &DebugConfig::EnableDebug)
      .Field("expDateEnable", &DebugConfig::expDateEnable)
      .Field("timeSource", &DebugConfig::timeSource)
      .Field("expDate", &DebugConfig::expDate)
      .Field("timeOut", &DebugConfig::timeOut)
      .StaticProperty("EnableDebugByDebugConfigFile", [] { return DebugConfig::EnableDebugByDebugConfigFile; })
      .StaticProperty("safe_area", [] { return DebugConfig::safe_area; })
      .StaticProperty("safe_area_color", [] { return DebugConfig::safe_area_color; });

  // Made by the scripts and registered with the framework's debugger; the operations come from the window base.
  framework::BindDebuggerWindow(table);
  Class<ChangeLanguageDebuggerWindow>(table, "HuntGame.ChangeLanguageDebuggerWindow", script::ByRef)
      .Base<framework::IDebuggerWindow>()
      .Ctor();

  // The three values are exposed through getters alone, so scripts change them through
  // SetDrawCircle, which replaces all of them together.
  Class<GLDraw>(table, "HuntGame.GLDraw", script::Handle)
      .Base<engine::Component>()
      .StaticProperty("position", [] { return GLDraw::position; })
      .StaticProperty("radius", [] { return GLDraw::radius; })
      .StaticProperty("segments", [] { return GLDraw::segments; })
      .Function("SetDrawCircle", [](engine::Vector3 position, float radius, int segments) {
        GLDraw::SetDrawCircle(position, radius, segments);
      });
}

}  // namespace HuntGame
