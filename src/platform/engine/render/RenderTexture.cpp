/*
 * Holds a render target's size, pixel buffer and created flag. The buffer is sized in the
 * constructor, and Create and Release change just the flag, so the pixels survive a Release; the
 * active target is kept in RenderState.
 */
#include "platform/engine/render/RenderTexture.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/render/RenderState.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : m_Depth(depth), m_Format(format) {
  // One bad side zeroes both, leaving an empty buffer for which Create answers false.
  if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize) {
    Debug::LogError("RenderTexture: size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
    width = 0;
    height = 0;
  }
  m_Width = width;
  m_Height = height;
  m_Pixels.Resize(width, height);
}

bool RenderTexture::Create() {
  m_Created = m_Width > 0 && m_Height > 0;
  return m_Created;
}

void RenderTexture::Release() { m_Created = false; }

std::shared_ptr<RenderTexture> RenderTexture::active() { return detail::RenderState::Get().active.lock(); }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { detail::RenderState::Get().active = texture; }

}  // namespace engine
