# The value ciphers' secrets. Their defaults are for development only: a release build sets its own, e.g.
#   cmake -DLUMCRYPTO_DEFAULT_PASSWORD=... -DLUMCRYPTO_AES_SALT_KEY=... -DLUMCRYPTO_AES_RGBIV_KEY=...
# They are written into the build tree only (never the source tree); texts encrypted earlier decrypt only
# with the same values. Include after the util target is made.
set(LUMCRYPTO_DEFAULT_PASSWORD "dev" CACHE STRING "LumCrypto default password")
set(LUMCRYPTO_AES_SALT_KEY "dev-salt-16chars" CACHE STRING "LumCrypto AES key-derivation salt")
set(LUMCRYPTO_AES_RGBIV_KEY "dev-iv-16-chars!" CACHE STRING "LumCrypto AES IV (16 ASCII characters)")
mark_as_advanced(LUMCRYPTO_DEFAULT_PASSWORD LUMCRYPTO_AES_SALT_KEY LUMCRYPTO_AES_RGBIV_KEY)

string(LENGTH "${LUMCRYPTO_AES_RGBIV_KEY}" _lumcrypto_iv_length)
if(NOT _lumcrypto_iv_length EQUAL 16)
  message(FATAL_ERROR "LUMCRYPTO_AES_RGBIV_KEY must be 16 bytes long (it is ${_lumcrypto_iv_length})")
endif()

# As C string literals: backslashes and quotes escaped.
foreach(_lumcrypto_var LUMCRYPTO_DEFAULT_PASSWORD LUMCRYPTO_AES_SALT_KEY LUMCRYPTO_AES_RGBIV_KEY)
  string(REPLACE "\\" "\\\\" _lumcrypto_value "${${_lumcrypto_var}}")
  string(REPLACE "\"" "\\\"" _lumcrypto_value "${_lumcrypto_value}")
  set(${_lumcrypto_var}_LITERAL "\"${_lumcrypto_value}\"")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/LumCryptoSettingsDefaults.h.in
  ${CMAKE_BINARY_DIR}/generated/util/LumCryptoSettingsDefaults.h @ONLY)
target_include_directories(util PRIVATE ${CMAKE_BINARY_DIR}/generated)
