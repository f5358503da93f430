/*
 * Answers platform and network questions by asking the engine's Application on every call. Nothing
 * is cached, so two calls in a row can differ when the connection changes. countryCode is shared
 * storage that the methods here neither read nor write.
 */
#include "util/LumDevice.h"

#include "platform/engine/Application.h"

namespace ServiceKit {

using engine::Application;
using engine::NetworkReachability;
using engine::RuntimePlatform;

std::string LumDevice::countryCode;

std::string LumDevice::platform() {
  switch (Application::platform()) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::LinuxEditor: return "Editor";
    case RuntimePlatform::OSXPlayer: return "OSX";
    case RuntimePlatform::WindowsPlayer: return "Windows";
    case RuntimePlatform::IPhonePlayer: return "iOS";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "Linux";
    case RuntimePlatform::WebGLPlayer: return "WebGL";
    case RuntimePlatform::Tizen: return "Tizon";
    case RuntimePlatform::PSP2: return "PSP2";
    case RuntimePlatform::PS4: return "PS4";
    case RuntimePlatform::PSM: return "PSM";
    case RuntimePlatform::XboxOne: return "Xbox";
    case RuntimePlatform::WiiU: return "Wii";
    case RuntimePlatform::tvOS: return "tvOS";
  }
  // Reached by any value without a case above, since the switch has no default.
  return "Unknown";
}

bool LumDevice::noNetwork() { return Application::internetReachability() == NetworkReachability::NotReachable; }

// Tests for the two reachable values instead of negating noNetwork(), so an unlisted reachability
// value makes both answers false.
bool LumDevice::hasNetwork() { return isWifi() || isCarrierData(); }

bool LumDevice::isWifi() {
  return Application::internetReachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool LumDevice::isCarrierData() {
  return Application::internetReachability() == NetworkReachability::ReachableViaCarrierDataNetwork;
}

}  // namespace ServiceKit
