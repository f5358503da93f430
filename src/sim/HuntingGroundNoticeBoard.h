#pragma once
// The notice board of a hunting ground: customer and animal counts with their bars, reached by the scripts
// through its serial.
#include <map>
#include <set>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace HuntSim {

class HuntingGroundNoticeBoard : public engine::Behaviour {
  ENGINE_COMPONENT(HuntingGroundNoticeBoard, engine::Behaviour)

  HuntingGroundNoticeBoard() = default;
  HuntingGroundNoticeBoard(const HuntingGroundNoticeBoard& other)
      : engine::Behaviour(other), serial(other.serial), normalColor(other.normalColor), warningColor(other.warningColor) {}

  static inline std::map<int, engine::Ref<HuntingGroundNoticeBoard>> sNoticeBoardDict;

  int serial = 0;
  engine::Ref<engine::Text> _CustomerText;
  engine::Ref<engine::Text> _AnimalText;
  engine::Ref<engine::Image> _HunterProgressFillImage;
  engine::Ref<engine::Image> _AnimalProgressFillImage;
  engine::Ref<engine::GameObject> _AnimalWarning;
  engine::Color normalColor = engine::Color::white();
  engine::Color warningColor = engine::Color::red();

  // Found on first use; a missing one is warned about once per board and path.
  engine::Text* CustomerText();
  engine::Text* AnimalText();
  engine::Image* HunterProgressFillImage();
  engine::Image* AnimalProgressFillImage();
  engine::GameObject* AnimalWarning();

  static HuntingGroundNoticeBoard* GetHuntingGroundNoticeBoard(int serial);
  void SetCustomer(int cur, int max);
  void SetAnimal(int cur, int max);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* Child(const std::string& path);
  template <class T>
  T* Widget(engine::Ref<T>& cache, const std::string& path);

  // Only the board that holds its serial gives it up.
  bool m_Registered = false;
  std::set<std::string> m_Warned;
};

}  // namespace HuntSim
