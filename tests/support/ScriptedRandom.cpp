/*
 * Replaces the engine's random source while it lives: each draw is noted as text, then answered
 * from the queue of its kind, or by the seeded fallback once that queue is empty. The three queues
 * are independent, so a queued int does not answer a float draw.
 */
#include "support/ScriptedRandom.h"

#include <charconv>

namespace testsupport {
namespace {

std::string ShortestText(float v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

template <typename T>
bool Pop(std::deque<T>& queue, T& out) {
  if (queue.empty()) return false;
  out = queue.front();
  queue.pop_front();
  return true;
}

}  // namespace

// The old source is read before SetSource replaces it, so nested scopes must end in reverse order.
ScriptedRandom::ScriptedRandom(std::uint32_t fallbackSeed)
    : m_Fallback(fallbackSeed), m_Previous(&engine::Random::Source()) {
  engine::Random::SetSource(this);
}

ScriptedRandom::~ScriptedRandom() { engine::Random::SetSource(m_Previous); }

void ScriptedRandom::QueueValue(float value) { m_Values.push_back(value); }
void ScriptedRandom::QueueFloat(float value) { m_Floats.push_back(value); }
void ScriptedRandom::QueueInt(int value) { m_Ints.push_back(value); }

float ScriptedRandom::Value() {
  m_Draws.push_back("Value()");
  float v = 0;
  return Pop(m_Values, v) ? v : m_Fallback.Value();
}

float ScriptedRandom::Range(float a, float b) {
  m_Draws.push_back("Range(" + ShortestText(a) + "," + ShortestText(b) + ")");
  float v = 0;
  return Pop(m_Floats, v) ? v : m_Fallback.Range(a, b);
}

int ScriptedRandom::Range(int a, int b) {
  m_Draws.push_back("Range(" + std::to_string(a) + "," + std::to_string(b) + ")");
  int v = 0;
  return Pop(m_Ints, v) ? v : m_Fallback.Range(a, b);
}

void ScriptedRandom::InitState(std::uint32_t seed) { m_Fallback.InitState(seed); }

}  // namespace testsupport
