/*
 * Makes the two review components and the support helper known to the engine under their full
 * names.
 */
#include "services/device/DeviceTypes.h"

#include "platform/engine/Component.h"
#include "services/device/AIHelpUtil.h"
#include "services/device/GoogleInAppReview.h"
#include "services/device/IosInAppReview.h"

namespace HuntGame {

void RegisterDeviceTypes() {
  engine::ComponentTypes::Register<GoogleInAppReview>("HuntGame.GoogleInAppReview");
  engine::ComponentTypes::Register<IosInAppReview>("HuntGame.IosInAppReview");
  // These four field names are the same ones the script binding of AIHelpUtil uses.
  engine::ComponentTypes::Register<AIHelpUtil>("HuntGame.AIHelpUtil")
      .Field("appKey", &AIHelpUtil::appKey)
      .Field("domain", &AIHelpUtil::domain)
      .Field("androidAppId", &AIHelpUtil::androidAppId)
      .Field("iosAppId", &AIHelpUtil::iosAppId);
}

}  // namespace HuntGame
