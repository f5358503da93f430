#pragma once
// The parking lot's board: one world-space rich text, reached by the scripts as the board created last.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/WorldText.h"

namespace HuntSim {

class ParkingLotNoticeBoard : public engine::Behaviour {
  ENGINE_COMPONENT(ParkingLotNoticeBoard, engine::Behaviour)

  ParkingLotNoticeBoard() = default;
  ParkingLotNoticeBoard(const ParkingLotNoticeBoard& other) : engine::Behaviour(other) {}

  static inline engine::Ref<ParkingLotNoticeBoard> sParkingLotNoticeBoard;
  engine::Ref<engine::WorldText> _TextMesh;

  engine::WorldText* TextMesh();
  std::string Text();
  void SetText(const std::string& text);
  // On the current board, when there is one.
  static void SetText(const std::string& text, const engine::Color& color);

  void Awake() override;
};

}  // namespace HuntSim
