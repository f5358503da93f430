#pragma once
// Script bindings of the framework's UI forms, groups, scenes and network channels.
namespace script {
class BindingTable;
}

namespace framework {

void RegisterFrameworkBindings(script::BindingTable& table);

}  // namespace framework
