#include "app/DemoHeartbeat.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"

namespace hunt::app {

void DemoHeartbeat::Start() { StartCoroutine(Beat()); }

engine::Routine DemoHeartbeat::Beat() {
  for (;;) {
    co_await engine::WaitForSeconds{1.0};
    ++m_Beats;
    engine::Debug::Log("demo heartbeat " + std::to_string(m_Beats));
  }
}

int BuildDemo() {
  engine::Scene* scene = engine::SceneManager::CreateScene("Demo");
  engine::SceneManager::SetActiveScene(scene);
  engine::GameObject::Create("DemoHeartbeat", scene)->AddComponent<DemoHeartbeat>();
  const int run = engine::Preferences::GetInt("hunthost.runs", 0) + 1;
  engine::Preferences::SetInt("hunthost.runs", run);
  return run;
}

}  // namespace hunt::app
