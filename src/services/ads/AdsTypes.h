#pragma once

namespace HuntGame {

// The scene component types of the ads library.
void RegisterAdsTypes();

}  // namespace HuntGame
