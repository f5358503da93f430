/*
 * Tracks play time by the clock instead of simulating particles. Play, Stop, Pause and Clear are
 * recorded on each system they reach, and all but Clear can change its state. Start hands the
 * system to RenderState; Step adds the time passed since m_Last and stops a non-looping system at
 * its duration.
 */
#include "platform/engine/render/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/RenderState.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  if (gameObject() == nullptr) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

double ParticleSystem::Now() const { return m_Main.useUnscaledTime ? Time::unscaledTime() : Time::time(); }

void ParticleSystem::Start(bool recorded) {
  if (recorded) m_Calls.emplace_back("Play");
  // A repeated Play is recorded but leaves the running count alone. Only a start from Stopped
  // resets m_Elapsed; from Paused it resumes, and setting m_Last to now keeps the pause out of the
  // count.
  if (m_State == EState::Playing) return;
  if (m_State == EState::Stopped) m_Elapsed = 0;
  m_State = EState::Playing;
  m_Last = Now();
  detail::RenderState::Get().AddPlaying(this);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.Start(true); });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    p.m_Calls.emplace_back("Stop");
    p.m_State = EState::Stopped;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    p.m_Calls.emplace_back("Pause");
    if (p.m_State != EState::Playing) return;
    // Counts the time up to this moment first. That may end a non-looping system, which then stays
    // Stopped instead of becoming Paused.
    p.Step();
    if (p.m_State == EState::Playing) p.m_State = EState::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.m_Calls.emplace_back("Clear"); });
}

void ParticleSystem::OnEnable() {
  if (m_Main.playOnAwake) Start(false);
}

void ParticleSystem::OnDisable() { m_State = EState::Stopped; }

bool ParticleSystem::Step() {
  if (m_State != EState::Playing) return m_State == EState::Paused;
  const double now = Now();
  m_Elapsed += now - m_Last;
  m_Last = now;
  // With a duration of 5, 4.9 seconds played and 0.2 since the last step, m_Elapsed becomes 5.1
  // and the system stops; time() reads 5.1 until the next start.
  if (!m_Main.loop && m_Elapsed >= m_Main.duration) {
    m_State = EState::Stopped;
    return false;
  }
  return true;
}

namespace {
// The settings sit in a nested struct, so the reader goes through main() to reach them. The value
// is parsed into a local and stored only if reading succeeded.
template <class F>
void MainField(const char* name, F ParticleSystem::MainModule::*member) {
  ComponentField field;
  field.name = name;
  field.read = [member](Component& c, const nlohmann::json& value, FieldContext& ctx) -> std::string {
    F parsed{};
    std::string error = FieldCodec<F>::Read(value, ctx, parsed);
    if (error.empty()) static_cast<ParticleSystem&>(c).main().*member = parsed;
    return error;
  };
  ComponentTypes::AddField(ParticleSystem::StaticType(), std::move(field));
}
}  // namespace

void ParticleSystem::RegisterType() {
  ComponentTypes::Register<ParticleSystem>("engine.ParticleSystem");
  MainField("duration", &MainModule::duration);
  MainField("loop", &MainModule::loop);
  MainField("playOnAwake", &MainModule::playOnAwake);
  MainField("useUnscaledTime", &MainModule::useUnscaledTime);
}

}  // namespace engine
