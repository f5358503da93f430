/*
 * Looks up named trees through one process-wide resolver and samples Hermite curves.
 */
#include "platform/bt/TreeAsset.h"

namespace bt {
namespace {
TreeRef::Resolver& GlobalResolver() {
  static TreeRef::Resolver resolver;
  return resolver;
}
}  // namespace

TreeRef::TreeRef(TreeAssetPtr asset) : m_Asset(std::move(asset)), m_Resolved(true) {
  if (m_Asset) m_Name = m_Asset->Name();
}

const TreeAssetPtr& TreeRef::Get() const {
  if (!m_Resolved && !m_Name.empty() && GlobalResolver()) {
    // Set before the call, so a lookup that finds nothing is not repeated and a nested Get on this
    // reference does not recurse.
    m_Resolved = true;
    m_Asset = GlobalResolver()(m_Name);
  }
  return m_Asset;
}

void TreeRef::SetResolver(Resolver resolver) { GlobalResolver() = std::move(resolver); }

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  std::size_t i = 1;
  while (keys[i].time < time) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Keys (0, 0) and (2, 10) with flat tangents at time 1 give t = 0.5, h00 = h01 = 0.5, and so 5.
  const float t = (time - a.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace bt
