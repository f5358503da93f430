/*
 * Reads and writes the text and colour of the object's text mesh through a lookup cached on first
 * use and retried while empty; without a mesh, reads give an empty string and writes do nothing.
 */
#include "sim/CampsiteNoticeBoard.h"

#include "platform/engine/GameObject.h"

namespace HuntSim {

engine::TextMesh* CampsiteNoticeBoard::TextMesh() {
  if (_TextMesh.Get() == nullptr) _TextMesh = GetComponent<engine::TextMesh>();
  return _TextMesh.Get();
}

std::string CampsiteNoticeBoard::Text() {
  engine::TextMesh* t = TextMesh();
  return t != nullptr ? t->text : std::string();
}

void CampsiteNoticeBoard::SetText(const std::string& text) {
  if (engine::TextMesh* t = TextMesh()) t->text = text;
}

void CampsiteNoticeBoard::SetText(const std::string& text, const engine::Color& color) {
  if (engine::TextMesh* t = TextMesh()) {
    t->text = text;
    t->color = color;
  }
}

}  // namespace HuntSim
