/*
 * Drives the engine's rendering side without a display: materials and their per-renderer copies,
 * JSON assets, bounds, particles, audio, textures and cameras. Most tests build objects under the
 * RenderTest fixture, advance frames with its stepper, and read back state or recorded calls, such
 * as the particle call list or Graphics::blits(). Image encoding is checked with decoders written
 * directly on libpng and libjpeg. The camera tests use a small receiver component that notes what
 * it was handed and passes the image on with a blit.
 */
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "platform/engine/AssetTypes.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/WorldText.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Material;
using engine::ParticleSystem;
using engine::RenderTexture;
using engine::Shader;
using engine::Texture2D;
using engine::TextureFormat;
using engine::Vector3;

// Absolute tolerance for results that went through a rotation or a blend.
constexpr float kTol = 1e-4f;

// Each call makes a new material, so pointer comparisons in the tests tell an asset from a copy
// even where names and colours agree.
std::shared_ptr<Material> NamedMaterial(const std::string& name, const Color& base) {
  auto m = std::make_shared<Material>(Shader::Find("Universal Render Pipeline/Lit"));
  m->name = name;
  m->SetColor("_BaseColor", base);
  return m;
}

// Turns a material list into names, so that order, count and the "(Instance)" suffix are checked
// in one comparison. An empty slot becomes "null" instead of being dereferenced.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Material>>& materials) {
  std::vector<std::string> out;
  for (const auto& m : materials) out.push_back(m ? m->name : "null");
  return out;
}

// The stepper member gives each test its own engine to run frames on. TearDown puts the screen
// back while the stepper still exists, so a resolution set by one test does not reach the next.
struct RenderTest : ::testing::Test {
  testsupport::FrameStepper stepper;
  void TearDown() override { engine::Screen::Reset(); }
};

// ---------------------------------------------------------------------------------------------
// Shared and instanced materials

// The gold overlay, the fade of the body's own instances and the restore of one skin, next to a second animal
// that shares the same skin asset.
TEST_F(RenderTest, OverlayFadeAndRestoreTouchOnlyTheRenderersOwnInstances) {
  // The test mixes this id with the property name, which works because both address the same
  // value.
  const int baseColor = Shader::PropertyToID("_BaseColor");
  auto skinAsset = NamedMaterial("Deer", Color(0.8f, 0.6f, 0.4f, 1));
  auto gold = NamedMaterial("Gold", Color(1, 0.85f, 0, 1));
  auto* skin = GameObject::Create("Deer")->AddComponent<engine::SkinnedMeshRenderer>();
  auto* other = GameObject::Create("Deer 2")->AddComponent<engine::SkinnedMeshRenderer>();
  skin->SetSharedMaterial(skinAsset);
  other->SetSharedMaterial(skinAsset);

  // Overlay: (its shared material, the loaded material).
  skin->SetSharedMaterials({skin->sharedMaterial(), gold});
  // The list keeps the very pointers it was given: the names have no suffix, and the second slot
  // is gold itself rather than a copy.
  EXPECT_EQ(Names(skin->sharedMaterials()), (std::vector<std::string>{"Deer", "Gold"}));
  EXPECT_EQ(skin->sharedMaterials()[1], gold);

  // The fade writes through the renderer's own copies, made once.
  const std::vector<std::shared_ptr<Material>> own = skin->materials();
  EXPECT_EQ(Names(own), (std::vector<std::string>{"Deer (Instance)", "Gold (Instance)"}));
  EXPECT_NE(own[0], skinAsset);
  // Asking again must return the same pointers. If each read made new copies, the fade below would
  // write to materials that the renderer no longer uses.
  EXPECT_EQ(skin->materials(), own);
  EXPECT_EQ(skin->material(), own[0]);
  for (const auto& m : skin->materials()) {
    // GetColor returns a value, so the changed alpha has to be written back with SetColor.
    Color c = m->GetColor(baseColor);
    c.a = 0.25f;
    m->SetColor(baseColor, c);
  }
  // Both assets stay opaque, while the red of 0.8 in the instance shows that the copy started from
  // the asset's values.
  EXPECT_FLOAT_EQ(skinAsset->GetColor("_BaseColor").a, 1.0f);
  EXPECT_FLOAT_EQ(gold->GetColor("_BaseColor").a, 1.0f);
  EXPECT_FLOAT_EQ(own[0]->GetColor("_BaseColor").r, 0.8f);
  // Once instanced, the shared slots are the instances.
  EXPECT_EQ(skin->sharedMaterial(), own[0]);

  // Restore: the one-entry list of its shared material drops the overlay and keeps the faded instance.
  skin->SetSharedMaterials({skin->sharedMaterial()});
  EXPECT_EQ(Names(skin->sharedMaterials()), (std::vector<std::string>{"Deer (Instance)"}));
  EXPECT_FLOAT_EQ(skin->material()->GetColor(baseColor).a, 0.25f);

  // The other animal still draws the asset, and its own first read makes its own copy.
  EXPECT_EQ(other->sharedMaterial(), skinAsset);
  // The first call to material() on this renderer makes its copy from the untouched asset, so its
  // alpha is 1 and not the 0.25 of the other fade.
  std::shared_ptr<Material> otherOwn = other->material();
  EXPECT_NE(otherOwn, own[0]);
  EXPECT_EQ(otherOwn->name, "Deer (Instance)");
  EXPECT_FLOAT_EQ(otherOwn->GetColor(baseColor).a, 1.0f);

  // A copied renderer starts from the original's materials and instances them for itself.
  GameObject* copy = engine::Instantiate(skin->gameObject());
  auto* copied = copy->GetComponent<engine::SkinnedMeshRenderer>();
  EXPECT_EQ(copied->sharedMaterial(), own[0]);
  // The copied renderer takes the first instance as its shared material, and making its own copy
  // adds the suffix a second time.
  EXPECT_EQ(copied->material()->name, "Deer (Instance) (Instance)");
  EXPECT_NE(copied->material(), own[0]);
}

TEST_F(RenderTest, ARendererWithoutMaterialsAnswersNone) {
  auto* r = GameObject::Create("Empty")->AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  EXPECT_EQ(r->material(), nullptr);
  EXPECT_TRUE(r->materials().empty());
  // Setting a material on a renderer without slots creates the first slot.
  r->SetMaterial(NamedMaterial("A", Color::white()));
  EXPECT_EQ(r->sharedMaterials().size(), 1u);
}

TEST_F(RenderTest, MaterialCopyKeepsEveryValueAndSharesTheShader) {
  Material m(Shader::Find("Standard"));
  m.name = "Rock";
  m.SetFloat("_Glossiness", 0.5f);
  m.SetInt("_ZWrite", 1);
  m.SetColor(Color::red());
  m.EnableKeyword("_ALPHATEST_ON");
  m.SetOverrideTag("RenderType", "TransparentCutout");
  m.SetRenderQueue(2450);
  m.SetMainTextureOffset({0.5f, 0.25f});
  Material copy(m);
  EXPECT_EQ(copy.name, "Rock");
  // A copy is an object of its own with a new id, though it shares the shader record with its
  // source.
  EXPECT_NE(copy.GetInstanceID(), m.GetInstanceID());
  EXPECT_EQ(copy.shader(), m.shader());
  EXPECT_FLOAT_EQ(copy.GetFloat(Shader::PropertyToID("_Glossiness")), 0.5f);
  EXPECT_EQ(copy.GetInt("_ZWrite"), 1);
  EXPECT_EQ(copy.color(), Color::red());
  EXPECT_TRUE(copy.IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_EQ(copy.GetTag("RenderType"), "TransparentCutout");
  EXPECT_EQ(copy.renderQueue(), 2450);
  EXPECT_EQ(copy.mainTextureOffset(), engine::Vector2(0.5f, 0.25f));
  // Written to the copy and read from the source, to show that the two do not share their value
  // tables.
  copy.SetFloat("_Glossiness", 1.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.5f);
  // Unset values read their zero; an empty tag value removes the tag.
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
  EXPECT_FALSE(m.HasProperty("_Missing"));
  m.SetOverrideTag("RenderType", "");
  // With the tag removed, GetTag answers its third argument.
  EXPECT_EQ(m.GetTag("RenderType", false, "none"), "none");
}

// Written without the RenderTest fixture because it needs two engines one after the other, and the
// fixture would already hold one.
TEST(ShaderTest, PropertyIdsAndRecordsAreStableAndGlobalsArePerEngine) {
  EXPECT_EQ(Shader::PropertyToID("_GhostScaleTo"), Shader::PropertyToID("_GhostScaleTo"));
  EXPECT_NE(Shader::PropertyToID("_GhostScaleTo"), Shader::PropertyToID("_GhostBeginTime"));
  EXPECT_GT(Shader::PropertyToID("_GhostScaleTo"), 0);
  EXPECT_EQ(Shader::Find("Standard"), Shader::Find("Standard"));
  EXPECT_EQ(Shader::Find("Standard")->name(), "Standard");
  EXPECT_EQ(Shader::Find(""), nullptr);
  {
    // The block ends this stepper before the next is created. The global set to 2.5 must not
    // survive into the second engine, while property ids and shader records are looked up without
    // any stepper at all.
    testsupport::FrameStepper stepper;
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_UnscaledTime"), 0.0f);
    Shader::SetGlobalFloat("_UnscaledTime", 2.5f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_UnscaledTime")), 2.5f);
  }
  testsupport::FrameStepper next;
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_UnscaledTime"), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Material assets

TEST_F(RenderTest, AMaterialAssetLoadsWithItsTexture) {
  Texture2D picture(2, 1);
  picture.SetPixel(0, 0, Color::red());
  picture.SetPixel(1, 0, Color::blue());
  // The test makes its own picture file, so the material can refer to a real texture without a
  // stored fixture.
  const std::vector<std::uint8_t> png = picture.EncodeToPNG();
  stepper.dir().Write("content/Tex/gold.png", std::string(png.begin(), png.end()));
  stepper.dir().Write("content/Materials/Effect/Gold.mat", R"({
    "format": "hunt-material/1", "shader": "Custom/Gold", "renderQueue": 3000,
    "floats": {"_GhostScaleTo": 1.5}, "ints": {"_ZWrite": 0},
    "colors": {"_BaseColor": [1, 0.5, 0], "_Tint": [0, 0, 0, 0.5]},
    "keywords": ["_ALPHABLEND_ON"], "tags": {"RenderType": "Transparent"},
    "mainTexture": "Tex/gold.png", "mainTextureOffset": [0.25, 0]})");
  // Asset paths start at this root, so the material names "Tex/gold.png" and not a path relative
  // to its own folder.
  engine::AssetStore store({stepper.dir().path() / "content"});
  auto m = store.Load<Material>("Materials/Effect/Gold.mat");
  ASSERT_NE(m, nullptr);
  // The name comes from the file name without folder and extension; the JSON holds none.
  EXPECT_EQ(m->name, "Gold");
  EXPECT_EQ(m->shader()->name(), "Custom/Gold");
  EXPECT_EQ(m->renderQueue(), 3000);
  EXPECT_FLOAT_EQ(m->GetFloat("_GhostScaleTo"), 1.5f);
  EXPECT_EQ(m->GetInt("_ZWrite"), 0);
  // GetInt answers 0 for an unset property as well, so this check is what proves that the zero was
  // stored.
  EXPECT_TRUE(m->HasProperty("_ZWrite"));
  // A colour with three numbers gets alpha 1; the four-number one below keeps its own.
  EXPECT_EQ(m->GetColor("_BaseColor"), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(m->GetColor("_Tint"), Color(0, 0, 0, 0.5f));
  EXPECT_TRUE(m->IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_EQ(m->GetTag("RenderType"), "Transparent");
  ASSERT_NE(m->mainTexture(), nullptr);
  // The material holds its texture through a more general type, so the test casts down before it
  // can read a pixel.
  auto texture = std::dynamic_pointer_cast<Texture2D>(m->mainTexture());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetPixel(1, 0), Color::blue());
  EXPECT_EQ(m->mainTextureOffset(), engine::Vector2(0.25f, 0));
  // Defaults: no shader, the shader's queue.
  stepper.dir().Write("content/Plain.mat", R"({"format": "hunt-material/1"})");
  auto plain = store.Load<Material>("Plain.mat");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->shader(), nullptr);
  // A queue of -1 stands for the shader's own.
  EXPECT_EQ(plain->renderQueue(), -1);
}

TEST_F(RenderTest, MaterialAssetErrorsNameThePlace) {
  // Each row pairs a faulty text with a part of its message. The messages start with the path of
  // the faulty member, as in "/colors/_C/2" for the third number of colour _C, so a wrong path
  // fails the row.
  struct Row {
    const char* text;
    const char* error;
  };
  const Row rows[] = {
      {"{", "line 1, column 2: "},
      {R"([1])", "a material is a JSON object"},
      {R"({"format": "hunt-mesh/1"})", "/format: expected \"hunt-material/1\""},
      {R"({"format": "hunt-material/1", "shader": 3})", "/shader: expected a shader name"},
      {R"({"format": "hunt-material/1", "renderQueue": 2.5})", "/renderQueue"},
      {R"({"format": "hunt-material/1", "renderQueue": 6000})", "/renderQueue: a render queue is -1 or from 0 to 5000"},
      {R"({"format": "hunt-material/1", "floats": {"_A": 1e39}})", "/floats/_A"},
      {R"({"format": "hunt-material/1", "ints": {"_A": 1.5}})", "/ints/_A"},
      {R"({"format": "hunt-material/1", "colors": {"_C": [1, 2]}})", "/colors/_C: a colour is an array of 3 or 4 numbers"},
      {R"({"format": "hunt-material/1", "colors": {"_C": [1, 2, "x"]}})", "/colors/_C/2"},
      {R"({"format": "hunt-material/1", "keywords": ["A", 1]})", "/keywords/1: expected a keyword"},
      {R"({"format": "hunt-material/1", "tags": {"RenderType": 1}})", "/tags/RenderType: expected a text"},
      {R"({"format": "hunt-material/1", "mainTexture": "a.png"})", "/mainTexture: textures cannot be loaded here"},
      {R"({"format": "hunt-material/1", "mainTextureOffset": [1]})", "/mainTextureOffset: expected [x, y]"},
      {R"({"format": "hunt-material/1", "colour": {}})", "/colour: unknown member"},
  };
  for (const Row& row : rows) {
    std::string error;
    // Null is passed for the texture loader, which is why the row with a mainTexture expects
    // "textures cannot be loaded here". The float row fails because 1e39 is above the largest
    // float, about 3.4e38, and the int row because 1.5 has a fraction.
    EXPECT_EQ(Material::Parse(row.text, nullptr, error), nullptr) << row.text;
    EXPECT_NE(error.find(row.error), std::string::npos) << row.text << " -> " << error;
  }
  // Through the store the message names the asset and a missing texture.
  stepper.dir().Write("content/Broken.mat", R"({"format": "hunt-material/1", "mainTexture": "none.png"})");
  engine::AssetStore store({stepper.dir().path() / "content"});
  engine::AssetResult r = store.Load("Broken.mat", "Material");
  EXPECT_EQ(r.status, engine::EAssetStatus::AssetError);
  // Here the store supplies the textures, so the same member now fails for another reason: the
  // file it names is not there.
  EXPECT_EQ(r.message, "'Broken.mat' /mainTexture: asset 'none.png' does not exist");
}

TEST_F(RenderTest, TemplatesFillRendererFields) {
  stepper.dir().Write("content/Skin.mat", R"({"format": "hunt-material/1", "colors": {"_BaseColor": [1, 1, 1, 1]}})");
  stepper.dir().Write("content/deer.json", R"({"root": {"name": "Deer", "components": [
      {"type": "engine.SkinnedMeshRenderer", "fields": {"m_Materials": [{"asset": "Skin.mat"}],
        "m_LocalBounds": {"center": [0, 1, 0], "size": [2, 2, 4]}, "m_SortingOrder": 3}},
      {"type": "engine.ParticleSystem", "fields": {"duration": 2, "loop": false, "playOnAwake": false}},
      {"type": "engine.SpriteRenderer", "fields": {"m_Color": [1, 0, 0, 0.5]}},
      {"type": "engine.Light", "fields": {"m_Intensity": 2}},
      {"type": "engine.AudioSource", "fields": {"m_Loop": true, "m_Pitch": 1.5}},
      {"type": "engine.TrailRenderer", "fields": {"m_Emitting": false, "m_Time": 0.5}},
      {"type": "engine.TextMesh", "fields": {"m_Text": "Campsite", "m_Color": [0, 1, 0, 1]}},
      {"type": "engine.WorldText", "fields": {"m_text": "<b>3</b> cars", "m_Color": [1, 1, 0, 1]}}]}})");
  engine::AssetStore store({stepper.dir().path() / "content"});
  engine::AssetResult loaded = store.Load("deer.json", "ObjectTemplate");
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  // The asset is returned through a base pointer. The cast depends on "ObjectTemplate" having been
  // requested and on the ok() check before it.
  GameObject* deer = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset));
  auto* skin = deer->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(skin->sharedMaterials().size(), 1u);
  EXPECT_EQ(skin->sharedMaterial()->name, "Skin");
  EXPECT_EQ(skin->localBounds().center, Vector3(0, 1, 0));
  // The template gives the full size of the box, not its half extents, and size() returns it
  // unchanged.
  EXPECT_EQ(skin->localBounds().size(), Vector3(2, 2, 4));
  EXPECT_EQ(skin->sortingOrder(), 3);
  auto* ps = deer->GetComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(ps->main().duration, 2.0f);
  EXPECT_FALSE(ps->main().loop);
  // playOnAwake is false in the template, so the system must not have started when the object was
  // created.
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(deer->GetComponent<engine::SpriteRenderer>()->color(), Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(deer->GetComponent<engine::Light>()->intensity, 2.0f);
  EXPECT_TRUE(deer->GetComponent<engine::AudioSource>()->loop);
  EXPECT_FLOAT_EQ(deer->GetComponent<engine::AudioSource>()->pitch, 1.5f);
  auto* trail = deer->GetComponent<engine::TrailRenderer>();
  EXPECT_FALSE(trail->emitting());
  EXPECT_FLOAT_EQ(trail->time(), 0.5f);
  trail->Clear();
  // Clear is observed through its counter, as no trail is drawn here.
  EXPECT_EQ(trail->clearCount(), 1);
  EXPECT_EQ(deer->GetComponent<engine::TextMesh>()->text, "Campsite");
  EXPECT_EQ(deer->GetComponent<engine::TextMesh>()->color, Color::green());
  EXPECT_EQ(deer->GetComponent<engine::WorldText>()->text, "<b>3</b> cars");
  EXPECT_EQ(deer->GetComponent<engine::WorldText>()->color, Color(1, 1, 0, 1));
}

// ---------------------------------------------------------------------------------------------
// Bounds and primitives

TEST_F(RenderTest, BoundsAreTheWorldBoxAroundTheLocalBox) {
  auto* r = GameObject::Create("Box")->AddComponent<engine::MeshRenderer>();
  r->SetLocalBounds(engine::Bounds(Vector3(0, 1, 0), Vector3(2, 2, 4)));
  r->transform()->SetPosition(Vector3(10, 0, 0));
  r->transform()->SetLocalScale(Vector3(2, 1, 1));
  r->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  const engine::Bounds b = r->bounds();
  // Turned a quarter about y: the 4-deep z side lies along x, the scaled x side (4) along z.
  EXPECT_NEAR(b.center.x, 10.0f, kTol);
  // The local centre (0, 1, 0) lies on the turning axis, so the rotation leaves it in place and
  // the position moves it to x = 10 with y still 1.
  EXPECT_NEAR(b.center.y, 1.0f, kTol);
  EXPECT_NEAR(b.size().x, 4.0f, kTol);
  EXPECT_NEAR(b.size().y, 2.0f, kTol);
  EXPECT_NEAR(b.size().z, 4.0f, kTol);
}

TEST_F(RenderTest, PrimitivesCarryTheirColliderAndAMeshRenderer) {
  struct Row {
    engine::PrimitiveType type;
    const char* name;
    // Pointing at the type record lets one loop look up a different collider class per row.
    const engine::TypeInfo* collider;
    Vector3 size;
  };
  const Row rows[] = {
      {engine::PrimitiveType::Cube, "Cube", &engine::BoxCollider::StaticType(), {1, 1, 1}},
      {engine::PrimitiveType::Sphere, "Sphere", &engine::SphereCollider::StaticType(), {1, 1, 1}},
      {engine::PrimitiveType::Capsule, "Capsule", &engine::CapsuleCollider::StaticType(), {1, 2, 1}},
      {engine::PrimitiveType::Plane, "Plane", &engine::MeshCollider::StaticType(), {10, 0, 10}},
  };
  float x = 0;
  for (const Row& row : rows) {
    GameObject* go = GameObject::CreatePrimitive(row.type);
    // The shapes stand 20 apart and the widest, the plane, reaches 5 to either side, so each ray
    // can meet just the shape of its own row.
    go->transform()->SetPosition(Vector3(x, 0, 0));
    EXPECT_EQ(go->name, row.name);
    EXPECT_NE(go->GetComponent(*row.collider), nullptr) << row.name;
    auto* r = go->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr) << row.name;
    EXPECT_EQ(r->sharedMaterial()->name, "Default-Material");
    EXPECT_EQ(r->localBounds().size(), row.size) << row.name;
    // Each is hit from above at its top.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(x, 50, 0), Vector3::down(), hit)) << row.name;
    EXPECT_EQ(hit.collider->gameObject(), go) << row.name;
    // The shapes are centred on their position, so the top is at half the height: 0.5 for cube and
    // sphere, 1 for the capsule, 0 for the flat plane.
    EXPECT_NEAR(hit.point.y, row.size.y / 2, 1e-3f) << row.name;
    x += 20;
  }
}

// ---------------------------------------------------------------------------------------------
// Particle systems, lights, audio

TEST_F(RenderTest, ANonLoopingSystemStopsItsDurationAfterPlay) {
  GameObject* go = GameObject::Create("Blood");
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // playOnAwake, no recorded call
  EXPECT_TRUE(ps->calls().empty());
  // Stops the automatic start, so the duration is set on a system at rest and the run below begins
  // with an explicit Play.
  ps->Stop();
  ps->main().loop = false;
  ps->main().duration = 1.0f;
  stepper.Step();
  ps->Play();
  // A step lasts 0.125 s, so seven steps give 0.875 s, still inside the duration of 1 s; the
  // eighth reaches it and ends the system.
  for (int frame = 1; frame < 8; ++frame) {
    stepper.Step();
    EXPECT_TRUE(ps->isPlaying()) << frame;
  }
  EXPECT_FLOAT_EQ(ps->time(), 0.875f);
  stepper.Step();
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->isPlaying());
  // Played again it runs its full duration again; a pause does not count.
  ps->Play();
  // Four steps use up 0.5 s. The 20 paused steps add nothing, the next three bring the time to
  // 0.875 s, and one more completes the second.
  stepper.StepFrames(4);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  stepper.StepFrames(20);
  EXPECT_TRUE(ps->isPaused());
  ps->Play();
  stepper.StepFrames(3);
  EXPECT_TRUE(ps->isPlaying());
  stepper.Step();
  EXPECT_TRUE(ps->isStopped());
  // The list holds the calls made from outside. Neither the start on awake nor the stops at the
  // end of the duration appear in it.
  EXPECT_EQ(ps->calls(), (std::vector<std::string>{"Stop", "Play", "Play", "Pause", "Play"}));
}

TEST_F(RenderTest, ParticleTimeFollowsItsClock) {
  auto* scaled = GameObject::Create("Scaled")->AddComponent<ParticleSystem>();
  auto* unscaled = GameObject::Create("Unscaled")->AddComponent<ParticleSystem>();
  // Both systems get the same settings, so the clock chosen below is the one difference between
  // them.
  for (ParticleSystem* p : {scaled, unscaled}) {
    p->Stop();
    p->main().loop = false;
    p->main().duration = 0.5f;
  }
  unscaled->main().useUnscaledTime = true;
  // At scale 0 the scaled clock stands still while the unscaled one goes on: four steps of 0.125 s
  // fill the duration of 0.5 s.
  engine::Time::SetTimeScale(0.0f);
  scaled->Play();
  unscaled->Play();
  stepper.StepFrames(4);
  EXPECT_TRUE(scaled->isPlaying());
  EXPECT_TRUE(unscaled->isStopped());
  // Restored before the looping check, which would otherwise pass merely because time stood still.
  engine::Time::SetTimeScale(1.0f);
  // Looping systems never end.
  auto* looping = GameObject::Create("Loop")->AddComponent<ParticleSystem>();
  looping->main().duration = 0.125f;
  // Ten steps are ten full durations of the looping system.
  stepper.StepFrames(10);
  EXPECT_TRUE(looping->isPlaying());
}

TEST_F(RenderTest, ParticleCallsReachChildrenUnlessToldNot) {
  GameObject* root = GameObject::Create("Star");
  auto* parent = root->AddComponent<ParticleSystem>();
  GameObject* child = GameObject::Create("Spark");
  // The parent link has to exist before the calls below, since they reach the child through it.
  child->transform()->SetParent(root->transform(), false);
  auto* sub = child->AddComponent<ParticleSystem>();
  parent->Stop();
  EXPECT_TRUE(sub->isStopped());
  // False keeps the call on this system. The child stays stopped, and its call list below has no
  // "Play".
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(sub->isStopped());
  parent->Clear();
  EXPECT_EQ(parent->calls(), (std::vector<std::string>{"Stop", "Play", "Clear"}));
  EXPECT_EQ(sub->calls(), (std::vector<std::string>{"Stop", "Clear"}));
  // Disabling the object stops it; enabling plays it again with playOnAwake.
  root->SetActive(false);
  EXPECT_TRUE(parent->isStopped());
  root->SetActive(true);
  EXPECT_TRUE(parent->isPlaying());
}

TEST_F(RenderTest, AnAudioSourcePlaysUntilStopped) {
  auto* a = GameObject::Create("Engine Sound")->AddComponent<engine::AudioSource>();
  EXPECT_FALSE(a->isPlaying());
  a->Play();
  // One hundred steps are 12.5 s. Time alone does not end a source here; it plays until Pause or
  // Stop is called.
  stepper.StepFrames(100);
  EXPECT_TRUE(a->isPlaying());
  a->Pause();
  EXPECT_FALSE(a->isPlaying());
  a->Play();
  EXPECT_TRUE(a->isPlaying());
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  // Neither Pause nor UnPause may bring a stopped source back to life, since there is nothing
  // paused to resume.
  a->Pause();
  EXPECT_FALSE(a->isPlaying());
  a->UnPause();
  EXPECT_FALSE(a->isPlaying());
  // Both Play calls count, including the one that continued after a pause; UnPause does not.
  EXPECT_EQ(a->playCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// Textures

TEST_F(RenderTest, FormatsKeepTheirChannelsInTheirByteOrder) {
  struct Row {
    TextureFormat format;
    std::vector<std::uint8_t> bytes;
    // Channels the format does not store read back as 255: the alpha of RGB24, and the colour of
    // Alpha8.
    Color32 readBack;
  };
  const Color32 in(10, 20, 30, 40);
  const Row rows[] = {
      {TextureFormat::RGBA32, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {TextureFormat::ARGB32, {40, 10, 20, 30}, {10, 20, 30, 40}},
      {TextureFormat::RGB24, {10, 20, 30}, {10, 20, 30, 255}},
      {TextureFormat::Alpha8, {40}, {255, 255, 255, 40}},
  };
  for (const Row& row : rows) {
    Texture2D t(1, 1, row.format, false);
    // SetPixel takes float colours, so the bytes go to float and back; 10, 20, 30 and 40 must
    // return as the same bytes.
    t.SetPixel(0, 0, static_cast<Color>(in));
    EXPECT_EQ(t.GetRawTextureData(), row.bytes) << static_cast<int>(row.format);
    EXPECT_EQ(t.GetPixels32()[0], row.readBack) << static_cast<int>(row.format);
  }
  // Mip levels down to 1 x 1, or one without a chain.
  EXPECT_EQ(Texture2D(256, 64).mipmapCount(), 9);
  // With a chain the longer side decides: 256, 128, 64, 32, 16, 8, 4, 2, 1 makes the nine levels
  // above, while the shorter side stops at 1.
  EXPECT_EQ(Texture2D(256, 64, TextureFormat::RGBA32, false).mipmapCount(), 1);
}

TEST_F(RenderTest, PixelAccessClampsReadsAndDropsWritesOutside) {
  Texture2D t(2, 2);
  t.SetPixel(0, 0, Color::red());
  t.SetPixel(1, 1, Color::blue());
  t.SetPixel(2, 0, Color::green());
  t.SetPixel(-1, 0, Color::green());
  // Reads clamp to the nearest texel: (-5, -5) becomes (0, 0) and (9, 9) becomes (1, 1).
  EXPECT_EQ(t.GetPixel(-5, -5), Color::red());
  EXPECT_EQ(t.GetPixel(9, 9), Color::blue());
  // Still clear, so the write at (2, 0) was dropped and not clamped onto this texel as a read
  // would be.
  EXPECT_EQ(t.GetPixel(1, 0), Color::clear());
  // A wrong count changes nothing.
  testsupport::LogCapture log;
  // Three colours for four texels: the call is refused as a whole with one error instead of
  // filling a part.
  t.SetPixels(std::vector<Color>(3, Color::white()));
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
  EXPECT_EQ(t.GetPixel(0, 0), Color::red());
  // Apply is only counted.
  t.Apply();
  t.Apply(false);
  EXPECT_EQ(t.applyCount(), 2);
  // A size beyond the limit makes an empty texture.
  Texture2D huge(Texture2D::kMaxSize + 1, 1);
  // The refused size leaves no texels at all, so a read has nothing to clamp to and answers clear,
  // and encoding gives no bytes.
  EXPECT_EQ(huge.width(), 0);
  EXPECT_EQ(huge.GetPixel(0, 0), Color::clear());
  EXPECT_TRUE(huge.EncodeToPNG().empty());
}

TEST_F(RenderTest, BilinearSamplesBetweenTexelCentresAndClampsAtTheEdges) {
  // Two columns, one row: black on the left, white on the right (centres at u = 0.25 and 0.75).
  Texture2D t(2, 1, TextureFormat::RGBA32, false);
  t.SetPixel(0, 0, Color(0, 0, 0, 1));
  t.SetPixel(1, 0, Color(1, 1, 1, 1));
  struct Row {
    float u, v, expected;
  };
  const Row rows[] = {
      {0.0f, 0.5f, 0.0f},   {0.25f, 0.5f, 0.0f}, {0.375f, 0.5f, 0.25f}, {0.5f, 0.5f, 0.5f},
      {0.625f, 0.5f, 0.75f}, {0.75f, 0.5f, 1.0f}, {1.0f, 0.5f, 1.0f},    {-3.0f, 0.0f, 0.0f},
      {7.0f, 2.0f, 1.0f},   {0.5f, -1.0f, 0.5f},
  };
  // The position in texels is u * 2 - 0.5: u = 0.375 gives 0.25, a quarter of the way from black
  // to white. Below 0.25 and above 0.75 there is no neighbour on that side, so the edge texel is
  // repeated, also for u = -3 or 7.
  for (const Row& row : rows) {
    const Color c = t.GetPixelBilinear(row.u, row.v);
    EXPECT_NEAR(c.r, row.expected, kTol) << row.u << ", " << row.v;
    EXPECT_NEAR(c.a, 1.0f, kTol);
  }
  // Two rows: the blend runs in v as well.
  Texture2D square(2, 2, TextureFormat::RGBA32, false);
  square.SetPixel(0, 1, Color(1, 0, 0, 1));
  square.SetPixel(1, 1, Color(1, 0, 0, 1));
  // Only the upper row was set; the lower one is still clear with alpha 0. The centre weighs the
  // two equally, so red and alpha both come to 0.5.
  EXPECT_NEAR(square.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, kTol);
  EXPECT_NEAR(square.GetPixelBilinear(0.5f, 0.5f).a, 0.5f, kTol);
}

// Decoders written against the libraries directly, so that the round trip does not trust our own codec.
std::vector<std::uint8_t> DecodeWithLibpng(const std::vector<std::uint8_t>& bytes, int& w, int& h) {
  // Returns tightly packed RGBA rows, the file's top row first. On failure the result is empty and
  // w and h keep the caller's values, which is why the caller starts them at 0.
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng checks this field before it reads anything, so it has to be set after the memset and
  // before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  // Chosen between the two read calls: the header is known by now, and PNG_IMAGE_SIZE below
  // depends on the format.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  return pixels;
}

// libjpeg hands its callbacks a pointer to mgr. As mgr is the first member, that pointer can be
// cast back to the whole struct to reach the jump buffer, so it has to stay first.
struct TestJpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// Returns packed RGB rows, top row first, or an empty vector when libjpeg reports a fatal error.
std::vector<std::uint8_t> DecodeWithLibjpeg(const std::vector<std::uint8_t>& bytes, int& w, int& h) {
  jpeg_decompress_struct info;
  TestJpegError err;
  // The error manager is attached before jpeg_create_decompress, because that call can already
  // report errors through it.
  info.err = jpeg_std_error(&err.mgr);
  // libjpeg's default handler ends the process, and a handler must not return to the library. The
  // jump leads back to the setjmp below.
  err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<TestJpegError*>(c->err)->jump, 1); };
  std::vector<std::uint8_t> pixels;
  // setjmp answers 0 when first called and 1 when the handler jumps here, so this block runs just
  // after an error.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // jpeg_read_header fills in default output settings, so the colour space is chosen after it and
  // before decompression starts.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  w = static_cast<int>(info.output_width);
  h = static_cast<int>(info.output_height);
  pixels.resize(static_cast<std::size_t>(w) * h * 3);
  // jpeg_read_scanlines advances output_scanline, which both ends the loop and gives the offset of
  // the next row.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + static_cast<std::size_t>(info.output_scanline) * w * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

TEST_F(RenderTest, PngRoundTripKeepsEveryPixelTopRowFirst) {
  Texture2D t(3, 2, TextureFormat::ARGB32, false);
  // Red and alpha change with x and green with y, so a swapped row, column or channel shows up.
  // Texel (2, 1), for example, is (80, 100, 7, 170).
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) t.SetPixel(x, y, static_cast<Color>(Color32(40 * x, 100 * y, 7, 50 + 60 * x)));
  const std::vector<std::uint8_t> png = t.EncodeToPNG();
  int w = 0, h = 0;
  const std::vector<std::uint8_t> rgba = DecodeWithLibpng(png, w, h);
  ASSERT_EQ(w, 3);
  ASSERT_EQ(h, 2);
  // The file's first row is the texture's top row (y = 1).
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 3; ++x) {
      const std::uint8_t* p = rgba.data() + (row * 3 + x) * 4;
      // File row 0 maps to the indices from (1 - 0) * 3 = 3 to 5, the texture's upper row.
      const Color32 expected = t.GetPixels32()[(1 - row) * 3 + x];
      EXPECT_EQ(Color32(p[0], p[1], p[2], p[3]), expected) << x << "," << row;
    }
  }
  // And it loads back unchanged, as RGBA32, counted as one upload.
  Texture2D back(1, 1);
  // The 1 x 1 texture takes on the size and format of the image it loads.
  ASSERT_TRUE(back.LoadImage(std::string(png.begin(), png.end())));
  EXPECT_EQ(back.format(), TextureFormat::RGBA32);
  EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
  EXPECT_EQ(back.applyCount(), 1);
}

TEST_F(RenderTest, JpegRoundTripStaysCloseAndDropsAlpha) {
  // Flat colour halves survive JPEG's loss within a few steps.
  Texture2D t(16, 16, TextureFormat::RGBA32, false);
  // Rows 0 to 7, the lower half, are red with alpha 0.5. JPEG has no alpha, so that value must be
  // gone after loading.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) t.SetPixel(x, y, y < 8 ? Color(0.8f, 0.2f, 0.2f, 0.5f) : Color(0.2f, 0.2f, 0.8f, 1));
  const std::vector<std::uint8_t> jpg = t.EncodeToJPG();
  int w = 0, h = 0;
  const std::vector<std::uint8_t> rgb = DecodeWithLibjpeg(jpg, w, h);
  ASSERT_EQ(w, 16);
  ASSERT_EQ(h, 16);
  // Top rows of the file are the blue upper half.
  EXPECT_NEAR(rgb[(2 * 16 + 4) * 3 + 2], 204, 8);
  // File row 13 is texture row 2, in the red half, and 0.8 * 255 = 204. The line above does the
  // same for blue with file row 2, which is texture row 13.
  EXPECT_NEAR(rgb[(13 * 16 + 4) * 3 + 0], 204, 8);
  // Higher quality is bigger; the quality is clamped.
  EXPECT_GT(t.EncodeToJPG(100).size(), t.EncodeToJPG(10).size());
  EXPECT_EQ(t.EncodeToJPG(500), t.EncodeToJPG(100));
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(std::string(jpg.begin(), jpg.end())));
  EXPECT_EQ(back.format(), TextureFormat::RGB24);
  // Row 2 is red again, so loading has undone the flip made by encoding. The tolerance of 0.04 is
  // about 10 of 255 steps.
  EXPECT_NEAR(back.GetPixel(4, 2).r, 0.8f, 0.04f);
  EXPECT_FLOAT_EQ(back.GetPixel(4, 2).a, 1.0f);
}

TEST_F(RenderTest, LoadImageRefusesWhatItCannotDecode) {
  Texture2D t(2, 2);
  t.SetPixel(0, 0, Color::red());
  testsupport::LogCapture log;
  // A PNG header claiming 100000 x 1 pixels is refused before any pixel is read.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\0\0\x01\x08\x06\0\0\0", 29);
  // A PNG checksum covers the chunk's type and data but not its length. It starts at byte 12,
  // after 8 signature bytes and 4 length bytes, and spans 4 + 13 = 17 bytes. It has to be right,
  // or the header would be refused for its checksum and not for the size.
  png_uint_32 crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
  // Appends the checksum with the highest byte first, as PNG stores its numbers.
  for (int shift = 24; shift >= 0; shift -= 8) huge += static_cast<char>((crc >> shift) & 0xFF);
  // An empty IDAT ends the header part that the size is read from.
  huge += std::string("\0\0\0\0IDAT", 8);
  // This chunk has no data, so its checksum covers the four type letters alone.
  crc = crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4);
  for (int shift = 24; shift >= 0; shift -= 8) huge += static_cast<char>((crc >> shift) & 0xFF);
  // One text without an image signature, one that starts like a JPEG and then breaks off into
  // garbage, and the oversized PNG.
  for (const std::string& bytes : {std::string("not an image"), std::string("\xFF\xD8\xFF\xE0garbage"), huge}) {
    EXPECT_FALSE(t.LoadImage(bytes));
    // A failed load must leave the old size and pixels in place, and it does not count as an
    // upload, as the last check of the test shows.
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.GetPixel(0, 0), Color::red());
  }
  EXPECT_EQ(log.Entries(engine::ELogLevel::Warning).size(), 3u);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Texture2D.LoadImage: image size 100000x1 is out of range"));
  EXPECT_EQ(t.applyCount(), 0);
}

TEST_F(RenderTest, ReadPixelsCopiesFromTheScreenOrTheActiveTarget) {
  engine::Screen::SetResolution(8, 4);
  engine::PixelBuffer& screen = engine::Graphics::screenBuffer();
  ASSERT_EQ(screen.width(), 8);
  // Each screen pixel holds ten times its own coordinates, so a copied pixel tells where it came
  // from.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) screen.SetPixel(x, y, Color32(x * 10, y * 10, 0, 255));
  Texture2D t(4, 4, TextureFormat::RGB24, false);
  t.ReadPixels(engine::Rect(2, 1, 3, 2), 1, 0);
  // The rectangle's corner, screen pixel (2, 1), lands on texel (1, 0). Texel (3, 1) is two
  // columns and one row further, so it comes from screen pixel (4, 2).
  EXPECT_EQ(Color32(t.GetPixel(1, 0)), Color32(20, 10, 0, 255));
  EXPECT_EQ(Color32(t.GetPixel(3, 1)), Color32(40, 20, 0, 255));
  // Left of the destination column, so it keeps its initial black; RGB24 reads alpha as 255.
  EXPECT_EQ(Color32(t.GetPixel(0, 0)), Color32(0, 0, 0, 255));
  EXPECT_EQ(t.applyCount(), 0);

  // A rectangle reaching past either side is clipped, with a warning.
  testsupport::LogCapture log;
  // The 8 x 4 screen has just columns 6 and 7 of row 3 inside this rectangle, so two texels are
  // written, at (2, 2) and (3, 2).
  t.ReadPixels(engine::Rect(6, 3, 4, 4), 2, 2);
  EXPECT_EQ(Color32(t.GetPixel(2, 2)), Color32(60, 30, 0, 255));
  EXPECT_EQ(Color32(t.GetPixel(3, 2)), Color32(70, 30, 0, 255));
  EXPECT_EQ(log.Entries(engine::ELogLevel::Warning).size(), 1u);
  // A coordinate like -1e30 does not fit an int. No result is expected here; the line checks that
  // the call returns.
  t.ReadPixels(engine::Rect(-1e30f, 0, 1e30f, 1), 0, 0);

  auto target = std::make_shared<RenderTexture>(2, 2, 24);
  target->pixels().Fill(Color32(1, 2, 3, 4));
  // From here on ReadPixels takes its pixels from this target instead of the screen.
  RenderTexture::SetActive(target);
  Texture2D fromTarget(2, 2);
  fromTarget.ReadPixels(engine::Rect(0, 0, 2, 2), 0, 0);
  EXPECT_EQ(fromTarget.GetPixels32(), std::vector<Color32>(4, Color32(1, 2, 3, 4)));
  // A freed active texture reads as none.
  target.reset();
  // The local pointer was the last owner, so the active slot does not keep a texture alive.
  EXPECT_EQ(RenderTexture::active(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Cameras, blits and the post-render hook

struct GrayScale : engine::Behaviour, engine::IPostRenderReceiver {
  // Test receiver that notes the arguments and the frame of its latest call, then passes the image
  // on with a blit that leaves one record in Graphics::blits().
  ENGINE_COMPONENT(GrayScale, engine::Behaviour)
  std::shared_ptr<Material> material = NamedMaterial("GrayScale", Color::white());
  int calls = 0;
  // Outlives the component, for the checks after it is destroyed.
  std::shared_ptr<int> total = std::make_shared<int>(0);
  // Starts at -1, a value that marks no call yet.
  std::int64_t lastFrame = -1;
  std::shared_ptr<RenderTexture> lastSource, lastDest;
  void OnPostRenderImage(const std::shared_ptr<RenderTexture>& src, const std::shared_ptr<RenderTexture>& dst) override {
    ++calls;
    ++*total;
    lastFrame = engine::Time::frameCount();
    lastSource = src;
    lastDest = dst;
    material->SetFloat("_LuminosityAmount", 1.0f);
    // The destination is passed on as received, including null, which stands for the screen.
    engine::Graphics::Blit(src, dst, material);
  }
};

TEST_F(RenderTest, PostRenderRunsOncePerFrameForEachEnabledCamera) {
  engine::Screen::SetResolution(1080, 1920);
  GameObject* go = GameObject::Create("Portrait Camera");
  auto* camera = go->AddComponent<engine::Camera>();
  auto* effect = go->AddComponent<GrayScale>();
  auto texture = std::make_shared<RenderTexture>(512, 512, 24, engine::RenderTextureFormat::ARGB32);
  EXPECT_EQ(camera->pixelWidth(), 1080);
  camera->SetTargetTexture(texture);
  // With a target set, the camera takes its pixel size from the texture and no longer from the
  // 1080 x 1920 screen.
  EXPECT_EQ(camera->pixelWidth(), 512);
  EXPECT_EQ(camera->pixelHeight(), 512);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);

  stepper.StepFrames(3);
  EXPECT_EQ(effect->calls, 3);
  EXPECT_EQ(effect->lastFrame, engine::Time::frameCount());
  EXPECT_EQ(effect->lastDest, texture);
  ASSERT_NE(effect->lastSource, nullptr);
  EXPECT_EQ(effect->lastSource->width(), 512);
  // Blit records pile up across frames until ClearRecords is called, so three frames leave three.
  ASSERT_EQ(engine::Graphics::blits().size(), 3u);
  EXPECT_EQ(engine::Graphics::blits()[2].dest, texture);
  EXPECT_EQ(engine::Graphics::blits()[2].material, effect->material);

  // Neither a disabled receiver nor a disabled camera is called; a camera without a target hands the screen.
  effect->SetEnabled(false);
  stepper.Step();
  effect->SetEnabled(true);
  camera->SetEnabled(false);
  stepper.Step();
  // Two frames went by, one with the receiver off and one with the camera off, and the count did
  // not move.
  EXPECT_EQ(effect->calls, 3);
  camera->SetEnabled(true);
  camera->SetTargetTexture(nullptr);
  stepper.Step();
  EXPECT_EQ(effect->calls, 4);
  // Without a target the destination is null, but the source is still a real texture, now as high
  // as the screen.
  EXPECT_EQ(effect->lastDest, nullptr);
  EXPECT_EQ(effect->lastSource->height(), 1920);
  // A second camera on another object calls only its own receivers.
  GameObject* other = GameObject::Create("Main Camera");
  other->AddComponent<engine::Camera>();
  stepper.Step();
  // One more and not two: the second camera ran in the same frame without calling a receiver on
  // another object.
  EXPECT_EQ(effect->calls, 5);
  engine::Graphics::ClearRecords();
  EXPECT_TRUE(engine::Graphics::blits().empty());
  // A destroyed camera is dropped.
  const std::shared_ptr<int> total = effect->total;
  engine::DestroyImmediate(go);
  stepper.Step();
  EXPECT_EQ(*total, 5);
}

TEST_F(RenderTest, AThrowingReceiverIsLoggedAndTheFrameGoesOn) {
  struct Throwing : engine::Behaviour, engine::IPostRenderReceiver {
    ENGINE_COMPONENT(Throwing, engine::Behaviour)
    void OnPostRenderImage(const std::shared_ptr<RenderTexture>&, const std::shared_ptr<RenderTexture>&) override {
      throw std::runtime_error("boom");
    }
  };
  GameObject* go = GameObject::Create("Cam");
  go->AddComponent<engine::Camera>();
  go->AddComponent<Throwing>();
  // Added after the throwing component, so its call shows that the exception did not cut short the
  // remaining receivers.
  auto* after = go->AddComponent<GrayScale>();
  testsupport::LogCapture log;
  stepper.Step();
  EXPECT_EQ(after->calls, 1);
  // The exception reaches the log as a single error and does not leave Step.
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
}

}  // namespace
