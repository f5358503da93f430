#pragma once
// The blackboard keys of the hunts, exact as scripts and trees spell them (misspellings and case kept), and
// builders for the keys with braces, writing into a caller's string so steady ticks allocate nothing.
#include <string>
#include <string_view>

namespace HuntSim::HuntKeys {

// The hunts' key table.

// Further keys the classic animals read.

// Further keys the hunters read.

}  // namespace HuntSim::HuntKeys
