/*
 * Runs the dialog as a chain in which the completion of one tween starts the next step: OnEnable
 * fades the box, FadeInPortraits fades the active portraits, StartTyping reveals the line. SetUp
 * supplies the text, name and portrait, and has to run before StartTyping, which takes its copy of
 * textStr at that moment. Taps are judged by m_Typewriting, typeFinish and m_Time, which
 * StartTyping sets. For a 3D speaker, ModelDisplayOnUi points its camera at a static texture, and
 * SetUp gives that same texture to the portrait.
 */
#include "ui/guide/GuideHintDialogAnim.h"

#include "platform/engine/Animator.h"
#include "platform/engine/BuiltinResources.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace HuntGame {

using engine::Color;

namespace {

// Returns null both when the path is missing and when the object there has no T, so callers need
// one check. The root itself must not be null.
template <class T>
T* Below(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root->Find(path);
  return t == nullptr ? nullptr : t->gameObject()->GetComponent<T>();
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once. Markup counts too: "<b>" adds three.
float CodePoints(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return static_cast<float>(n);
}

// White with zero alpha, so the fade to Color::white() changes the alpha alone and shows no tint
// on the way.
const Color kClear(1, 1, 1, 0);

}  // namespace

engine::RawImage* GuideHintDialogAnim::man() {
  if (!_man) _man = Below<engine::RawImage>(transform(), "Label/People");
  return _man.Get();
}

void GuideHintDialogAnim::OnEnable() {
  fullScreen = GetComponent<engine::Button>();
  dialogBox = Below<engine::Image>(transform(), "Label/Dialog");
  dialogBoxStartPos = engine::RectTransform::Of(transform()->Find("Label/DialogStartPos"));
  dialogBoxEndPos = engine::RectTransform::Of(transform()->Find("Label/DialogEndPos"));
  npcNameText = Below<engine::Text>(transform(), "Label/Dialog/NameArea/NameText");
  dialogText = Below<engine::Text>(transform(), "Label/Dialog/Text");
  dialogHint = GetComponent<DialogHint>();
  // Empties the label first, otherwise the previous line would show while the box fades in.
  if (dialogText) dialogText->SetText("");
  if (skipAnimAndGoStraitToTypeText) {
    StartTyping();
    return;
  }
  if (dialogBox) dialogBox->SetColor(kClear);
  if (engine::RawImage* m = man()) m->SetColor(kClear);
  if (Player2dImage) Player2dImage->SetColor(kClear);
  // The fade of the box is what leads on to the portraits and the typing, so without a box the
  // sequence ends here.
  if (!dialogBox) {
    engine::Debug::LogError("GuideHintDialogAnim " + gameObject()->name + ": no Label/Dialog image");
    return;
  }
  // With the default durations the box arrives after 0.125 s, halfway through its 0.25 s fade.
  // Without both markers it fades in where it stands.
  if (dialogBoxStartPos && dialogBoxEndPos) {
    dialogBox->transform()->SetLocalPosition(dialogBoxStartPos->localPosition());
    pkg::Tweens::LocalMove(dialogBox->transform(), dialogBoxEndPos->localPosition(), dialogBoxMoveDuration)
        .SetEase(pkg::Ease::InSine)
        .SetUpdate(true);
  }
  // The callback holds a Ref and tests it, because the dialog may be destroyed before the tween
  // ends.
  engine::Ref<GuideHintDialogAnim> self(this);
  pkg::Tweens::Color(dialogBox.Get(), Color::white(), dialogBoxFadeDuration)
      .SetEase(pkg::Ease::InSine)
      .SetUpdate(true)
      .OnComplete([self] {
        if (self) self->FadeInPortraits();
      });
}

void GuideHintDialogAnim::FadeInPortraits() {
  engine::Ref<GuideHintDialogAnim> self(this);
  pkg::Tween last;
  // Both fades start together and last equally long, so waiting for the last one started covers
  // both.
  for (engine::Graphic* portrait : {static_cast<engine::Graphic*>(man()), static_cast<engine::Graphic*>(Player2dImage.Get())}) {
    if (portrait == nullptr || !portrait->gameObject()->activeInHierarchy()) continue;
    last = pkg::Tweens::Color(portrait, Color::white(), manFadeDuration).SetEase(pkg::Ease::InSine).SetUpdate(true);
  }
  // No portrait was active, so no tween exists to carry the callback and typing begins at once.
  if (!last.IsActive()) {
    StartTyping();
    return;
  }
  last.OnComplete([self] {
    if (self) self->StartTyping();
  });
}

// Relies on OnEnable having found fullScreen. Adding the listener in OnEnable instead would add
// another one at each enabling.
void GuideHintDialogAnim::Start() {
  if (fullScreen) {
    engine::Ref<GuideHintDialogAnim> self(this);
    fullScreen->onClick().AddListener([self] {
      if (self) self->OnClickedFullScreen();
    });
  }
}

void GuideHintDialogAnim::StartTyping() {
  m_Typewriting = true;
  typeFinish = false;
  fullText = textStr;
  if (dialogText) {
    engine::Ref<GuideHintDialogAnim> self(this);
    // The duration grows with the text to keep the pace constant: 60 code points at 20 per second
    // take 3 seconds.
    _TypewritingTween = pkg::Tweens::Text(dialogText.Get(), fullText, CodePoints(fullText) / kTypeCharactersPerSecond)
                            .SetUpdate(true)
                            .OnComplete([self] {
                              if (!self) return;
                              self->typeFinish = true;
                              self->_TypewritingTween = pkg::Tween();
                            });
  } else {
    typeFinish = true;
  }
  // Display time counts from the start of the typing. With minDisplayTime at 0.3, a tap that
  // completes the line at 0.1 s and another at 0.2 s do not continue; one at 0.4 s does.
  m_Time = static_cast<float>(engine::Time::realtimeSinceStartup());
}

void GuideHintDialogAnim::FinishTyping() {
  if (_TypewritingTween.IsActive()) _TypewritingTween.Complete();
  if (dialogText) {
    // No tween may stay on the label, or its next step would overwrite the full text set below.
    pkg::Tweens::Kill(dialogText.Get());
    dialogText->SetText(fullText);
  }
  _TypewritingTween = pkg::Tween();
  typeFinish = true;
}

void GuideHintDialogAnim::OnClickedFullScreen() {
  if (!m_Typewriting) return;
  if (!typeFinish) {
    FinishTyping();
    return;
  }
  if (static_cast<float>(engine::Time::realtimeSinceStartup()) - m_Time > minDisplayTime && clickFullSceneAction)
    clickFullSceneAction();
}

// The animation argument is a model animation in 3D but a sprite name under "Guide/" in 2D, and
// the text "null" means none. For 3D, SetModel has to come first, since modelname is read here.
void GuideHintDialogAnim::SetUp(const std::string& content, const std::string& animation, const std::string& npcName,
                                bool is3d) {
  is3DPlayer = is3d;
  textStr = content;
  const bool hasAnimation = animation != "null";
  engine::GameObject* portrait2d = Player2dImage ? Player2dImage->gameObject() : nullptr;
  if (is3d) {
    if (engine::RawImage* m = man()) m->gameObject()->SetActive(true);
    if (portrait2d != nullptr) portrait2d->SetActive(false);
    if (auto* display = gameObject()->GetComponentInChildren<ModelDisplayOnUi>(true)) {
      display->Setup(modelname, true);
      if (engine::RawImage* m = man()) m->SetTexture(display->RenderTex());
    }
  } else {
    if (engine::RawImage* m = man()) m->gameObject()->SetActive(false);
    if (hasAnimation && portrait2d != nullptr) {
      portrait2d->SetActive(true);
      auto sprite = ResourceLoader::LoadAsset<engine::Sprite>(AssetUtility::GetSpriteAsset("Guide/" + animation));
      Player2dImage->SetSprite(sprite);
      // The portrait takes the sprite's own size, so a 300 by 400 sprite gives a 300 by 400
      // rectangle. If loading fails, the former size stays.
      if (sprite != nullptr)
        engine::RectTransform::Of(Player2dImage->transform())
            ->SetSizeDelta({static_cast<float>(sprite->width()), static_cast<float>(sprite->height())});
    } else if (portrait2d != nullptr) {
      portrait2d->SetActive(false);
    }
  }
  if (is3d && hasAnimation) StartCoroutine(PlayModelAnimation(animation));
  // SetUp may run before OnEnable has looked the label up.
  if (!npcNameText) npcNameText = Below<engine::Text>(transform(), "Label/Dialog/NameArea/NameText");
  if (npcNameText) npcNameText->SetText(npcName);
}

// Takes the name by value because the coroutine outlives the caller's string. It looks for the
// model once a frame, with no limit on the wait.
engine::Routine GuideHintDialogAnim::PlayModelAnimation(std::string animation) {
  engine::Transform* model = nullptr;
  while ((model = transform()->Find("Label/Camera/Model")) == nullptr) co_await engine::NextFrame{};
  if (auto* animator = model->gameObject()->GetComponentInChildren<engine::Animator>()) animator->Play(animation);
}

void GuideHintDialogAnim::OnDestroy() {
  _TypewritingTween.Kill();
  if (dialogText) pkg::Tweens::Kill(dialogText.Get());
  clickFullSceneAction.Reset();
}

// --- ModelDisplayOnUi ---

void ModelDisplayOnUi::Awake() {
  LuminosityAmount = engine::Shader::PropertyToID("_LuminosityAmount");
  m_Camera = GetComponent<engine::Camera>();
  if (m_Camera) m_Camera->SetTargetTexture(RenderTex());
}

// Scales the view with the screen's aspect relative to 1080 by 1920. That size keeps 1.8, while
// 1536 by 2048 gives 1.8 * 0.75 / 0.5625 = 2.4.
void ModelDisplayOnUi::Start() {
  if (!m_Camera) return;
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  m_Camera->orthographicSize = baseCustomSize * aspect / baseAspect();
}

// The first caller's texWidth and texHeight fix the size; later displays get the same texture
// whatever their own fields say.
std::shared_ptr<engine::RenderTexture> ModelDisplayOnUi::RenderTex() {
  if (TEX == nullptr) TEX = std::make_shared<engine::RenderTexture>(texWidth, texHeight, 24, engine::RenderTextureFormat::ARGB32);
  return TEX;
}

// The amount is 0 for an unlocked model and 1 for a locked one, and reaches the screen only
// through curShader in OnPostRenderImage.
void ModelDisplayOnUi::Setup(const std::string& path, bool isUnlock) {
  grayScaleAmount = isUnlock ? 0.0f : 1.0f;
  const std::string_view type = engine::ObjectTemplate::StaticType().name;
  auto model = engine::BuiltinResources::Exists(path, type)
                   ? std::dynamic_pointer_cast<engine::ObjectTemplate>(engine::BuiltinResources::Load(path, type))
                   : nullptr;
  if (model == nullptr || model->root() == nullptr) {
    engine::Debug::LogError("Do not find ----------- " + path);
    return;
  }
  m_ModelObject = engine::Instantiate(*model, m_Container.Get());
}

void ModelDisplayOnUi::LightEnable(bool enable) {
  if (m_DirectionLight) m_DirectionLight->gameObject()->SetActive(enable);
}

const std::shared_ptr<engine::Material>& ModelDisplayOnUi::material() {
  if (curMaterial == nullptr) curMaterial = std::make_shared<engine::Material>(curShader);
  return curMaterial;
}

// Drops the material; material() builds a new one from curShader at the next render that needs it.
void ModelDisplayOnUi::OnDisable() { curMaterial = nullptr; }

void ModelDisplayOnUi::OnPostRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                         const std::shared_ptr<engine::RenderTexture>& dest) {
  if (curShader != nullptr) {
    material()->SetFloat(LuminosityAmount, grayScaleAmount);
    engine::Graphics::Blit(source, dest, material());
  } else {
    engine::Graphics::Blit(source, dest);
  }
}

}  // namespace HuntGame
