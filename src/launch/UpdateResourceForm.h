#pragma once
// The foreground update's progress form: a label and a slider, on the template the build data component holds.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace HuntGame {

class UpdateResourceForm : public engine::Behaviour {
  ENGINE_COMPONENT(UpdateResourceForm, engine::Behaviour)

  UpdateResourceForm() = default;

  void SetProgress(float progress, const std::string& description);

  static void RegisterType();

  engine::Ref<engine::Text> m_DescriptionText;
  engine::Ref<engine::Slider> m_ProgressSlider;
};

}  // namespace HuntGame
