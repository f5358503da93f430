/*
 * Registers the install-referrer component with the engine under its full name, so it can be found
 * by name.
 */
#include "services/analytics/AnalyticsTypes.h"

#include "platform/engine/Component.h"
#include "services/analytics/GoogleInstallReferrer_Tundrel.h"

namespace HuntGame {

void RegisterAnalyticsTypes() {
  engine::ComponentTypes::Register<GoogleInstallReferrer_Tundrel>("HuntGame.GoogleInstallReferrer_Tundrel");
}

}  // namespace HuntGame
