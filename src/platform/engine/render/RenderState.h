#pragma once
// Per-engine state of the render records: global shader values, the screen's frame buffer, the active render
// texture, the blits, the cameras that get the post-render call and the particle systems that play.
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/render/Graphics.h"

namespace engine {

class Camera;
class Component;
class Engine;
class ParticleSystem;
class RenderTexture;

namespace detail {

class RenderState {
 public:
  RenderState() = default;
  explicit RenderState(Engine& engine);
  ~RenderState();
  RenderState(const RenderState&) = delete;
  RenderState& operator=(const RenderState&) = delete;

  // The current engine's, else one for the process.
  static RenderState& Get();

  std::map<int, float> globalFloats;
  PixelBuffer screen;
  std::weak_ptr<RenderTexture> active;
  std::vector<BlitRecord> blits;

  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void AddPlaying(ParticleSystem* system);

 private:
  struct CameraEntry {
    Camera* camera;
    std::shared_ptr<RenderTexture> source;  // the image handed to the post-render receivers
  };
  void Step();

  Engine* m_Engine = nullptr;
  int m_Hook = 0;
  std::vector<CameraEntry> m_Cameras;
  std::vector<Ref<ParticleSystem>> m_Playing;
  std::vector<Component*> m_Scratch;
};

}  // namespace detail
}  // namespace engine
