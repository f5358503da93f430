/*
 * Checks that LumDevice and LumIds answer from the state set on the static engine::Application,
 * and that new ids have the right form. The device tests set a platform or reachability value
 * first and then read the answers derived from it.
 */
#include "util/LumDevice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Application.h"
#include "support/FrameStepper.h"
#include "util/LumIds.h"

namespace ServiceKit {
namespace {

using engine::Application;
using engine::NetworkReachability;
using engine::RuntimePlatform;

TEST(LumDevice, PlatformNames) {
  testsupport::FrameStepper stepper;
  // Plain numbers instead of enumerators, so that values without a name, such as 3, 20 and -1, can
  // be tried too. Several numbers share a name: 0, 7 and 16 are all "Editor".
  const std::vector<std::pair<int, const char*>> cases = {
      {0, "Editor"},  {1, "OSX"},   {2, "Windows"}, {7, "Editor"}, {8, "iOS"},   {11, "Android"},
      {13, "Linux"},  {16, "Editor"}, {17, "WebGL"}, {23, "Tizon"}, {24, "PSP2"}, {25, "PS4"},
      {26, "PSM"},    {27, "Xbox"}, {30, "Wii"},    {31, "tvOS"},  {3, "Unknown"}, {20, "Unknown"},
      {32, "Unknown"}, {-1, "Unknown"},
  };
  for (const auto& [number, name] : cases) {
    SCOPED_TRACE(number);
    Application::SetPlatform(static_cast<RuntimePlatform>(number));
    EXPECT_EQ(LumDevice::platform(), name);
  }
}

TEST(LumDevice, Network) {
  testsupport::FrameStepper stepper;
  struct Case {
    NetworkReachability reach;
    bool none, has, wifi, carrier;
  };
  // none and has are opposites; wifi and carrier exclude each other and are both false without a
  // network.
  const std::vector<Case> cases = {
      {NetworkReachability::NotReachable, true, false, false, false},
      {NetworkReachability::ReachableViaLocalAreaNetwork, false, true, true, false},
      {NetworkReachability::ReachableViaCarrierDataNetwork, false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reach));
    Application::SetInternetReachability(c.reach);
    EXPECT_EQ(LumDevice::noNetwork(), c.none);
    EXPECT_EQ(LumDevice::hasNetwork(), c.has);
    EXPECT_EQ(LumDevice::isWifi(), c.wifi);
    EXPECT_EQ(LumDevice::isCarrierData(), c.carrier);
  }
}

// xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx, lower-case hex, y one of 8, 9, a, b.
bool IsVersion4(const std::string& id) {
  // Must come first: the indexes 14 and 19 below rely on the full length.
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = id[i];
    // Rejects both a missing hyphen at its place and a hyphen anywhere else.
    if (dash != (c == '-')) return false;
    if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return id[14] == '4' && std::string_view("89ab").find(id[19]) != std::string_view::npos;
}

TEST(LumIds, NewGuidIsAFreshVersion4Id) {
  // A set drops repeats, so 100 entries at the end mean that no id came twice.
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string id = LumIds::newGuid();
    EXPECT_TRUE(IsVersion4(id)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(LumIds, BundleIdIsTheApplicationIdentifier) {
  testsupport::FrameStepper stepper;
  Application::SetIdentifier("com.example.hunt");
  EXPECT_EQ(LumIds::bundleID(), "com.example.hunt");
}

}  // namespace
}  // namespace ServiceKit
