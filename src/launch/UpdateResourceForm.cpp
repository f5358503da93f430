/*
 * Passes update progress on to a slider and a label, both held as references registered by name;
 * the progress value reaches the slider as given, with no clamping here.
 */
#include "launch/UpdateResourceForm.h"

namespace HuntGame {

void UpdateResourceForm::SetProgress(float progress, const std::string& description) {
  // A template missing either piece still shows the other.
  if (m_ProgressSlider) m_ProgressSlider->SetValue(progress);
  if (m_DescriptionText) m_DescriptionText->SetText(description);
}

void UpdateResourceForm::RegisterType() {
  engine::ComponentTypes::Register<UpdateResourceForm>("HuntGame.UpdateResourceForm")
      .Field("m_DescriptionText", &UpdateResourceForm::m_DescriptionText)
      .Field("m_ProgressSlider", &UpdateResourceForm::m_ProgressSlider);
}

}  // namespace HuntGame
