#pragma once
// Template names and fields of the packages' components.
namespace pkg {

void RegisterPackageTypes();

}  // namespace pkg
