#pragma once
// A UI text: a graphic laid out by the deterministic TextGenerator. Sizes are in the rect's units; the
// generator works in pixels, pixelsPerUnit (the canvas's scale factor) apart. Without a font the mesh is
// empty. Enabled texts with a font are tracked by it and rebuild when its texture is rebuilt, unless they
// switched that notice off while generating (m_DisableFontTextureRebuiltCallback).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutUtility.h"
#include "platform/engine/ui/TextGenerator.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
  ENGINE_COMPONENT(Text, Graphic)

  Text() = default;
  Text(const Text& other);
  ~Text() override;

  const std::string& text() const { return m_Text; }
  virtual void SetText(const std::string& value);
  const std::shared_ptr<Font>& font() const { return m_Font; }
  void SetFont(std::shared_ptr<Font> font);
  int fontSize() const { return m_FontSize; }
  void SetFontSize(int value) { SetLayoutValue(m_FontSize, value); }
  FontStyle fontStyle() const { return m_FontStyle; }
  void SetFontStyle(FontStyle value) { SetLayoutValue(m_FontStyle, value); }
  TextAnchor alignment() const { return m_Alignment; }
  void SetAlignment(TextAnchor value) { SetLayoutValue(m_Alignment, value); }
  bool alignByGeometry() const { return m_AlignByGeometry; }
  void SetAlignByGeometry(bool value) { SetLayoutValue(m_AlignByGeometry, value); }
  bool supportRichText() const { return m_RichText; }
  void SetSupportRichText(bool value) { SetLayoutValue(m_RichText, value); }
  float lineSpacing() const { return m_LineSpacing; }
  void SetLineSpacing(float value) { SetLayoutValue(m_LineSpacing, value); }
  bool resizeTextForBestFit() const { return m_BestFit; }
  void SetResizeTextForBestFit(bool value) { SetLayoutValue(m_BestFit, value); }
  int resizeTextMinSize() const { return m_MinSize; }
  void SetResizeTextMinSize(int value) { SetLayoutValue(m_MinSize, value); }
  int resizeTextMaxSize() const { return m_MaxSize; }
  void SetResizeTextMaxSize(int value) { SetLayoutValue(m_MaxSize, value); }
  HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode value) { SetLayoutValue(m_HorizontalOverflow, value); }
  VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode value) { SetLayoutValue(m_VerticalOverflow, value); }

  // The canvas's scale factor, 1 without a canvas.
  float pixelsPerUnit() const;
  // The settings the mesh is generated with for a rect of this size.
  TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
  // The generator of the last mesh; layouts use another one, so reading sizes does not undo it.
  TextGenerator& cachedTextGenerator() { return m_Generator; }
  TextGenerator& cachedTextGeneratorForLayout() { return m_LayoutGenerator; }

  // The widest line without wrapping; the height of every line wrapped at the rect's width. The metrics are
  // linear, so these do not depend on the canvas scale; each is kept until the text or a setting changes.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0.0f; }
  float minHeight() const override { return 0.0f; }
  float flexibleWidth() const override { return -1.0f; }
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }
  ILayoutElement* AsLayoutElement() override { return this; }
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}

  // The font's texture was rebuilt: generate again, unless the notice is switched off.
  void FontTextureChanged();

  void OnEnable() override;
  void OnDisable() override;
  // Also forgets the remembered preferred sizes.
  void SetLayoutDirty() override;

  static void RegisterType();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

  // Set while this text generates, so the texture rebuild its own characters cause does not dirty it again.
  bool m_DisableFontTextureRebuiltCallback = false;

  std::string m_Text;
  std::shared_ptr<Font> m_Font;
  int m_FontSize = 14;
  FontStyle m_FontStyle = FontStyle::Normal;
  TextAnchor m_Alignment = TextAnchor::UpperLeft;
  bool m_AlignByGeometry = false;
  bool m_RichText = true;
  float m_LineSpacing = 1.0f;
  bool m_BestFit = false;
  int m_MinSize = 10;
  int m_MaxSize = 40;
  HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;

 private:
  template <class V>
  void SetLayoutValue(V& field, V value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
    SetLayoutDirty();
  }

  // One remembered answer, for the text, the settings' version and the width it was computed at.
  struct SizeCache {
    bool valid = false;
    std::string text;
    std::uint64_t version = 0;
    float width = 0.0f;
    float value = 0.0f;
  };
  TextGenerationSettings MakeSettings(const Vector2& extents, float scale) const;
  template <class Compute>
  float Cached(SizeCache& cache, float width, Compute compute) const;

  TextGenerator m_Generator;
  TextGenerator m_LayoutGenerator;
  std::uint64_t m_LayoutVersion = 0;
  mutable SizeCache m_PreferredWidth;
  mutable SizeCache m_PreferredHeight;
};

}  // namespace engine
