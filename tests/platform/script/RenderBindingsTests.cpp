#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"
#include "ScriptFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Hands the test's object to the scripts, which have no component lookup of their own here.
struct Probe {
  static inline GameObject* object = nullptr;
};

class RenderBindingsTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    script::RegisterEngineBindings(table);
    script::Class<Probe>(table, "test.Probe", script::ByRef)
        .Function("renderer", [] { return Ref<engine::Renderer>(Probe::object->GetComponent<engine::MeshRenderer>()); })
        .Function("particles", [] { return Ref<engine::ParticleSystem>(Probe::object->GetComponent<engine::ParticleSystem>()); })
        .Function("audio", [] { return Ref<engine::AudioSource>(Probe::object->GetComponent<engine::AudioSource>()); })
        .Function("light", [] { return Ref<engine::Light>(Probe::object->GetComponent<engine::Light>()); });
  }

  std::string Run(const std::string& code) {
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }
};

TEST_F(RenderBindingsTest, ScriptsDriveEffectsAndInstancedMaterials) {
  GameObject* go = GameObject::Create("Fx");
  Probe::object = go;
  auto shared = std::make_shared<engine::Material>();
  shared->name = "Guide";
  shared->SetFloat("_LuminosityAmount", 1.0f);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(shared);
  auto* particles = go->AddComponent<engine::ParticleSystem>();
  auto* audio = go->AddComponent<engine::AudioSource>();
  auto* light = go->AddComponent<engine::Light>();

  EXPECT_EQ(Run(R"((() => {
    const P = host.test.Probe, E = host.engine;
    const r = P.renderer();
    const before = r.sharedMaterial.name;
    const m = r.material;
    m.SetFloat('_LuminosityAmount', 0);
    m.color = new E.Color(1, 0, 0, 0.5);
    r.sortingOrder = 4;
    const ps = P.particles();
    ps.Stop();
    const stopped = ps.isStopped;
    ps.Play(false);
    const a = P.audio();
    a.pitch = 1.5; a.loop = true; a.Play();
    const l = P.light();
    l.intensity = 3; l.color = new E.Color(0, 0, 1, 1);
    return [before, m.name, r.sharedMaterial.name, m.GetFloat('_LuminosityAmount'), m instanceof E.Material,
            stopped, ps.isPlaying, a.isPlaying, l.intensity].join(',');
  })())"),
            "Guide,Guide (Instance),Guide (Instance),0,true,true,true,true,3");
  EXPECT_FLOAT_EQ(shared->GetFloat("_LuminosityAmount"), 1.0f);
  EXPECT_EQ(renderer->material()->color(), engine::Color(1, 0, 0, 0.5f));
  EXPECT_EQ(renderer->sortingOrder(), 4);
  EXPECT_EQ(particles->calls(), (std::vector<std::string>{"Stop", "Play"}));
  EXPECT_TRUE(audio->loop);
  EXPECT_FLOAT_EQ(audio->pitch, 1.5f);
  EXPECT_EQ(light->color, engine::Color(0, 0, 1, 1));
  // A material the renderer dropped reads as empty in the script.
  EXPECT_EQ(Run(R"((() => { globalThis.kept = host.test.Probe.renderer().material; return kept.name; })())"),
            "Guide (Instance)");
  renderer->SetSharedMaterials({});
  EXPECT_EQ(Run("(() => { try { return kept.name; } catch (e) { return 'gone'; } })()"), "gone");
  Probe::object = nullptr;
}

}  // namespace
