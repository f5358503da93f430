/*
 * Keeps one persistent review component, built when first asked for, whose only action is to log
 * the platform it cannot serve.
 */
#include "services/device/IosInAppReview.h"

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace HuntGame {

IosInAppReview* IosInAppReview::Instance() {
  // Once the kept component is gone the handle gives null, and a new object is made.
  if (IosInAppReview* kept = s_Instance.Get()) return kept;
  engine::GameObject* object = engine::GameObject::Create("IosInAppReview");
  IosInAppReview* review = object->AddComponent<IosInAppReview>();
  engine::DontDestroyOnLoad(object);
  s_Instance = review;
  return review;
}

void IosInAppReview::GoToComment() {
  engine::Debug::LogError("不会执行 IosInAppReview.OpenReview(), 未知平台=" +
                          engine::RuntimePlatformName(engine::Application::platform()));
}

}  // namespace HuntGame
