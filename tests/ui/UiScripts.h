#pragma once
// What the UI script tests share: a loader with no modules, and an expression's value read back as text.
#include <string>

#include "platform/script/ScriptEnv.h"
#include "support/NoScriptModules.h"

namespace testsupport {

// The value of the expression `code` as text; what it throws answers `thrown` followed by the error's message.
inline std::string RunAsText(script::ScriptEnv& env, const std::string& code, const std::string& thrown = "") {
  return env
      .EvalAs<std::string>("(() => { try { return String(" + code + "); } catch (e) { return " +
                           (thrown.empty() ? std::string() : "'" + thrown + "' + ") + "e.message; } })()")
      .value_or("<no value>");
}

}  // namespace testsupport
