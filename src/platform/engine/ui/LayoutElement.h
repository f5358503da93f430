/*
 * Gives layout code sizes straight from stored fields, through the ILayoutElement getters, and an
 * opt-out flag through ILayoutIgnorer. The two Calculate methods are empty because nothing has to
 * be computed before the getters are read. A setter that changes a value ends in SetDirty, and so
 * do enabling and disabling.
 */
#pragma once
// Overrides the sizes the layout groups read for its object. Every size is unset (-1) until given; the
// priority (1) beats the sizes of texts and images (0).
#include "platform/engine/ui/LayoutUtility.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
  ENGINE_COMPONENT(LayoutElement, UIBehaviour)

  LayoutElement() = default;

  bool ignoreLayout() const override { return m_IgnoreLayout; }
  // Which children a group places is part of the hierarchy's shape that layout plans keep.
  void SetIgnoreLayout(bool value) {
    // LayoutPlan::Current compares the hierarchy count, so this has a kept plan built again; a
    // mark alone would leave the child in its group's list.
    if (value != m_IgnoreLayout) Transform::NoteHierarchyChange();
    SetProperty(m_IgnoreLayout, value);
  }
  float minWidth() const override { return m_MinWidth; }
  void SetMinWidth(float value) { SetProperty(m_MinWidth, value); }
  float minHeight() const override { return m_MinHeight; }
  void SetMinHeight(float value) { SetProperty(m_MinHeight, value); }
  float preferredWidth() const override { return m_PreferredWidth; }
  void SetPreferredWidth(float value) { SetProperty(m_PreferredWidth, value); }
  float preferredHeight() const override { return m_PreferredHeight; }
  void SetPreferredHeight(float value) { SetProperty(m_PreferredHeight, value); }
  float flexibleWidth() const override { return m_FlexibleWidth; }
  void SetFlexibleWidth(float value) { SetProperty(m_FlexibleWidth, value); }
  float flexibleHeight() const override { return m_FlexibleHeight; }
  void SetFlexibleHeight(float value) { SetProperty(m_FlexibleHeight, value); }
  int layoutPriority() const override { return m_LayoutPriority; }
  void SetLayoutPriority(int value) { SetProperty(m_LayoutPriority, value); }

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  ILayoutElement* AsLayoutElement() override { return this; }
  ILayoutIgnorer* AsLayoutIgnorer() override { return this; }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

  static void RegisterType();

 private:
  template <class V>
  void SetProperty(V& field, V value) {
    // Writing the value a field already holds asks for no layout, so a caller may set the same
    // size repeatedly.
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();

  bool m_IgnoreLayout = false;
  // Take in LayoutPlan.cpp skips values below 0, so -1 leaves the choice to other elements, while
  // 0 is a real size that competes by priority.
  float m_MinWidth = -1.0f;
  float m_MinHeight = -1.0f;
  float m_PreferredWidth = -1.0f;
  float m_PreferredHeight = -1.0f;
  float m_FlexibleWidth = -1.0f;
  float m_FlexibleHeight = -1.0f;
  int m_LayoutPriority = 1;
};

}  // namespace engine
