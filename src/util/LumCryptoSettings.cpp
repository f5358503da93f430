/*
 * Copies three values from macros in a header that CMake generates into a new settings object;
 * until CMake has run, the build stops with a message.
 */
#include "util/LumCryptoSettings.h"

#if !__has_include("util/LumCryptoSettingsDefaults.h")
#error "util/LumCryptoSettingsDefaults.h is made by src/util/LumCryptoSettings.cmake, which CMake has not run"
#endif
#include "util/LumCryptoSettingsDefaults.h"

namespace ServiceKit {

LumCryptoSettings::LumCryptoSettings()
    : defaultPassword(LUMCRYPTO_DEFAULT_PASSWORD),
      aesSaltKey(LUMCRYPTO_AES_SALT_KEY),
      aesRgbIvKey(LUMCRYPTO_AES_RGBIV_KEY) {}

}  // namespace ServiceKit
