#pragma once
// Script bindings of the framework's UI forms, groups, scenes and network channels.
namespace script {
class BindingTable;
}

namespace framework {

void RegisterFrameworkBindings(script::BindingTable& table);
// The debugger window base alone, for layers whose windows derive from it; a second call does nothing.
void BindDebuggerWindow(script::BindingTable& table);

}  // namespace framework
