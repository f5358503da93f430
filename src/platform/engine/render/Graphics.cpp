/*
 * Stores blits and screen pixels instead of drawing, and runs the render phase of each frame. All
 * of this state lives in RenderState, which Get finds through the current engine. Its Step runs
 * from a phase hook: it advances the playing particle systems first, then hands each enabled
 * camera's source and target textures to the receivers on that camera's object.
 */
#include "platform/engine/render/Graphics.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/RenderState.h"
#include "platform/engine/render/RenderTexture.h"

namespace engine {

// Negative sizes count as 0. The old pixels are lost even when the size stays the same.
void PixelBuffer::Resize(int width, int height) {
  m_Width = std::max(width, 0);
  m_Height = std::max(height, 0);
  m_Pixels.assign(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height), Color32());
}

Color32 PixelBuffer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {};
  return m_Pixels[static_cast<std::size_t>(y) * m_Width + x];
}

void PixelBuffer::SetPixel(int x, int y, const Color32& color) {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
  m_Pixels[static_cast<std::size_t>(y) * m_Width + x] = color;
}

void PixelBuffer::Fill(const Color32& color) { std::fill(m_Pixels.begin(), m_Pixels.end(), color); }

// The record shares ownership, so its textures and material stay alive until ClearRecords.
void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> dest,
                    std::shared_ptr<Material> material, int pass) {
  detail::RenderState::Get().blits.push_back({std::move(source), std::move(dest), std::move(material), pass});
}

const std::vector<BlitRecord>& Graphics::blits() { return detail::RenderState::Get().blits; }

void Graphics::ClearRecords() { detail::RenderState::Get().blits.clear(); }

PixelBuffer& Graphics::screenBuffer() {
  PixelBuffer& screen = detail::RenderState::Get().screen;
  if (screen.width() != Screen::width() || screen.height() != Screen::height())
    screen.Resize(Screen::width(), Screen::height());
  return screen;
}

namespace detail {

// The hook captures this, so the destructor has to remove it before the state goes away.
RenderState::RenderState(Engine& engine) : m_Engine(&engine) {
  m_Hook = engine.AddPhaseHook(EFramePhase::Render, 0, "Render", [this] { Step(); });
}

RenderState::~RenderState() {
  if (m_Engine != nullptr && m_Hook != 0) m_Engine->RemovePhaseHook(m_Hook);
}

// Without a current engine, callers share one process-wide state; what is recorded there does not
// carry over to an engine's own state.
RenderState& RenderState::Get() {
  if (Engine* e = Engine::Current()) return e->Service<RenderState>();
  static RenderState process;
  return process;
}

// Adding a camera twice would call its receivers twice a frame. The source texture is made by Step
// on first use.
void RenderState::AddCamera(Camera* camera) {
  for (const CameraEntry& e : m_Cameras)
    if (e.camera == camera) return;
  m_Cameras.push_back({camera, nullptr});
}

void RenderState::RemoveCamera(Camera* camera) {
  std::erase_if(m_Cameras, [camera](const CameraEntry& e) { return e.camera == camera; });
}

void RenderState::AddPlaying(ParticleSystem* system) {
  for (const Ref<ParticleSystem>& r : m_Playing)
    if (r.Get() == system) return;
  m_Playing.emplace_back(system);
}

void RenderState::Step() {
  // The predicate does the stepping: each system advances once, and those destroyed or whose Step
  // answers false leave the list.
  std::erase_if(m_Playing, [](const Ref<ParticleSystem>& r) {
    ParticleSystem* p = r.Get();
    return p == nullptr || !p->Step();
  });

  // Entries are visited by index: a receiver may enable or disable cameras.
  for (std::size_t i = 0; i < m_Cameras.size(); ++i) {
    Camera* camera = m_Cameras[i].camera;
    if (!camera->isActiveAndEnabled()) continue;
    std::shared_ptr<RenderTexture>& source = m_Cameras[i].source;
    if (source == nullptr || source->width() != camera->pixelWidth() || source->height() != camera->pixelHeight())
      source = std::make_shared<RenderTexture>(camera->pixelWidth(), camera->pixelHeight(), 24);
    // A copy of the pointer, because a receiver that adds or removes cameras can invalidate the
    // reference into m_Cameras.
    const std::shared_ptr<RenderTexture> src = source;
    const std::shared_ptr<RenderTexture> dest = camera->targetTexture();
    // The components are listed up front so a receiver that adds or removes some does not disturb
    // the loop.
    m_Scratch.clear();
    for (const auto& c : camera->gameObject()->components()) m_Scratch.push_back(c.get());
    for (Component* c : m_Scratch) {
      auto* receiver = dynamic_cast<IPostRenderReceiver*>(c);
      if (receiver == nullptr || !c->IsAlive()) continue;
      // Components that are not a Behaviour have no enabled state and are called regardless.
      if (auto* b = dynamic_cast<Behaviour*>(c); b != nullptr && !b->isActiveAndEnabled()) continue;
      Engine::Guard("OnPostRenderImage", c, [&] { receiver->OnPostRenderImage(src, dest); });
    }
  }
}

}  // namespace detail
}  // namespace engine
