#pragma once
// The campsite's board: one plain 3D text mesh on the same object.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/TextMesh.h"

namespace HuntSim {

class CampsiteNoticeBoard : public engine::Behaviour {
  ENGINE_COMPONENT(CampsiteNoticeBoard, engine::Behaviour)

  CampsiteNoticeBoard() = default;
  CampsiteNoticeBoard(const CampsiteNoticeBoard& other) : engine::Behaviour(other) {}

  engine::Ref<engine::TextMesh> _TextMesh;

  engine::TextMesh* TextMesh();
  std::string Text();
  void SetText(const std::string& text);
  void SetText(const std::string& text, const engine::Color& color);
};

}  // namespace HuntSim
