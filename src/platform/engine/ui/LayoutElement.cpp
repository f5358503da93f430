/*
 * Exposes the element's layout settings as registered fields and asks for a layout rebuild of its
 * rectangle when told that they changed.
 */
#include "platform/engine/ui/LayoutElement.h"

#include "platform/engine/ui/LayoutRebuilder.h"

namespace engine {

// Does nothing while the component has no object, since there is then no rectangle to mark.
void LayoutElement::SetDirty() {
  if (gameObject() != nullptr) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutElement::RegisterType() {
  ComponentTypes::Register<LayoutElement>("engine.LayoutElement")
      .Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout)
      .Field("m_MinWidth", &LayoutElement::m_MinWidth)
      .Field("m_MinHeight", &LayoutElement::m_MinHeight)
      .Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth)
      .Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight)
      .Field("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth)
      .Field("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight)
      .Field("m_LayoutPriority", &LayoutElement::m_LayoutPriority);
}

}  // namespace engine
