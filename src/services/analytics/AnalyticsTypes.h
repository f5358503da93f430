#pragma once

namespace HuntGame {

// The scene component types of the analytics library.
void RegisterAnalyticsTypes();

}  // namespace HuntGame
