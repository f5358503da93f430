/*
 * Registers the canvas UI's components, along with the event system types they work with, by
 * calling each class's own registration function in one fixed sequence.
 */
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/EventTrigger.h"
#include "platform/engine/events/StandaloneInputModule.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"

namespace engine::detail {

// A new UI component needs its own call here to get its entry in ComponentTypes. Toggle, for one,
// enters as "engine.Toggle" with the fields m_IsOn, m_Group and graphic.
void RegisterUiComponentTypes() {
  Canvas::RegisterType();
  CanvasScaler::RegisterType();
  CanvasGroup::RegisterType();
  Graphic::RegisterType();
  RawImage::RegisterType();
  Text::RegisterType();
  LayoutElement::RegisterType();
  // Registers base fields rather than a type, ahead of the horizontal and vertical groups; keep it
  // before them.
  HorizontalOrVerticalLayoutGroup::RegisterBaseFields();
  HorizontalLayoutGroup::RegisterType();
  VerticalLayoutGroup::RegisterType();
  EventSystem::RegisterType();
  StandaloneInputModule::RegisterType();
  EventTrigger::RegisterType();
  GraphicRaycaster::RegisterType();
  Selectable::RegisterType();
  Button::RegisterType();
  Toggle::RegisterType();
  ToggleGroup::RegisterType();
  Slider::RegisterType();
  ScrollRect::RegisterType();
}

}  // namespace engine::detail
