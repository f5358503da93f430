# The outside services' keys and ids. HUNT_SERVICES_CONFIG names a JSON file holding them; the default
# holds made-up development values. The install-referrer key is a cache value of its own, empty by
# default, so that no referrer decrypts. Each value's form is checked here; a failure names the key and
# the rule, never the value. The values are written into the build tree only. Include after the util
# target is made.
set(HUNT_SERVICES_CONFIG "${PROJECT_SOURCE_DIR}/cmake/services.dev.json" CACHE FILEPATH
  "JSON file with the ad, support and attribution settings")
set(HUNT_INSTALL_REFERRER_KEY "" CACHE STRING "Install-referrer AES-256 key, 64 hexadecimal digits (empty: none)")
mark_as_advanced(HUNT_INSTALL_REFERRER_KEY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${HUNT_SERVICES_CONFIG}")

if(NOT EXISTS "${HUNT_SERVICES_CONFIG}")
  message(FATAL_ERROR "HUNT_SERVICES_CONFIG: file not found")
endif()
file(READ "${HUNT_SERVICES_CONFIG}" _svc_json)

# _svc_take(<out> <rule text> <regex> <json path...>)
function(_svc_take out rule regex)
  string(JOIN "." _path ${ARGN})
  string(JSON _value ERROR_VARIABLE _error GET "${_svc_json}" ${ARGN})
  if(_error)
    message(FATAL_ERROR "HUNT_SERVICES_CONFIG: ${_path} is missing")
  endif()
  if(NOT _value MATCHES "${regex}")
    message(FATAL_ERROR "HUNT_SERVICES_CONFIG: ${_path} must be ${rule}")
  endif()
  string(REPLACE "\\" "\\\\" _value "${_value}")
  string(REPLACE "\"" "\\\"" _value "${_value}")
  set(${out} "\"${_value}\"" PARENT_SCOPE)
endfunction()

set(_svc_host "^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+$")
_svc_take(SVC_MAX_SDK_KEY "86 letters, digits, '-' or '_'" "^[A-Za-z0-9_-]+$" max sdkKey)
string(JSON _svc_key GET "${_svc_json}" max sdkKey)
string(LENGTH "${_svc_key}" _svc_len)
if(NOT _svc_len EQUAL 86)
  message(FATAL_ERROR "HUNT_SERVICES_CONFIG: max.sdkKey must be 86 letters, digits, '-' or '_'")
endif()
_svc_take(SVC_MAX_INTERSTITIAL "16 lower-case hexadecimal digits" "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$" max interstitialAdUnitId)
_svc_take(SVC_MAX_REWARDED "16 lower-case hexadecimal digits" "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$" max rewardedAdUnitId)
set(_svc_hex32 "[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")
_svc_take(SVC_AIHELP_APP_KEY "account name + \"_app_\" + 32 lower-case hexadecimal digits" "^[A-Za-z0-9]+_app_${_svc_hex32}$" aihelp appKey)
_svc_take(SVC_AIHELP_DOMAIN "a host name" "${_svc_host}" aihelp domain)
_svc_take(SVC_AIHELP_ANDROID "account name + \"_platform_\" + 32 lower-case hexadecimal digits" "^[A-Za-z0-9]+_platform_${_svc_hex32}$" aihelp androidAppId)
_svc_take(SVC_AIHELP_IOS "account name + \"_platform_\" + 32 lower-case hexadecimal digits" "^[A-Za-z0-9]+_platform_${_svc_hex32}$" aihelp iosAppId)

set(_svc_keys limitgiftpack1 limitgiftpack2 limitgiftpack3 giftpack1 giftpack2 giftpack3 giftpack4
  gem1 gem2 gem3 gem4 gem5 gem6 vault1 vault2 vault3 builder1 builder2 builder3
  researcher1 researcher2 researcher3 online1 online2 IMP6 IMP11 IMP17
  noads piggybank UnlockBuffet1 RepairCenter1Rank2 Track1Rank2)
string(JSON _svc_count LENGTH "${_svc_json}" adjustTokens)
if(NOT _svc_count EQUAL 32)
  message(FATAL_ERROR "HUNT_SERVICES_CONFIG: adjustTokens must hold exactly the 32 product keys")
endif()
set(SVC_ADJUST_TOKENS "")
set(_svc_seen "")
foreach(_svc_k IN LISTS _svc_keys)
  _svc_take(_svc_t "6 lower-case letters or digits" "^[a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9]$" adjustTokens ${_svc_k})
  if(_svc_t IN_LIST _svc_seen)
    message(FATAL_ERROR "HUNT_SERVICES_CONFIG: adjustTokens.${_svc_k} must differ from every other token")
  endif()
  list(APPEND _svc_seen "${_svc_t}")
  string(APPEND SVC_ADJUST_TOKENS "  {\"${_svc_k}\", ${_svc_t}}, \\\n")
endforeach()

if(NOT HUNT_INSTALL_REFERRER_KEY STREQUAL "" AND
   NOT HUNT_INSTALL_REFERRER_KEY MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "HUNT_INSTALL_REFERRER_KEY must be empty or 64 hexadecimal digits")
endif()
string(LENGTH "${HUNT_INSTALL_REFERRER_KEY}" _svc_len)
if(NOT _svc_len EQUAL 0 AND NOT _svc_len EQUAL 64)
  message(FATAL_ERROR "HUNT_INSTALL_REFERRER_KEY must be empty or 64 hexadecimal digits")
endif()
set(SVC_INSTALL_REFERRER_KEY "\"${HUNT_INSTALL_REFERRER_KEY}\"")

configure_file(${CMAKE_CURRENT_LIST_DIR}/ServiceSettingsDefaults.h.in
  ${CMAKE_BINARY_DIR}/generated/util/ServiceSettingsDefaults.h @ONLY)
target_include_directories(util PRIVATE ${CMAKE_BINARY_DIR}/generated)
