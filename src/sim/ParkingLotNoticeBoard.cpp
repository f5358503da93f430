/*
 * Writes the board's text and colour through a text component that TextMesh() finds on first use
 * and looks up again whenever the kept reference reads null. The static setter reaches the board
 * whose Awake ran last.
 */
#include "sim/ParkingLotNoticeBoard.h"

#include "platform/engine/GameObject.h"

namespace HuntSim {

engine::WorldText* ParkingLotNoticeBoard::TextMesh() {
  if (_TextMesh.Get() == nullptr) _TextMesh = GetComponent<engine::WorldText>();
  return _TextMesh.Get();
}

std::string ParkingLotNoticeBoard::Text() {
  engine::WorldText* t = TextMesh();
  return t != nullptr ? t->text : std::string();
}

void ParkingLotNoticeBoard::SetText(const std::string& text) {
  if (engine::WorldText* t = TextMesh()) t->text = text;
}

void ParkingLotNoticeBoard::SetText(const std::string& text, const engine::Color& color) {
  ParkingLotNoticeBoard* board = sParkingLotNoticeBoard.Get();
  if (board == nullptr) return;
  // Picks the member overload, so the colour is set separately.
  board->SetText(text);
  if (engine::WorldText* t = board->TextMesh()) t->color = color;
}

void ParkingLotNoticeBoard::Awake() { sParkingLotNoticeBoard = this; }

}  // namespace HuntSim
