#pragma once
// The guide's speaking character: a dialog box that slides and fades in, fades in the speaker's portrait (a
// sprite, or a model rendered into a texture by ModelDisplayOnUi) and types one line; a tap completes the
// typing, a later one calls the scripts' continue callback.
#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/packages/Tween.h"
#include "platform/script/Delegate.h"

namespace engine {
// Templates name a shader: {"curShader": "Hidden/Grayscale"}.
template <>
struct FieldCodec<std::shared_ptr<Shader>> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, std::shared_ptr<Shader>& out) {
    std::string name;
    std::string error = fields::ReadString(v, name);
    if (error.empty()) out = Shader::Find(name);
    return error;
  }
};
}  // namespace engine

namespace HuntGame {

// A marker the dialog looks up on its own object.
class DialogHint : public engine::Behaviour {
  ENGINE_COMPONENT(DialogHint, engine::Behaviour)
  DialogHint() = default;
};

class GuideHintDialogAnim : public engine::Behaviour {
  ENGINE_COMPONENT(GuideHintDialogAnim, engine::Behaviour)

  static constexpr float kTypeCharactersPerSecond = 20;

  GuideHintDialogAnim() = default;

  engine::Ref<engine::Button> fullScreen;
  engine::Ref<engine::Image> dialogBox;
  engine::Ref<engine::RectTransform> dialogBoxStartPos;
  engine::Ref<engine::RectTransform> dialogBoxEndPos;
  float dialogBoxMoveDuration = 0.125f;
  float dialogBoxFadeDuration = 0.25f;
  // Stored for the scripts; the typing runs at kTypeCharactersPerSecond.
  float characterPerSec = 0.02f;
  float minDisplayTime = 0.3f;
  float m_Time = 0;
  engine::Ref<engine::RawImage> _man;
  float manFadeDuration = 0.25f;
  engine::Ref<engine::Image> Player2dImage;
  engine::Ref<engine::Text> npcNameText;
  engine::Ref<engine::Text> dialogText;
  std::string localizedKey;
  script::Delegate<void()> clickFullSceneAction;
  std::string fullText;
  bool typeFinish = false;
  pkg::Tween _TypewritingTween;
  bool m_Typewriting = false;
  std::string modelname;
  bool is3DPlayer = false;
  std::string textStr = "Welcome, <b>hunter</b>! Tap the <color=#FFD700>glowing</color> button to begin.";
  bool skipAnimAndGoStraitToTypeText = false;
  engine::Ref<DialogHint> dialogHint;

  // The 3D portrait at "Label/People", looked up on first use.
  engine::RawImage* man();

  void SetClickAction(script::Delegate<void()> act) { clickFullSceneAction = std::move(act); }
  void Init() {}
  void SetModel(const std::string& name) { modelname = name; }
  void SetUp(const std::string& content, const std::string& animation, const std::string& npcName, bool is3d);
  void OnClickedFullScreen();

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartTyping();
  void FinishTyping();
  void FadeInPortraits();
  engine::Routine PlayModelAnimation(std::string animation);
};

// The portrait camera: renders a model into the one texture every model display shares.
class ModelDisplayOnUi : public engine::Behaviour, public engine::IPostRenderReceiver {
  ENGINE_COMPONENT(ModelDisplayOnUi, engine::Behaviour)

  ModelDisplayOnUi() = default;

  static inline std::shared_ptr<engine::RenderTexture> TEX;
  static inline int LuminosityAmount = 0;
  static void ResetStatics() { TEX = nullptr; }

  engine::Ref<engine::Transform> m_Container;
  engine::Ref<engine::Light> m_DirectionLight;
  float baseScreenW = 1080;
  float baseScreenH = 1920;
  int texWidth = 512;
  int texHeight = 512;
  float baseCustomSize = 1.8f;
  std::shared_ptr<engine::Shader> curShader;
  float grayScaleAmount = 1;
  std::shared_ptr<engine::Material> curMaterial;
  engine::Ref<engine::Camera> m_Camera;
  engine::Ref<engine::GameObject> m_ModelObject;

  void Setup(const std::string& path, bool isUnlock);
  std::shared_ptr<engine::RenderTexture> RenderTex();
  void LightEnable(bool enable);
  const std::shared_ptr<engine::Material>& material();
  float baseAspect() const { return baseScreenW / baseScreenH; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnPostRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                         const std::shared_ptr<engine::RenderTexture>& dest) override;
};

}  // namespace HuntGame
