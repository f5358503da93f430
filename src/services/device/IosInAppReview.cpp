#include "services/device/IosInAppReview.h"

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace HuntGame {
namespace {

std::string PlatformName(engine::RuntimePlatform platform) {
  using engine::RuntimePlatform;
  switch (platform) {
    case RuntimePlatform::OSXEditor: return "OSXEditor";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    case RuntimePlatform::Tizen: return "Tizen";
    case RuntimePlatform::PSP2: return "PSP2";
    case RuntimePlatform::PS4: return "PS4";
    case RuntimePlatform::PSM: return "PSM";
    case RuntimePlatform::XboxOne: return "XboxOne";
    case RuntimePlatform::WiiU: return "WiiU";
    case RuntimePlatform::tvOS: return "tvOS";
  }
  return std::to_string(static_cast<int>(platform));
}

}  // namespace

IosInAppReview* IosInAppReview::Instance() {
  if (IosInAppReview* kept = s_Instance.Get()) return kept;
  engine::GameObject* object = engine::GameObject::Create("IosInAppReview");
  IosInAppReview* review = object->AddComponent<IosInAppReview>();
  engine::DontDestroyOnLoad(object);
  s_Instance = review;
  return review;
}

void IosInAppReview::GoToComment() {
  engine::Debug::LogError("不会执行 IosInAppReview.OpenReview(), 未知平台=" +
                          PlatformName(engine::Application::platform()));
}

}  // namespace HuntGame
