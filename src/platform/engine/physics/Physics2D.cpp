/*
 * Answers 2D circle, point and ray queries from a Box2D world that is never stepped and holds one
 * static body per enabled collider. Enabling or disabling a collider adds or removes its proxy at
 * once, while a changed size or pose waits for Sync, which runs before Box2D is asked. Box2D then
 * reports candidates through the visitors, Answers filters them by state and layer, and instance
 * ids settle the order. The world is a service of the current engine; without one, queries come
 * back empty.
 */
#include "platform/engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace detail {

class PhysicsWorld2D;

// A collider's static body in the Box2D world, and the sizes its fixture was made with.
struct Collider2DProxy {
  Collider2D* owner = nullptr;
  PhysicsWorld2D* world = nullptr;
  int id = 0;
  bool circle = false;
  std::size_t index = 0;
  bool shapeDirty = true;
  // The transform's chain stamp at the last Update; a different value in Sync means the pose has
  // to be copied again.
  std::uint64_t stamp = 0;
  b2Body* body = nullptr;
  b2Fixture* fixture = nullptr;
  Vector2 centre;  // scaled offset, body-local
  Vector2 half;    // box half extents, or the radius in x
};

namespace {

constexpr float kMinHalfExtent = 1e-4f;  // Box2D's polygon needs a non-degenerate box

b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Shifts unsigned values, so a negative mask is read as plain bits: with ~(1 << 2), which is -5,
// layer 2 gives 0 and layer 3 gives 1.
bool InMask(const GameObject* go, int mask) {
  return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(go->layer())) & 1u) != 0;
}

template <class F>
struct QueryVisitor : b2QueryCallback {
  F& fn;
  explicit QueryVisitor(F& f) : fn(f) {}
  bool ReportFixture(b2Fixture* fixture) override {
    fn(*reinterpret_cast<Collider2DProxy*>(fixture->GetUserData().pointer), *fixture);
    return true;
  }
};

template <class F>
struct RayVisitor : b2RayCastCallback {
  F& fn;
  explicit RayVisitor(F& f) : fn(f) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    fn(*reinterpret_cast<Collider2DProxy*>(fixture->GetUserData().pointer), point, normal, fraction);
    return 1.0f;  // every hit: the nearest is chosen with the tie rule afterwards
  }
};

}  // namespace

class PhysicsWorld2D {
 public:
  explicit PhysicsWorld2D(Engine&) : m_World(b2Vec2(0, 0)) {}
  // Colliders can outlive the world. Clearing their proxy pointers keeps a later OnDisable or
  // destructor from reaching into it.
  ~PhysicsWorld2D() {
    for (auto& p : m_Proxies) p->owner->m_Proxy = nullptr;
  }
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  static PhysicsWorld2D* Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->Service<PhysicsWorld2D>() : nullptr;
  }

  std::vector<Collider2D*> found;

  // The body gets no fixture yet; the next Sync shapes and places it. Proxies sit behind
  // unique_ptr because the collider and Box2D keep raw pointers to them, which must survive growth
  // of the vector.
  void Add(Collider2D& c) {
    auto p = std::make_unique<Collider2DProxy>();
    p->owner = &c;
    p->world = this;
    p->id = c.GetInstanceID();
    p->circle = c.IsA<CircleCollider2D>();
    p->index = m_Proxies.size();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(p.get());
    p->body = m_World.CreateBody(&def);
    c.m_Proxy = p.get();
    m_Proxies.push_back(std::move(p));
    m_Dirty = true;
  }

  // The last proxy fills the gap, so nothing is shifted: removing index 1 of 4 moves the proxy at
  // 3 to 1 and rewrites its index. Destroying the body also destroys its fixture.
  void Remove(Collider2D& c) {
    Collider2DProxy* p = c.m_Proxy;
    if (p == nullptr) return;
    m_World.DestroyBody(p->body);
    c.m_Proxy = nullptr;
    const std::size_t index = p->index;
    if (index + 1 != m_Proxies.size()) {
      std::swap(m_Proxies[index], m_Proxies.back());
      m_Proxies[index]->index = index;
    }
    m_Proxies.pop_back();
    m_Dirty = true;
  }

  void MarkDirty(Collider2DProxy& p) {
    p.shapeDirty = true;
    m_Dirty = true;
  }

  // Returns at once when no newer transform stamp exists and nothing is marked dirty. Otherwise it
  // compares each proxy's stamp and updates just those that changed.
  void Sync() {
    const std::uint64_t latest = Transform::latestStamp();
    if (latest == m_SyncedAt && !m_Dirty) return;
    bool moved = false;
    for (auto& p : m_Proxies) {
      const std::uint64_t stamp = p->owner->transform()->chainStamp();
      if (stamp != p->stamp || p->shapeDirty) {
        Update(*p, stamp);
        moved = true;
      }
    }
    if (moved) {
      // Moving a proxy queues it for a pair search that only a world step would run; with static bodies
      // that search finds nothing, and running it here keeps the queue from growing.
      const_cast<b2ContactManager&>(m_World.GetContactManager()).FindNewContacts();
    }
    // A removal sets m_Dirty without moving anything; the bounds must be rebuilt then too, or they
    // would still cover the removed collider.
    if (moved || m_Dirty) {
      m_HasBounds = false;
      for (auto& p : m_Proxies) {
        if (p->fixture == nullptr) continue;
        const b2AABB& box = p->fixture->GetAABB(0);
        if (!m_HasBounds) m_Bounds = box;
        else m_Bounds.Combine(box);
        m_HasBounds = true;
      }
    }
    m_SyncedAt = latest;
    m_Dirty = false;
  }

  // A negative, NaN or infinite radius finds nothing; zero is allowed. Clearing comes first so an
  // earlier query's hits cannot be returned.
  void OverlapCircle(const Vector2& point, float radius, int layerMask) {
    found.clear();
    if (!(radius >= 0) || !std::isfinite(radius)) return;
    Sync();
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = ToB2(point);
    b2Transform identity;
    identity.SetIdentity();
    // The box query is coarse, so the exact test decides. For radius 1 around the origin, a box
    // whose nearest corner is (0.9, 0.9) is a candidate but lies about 1.27 away and is dropped.
    auto visit = [&](Collider2DProxy& p, b2Fixture& f) {
      if (Answers(p, layerMask) && b2TestOverlap(&circle, 0, f.GetShape(), 0, identity, p.body->GetTransform()))
        found.push_back(p.owner);
    };
    Query(point - Vector2(radius, radius), point + Vector2(radius, radius), visit);
    SortFound();
  }

  void OverlapPoint(const Vector2& point, int layerMask) {
    found.clear();
    Sync();
    auto visit = [&](Collider2DProxy& p, b2Fixture& f) {
      if (Answers(p, layerMask) && f.TestPoint(ToB2(point))) found.push_back(p.owner);
    };
    Query(point, point, visit);
    SortFound();
  }

  RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
    RaycastHit2D best;
    const Vector2 d = direction.normalized();
    if (d.sqrMagnitude() == 0 || !(distance > 0)) return best;
    Sync();
    if (!m_HasBounds) return best;
    // Box2D needs a finite segment, so the ray is cut one unit past the farthest corner along d.
    // With bounds from x = 10 to 12 and an infinite ray from the origin along x, far is 12 and
    // length 13, so a hit at fraction 10/13 is 10 away. If every corner is behind the origin, far
    // stays negative.
    float far = -1;
    for (int i = 0; i < 4; ++i) {
      const Vector2 corner((i & 1) ? m_Bounds.upperBound.x : m_Bounds.lowerBound.x,
                           (i & 2) ? m_Bounds.upperBound.y : m_Bounds.lowerBound.y);
      far = std::max(far, Vector2::Dot(corner - origin, d));
    }
    if (far < 0) return best;
    const float length = std::min(distance, far + 1);
    int bestId = 0;
    auto visit = [&](Collider2DProxy& p, const b2Vec2& point, const b2Vec2& normal, float fraction) {
      if (!Answers(p, layerMask)) return;
      const float at = fraction * length;
      // Hits arrive in no order of distance, so each is weighed against the best so far; on a tie
      // the lower instance id wins.
      if (best.collider != nullptr && (at > best.distance || (at == best.distance && p.id > bestId))) return;
      best.collider = p.owner;
      best.transform = p.owner->transform();
      best.point = FromB2(point);
      best.normal = FromB2(normal);
      best.distance = at;
      best.fraction = fraction;
      bestId = p.id;
    };
    RayVisitor<decltype(visit)> visitor(visit);
    m_World.RayCast(&visitor, ToB2(origin), ToB2(origin + d * length));
    return best;
  }

 private:
  // isTrigger plays no part here, so triggers answer queries like other colliders.
  static bool Answers(const Collider2DProxy& p, int mask) {
    const Collider2D* c = p.owner;
    return c->IsAlive() && c->isActiveAndEnabled() && c->gameObject() != nullptr && c->gameObject()->IsAlive() &&
           InMask(c->gameObject(), mask);
  }

  void SortFound() {
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  }

  template <class F>
  void Query(const Vector2& min, const Vector2& max, F& visit) {
    b2AABB box;
    box.lowerBound = ToB2(min);
    box.upperBound = ToB2(max);
    QueryVisitor<F> visitor(visit);
    m_World.QueryAABB(&visitor, box);
  }

  void Update(Collider2DProxy& p, std::uint64_t stamp) {
    Transform* t = p.owner->transform();
    const Vector3 pos = t->position();
    // The 2D angle is that of the rotated x axis projected onto the xy plane: a quarter turn about
    // z gives (0, 1) and so pi/2.
    const Vector3 right = t->rotation() * Vector3::right();
    const float angle = std::atan2(right.y, right.x);
    const Vector3 scale = t->lossyScale();
    const Vector2 absScale(std::fabs(scale.x), std::fabs(scale.y));
    // The offset keeps the scale's sign, so a mirrored object mirrors its offset, while sizes use
    // the absolute scale.
    const Vector2 centre = Vector2::Scale(p.owner->m_Offset, Vector2(scale.x, scale.y));
    Vector2 half;
    if (p.circle) {
      // A circle cannot stretch, so the larger axis scale counts: radius 0.5 under scale (2, -3)
      // becomes 1.5.
      const float r = std::fabs(static_cast<const CircleCollider2D&>(*p.owner).m_Radius) * std::max(absScale.x, absScale.y);
      half = Vector2(r, 0);
    } else {
      const Vector2 size = static_cast<const BoxCollider2D&>(*p.owner).m_Size;
      half = Vector2(std::max(kMinHalfExtent, std::fabs(size.x) * absScale.x * 0.5f),
                     std::max(kMinHalfExtent, std::fabs(size.y) * absScale.y * 0.5f));
    }
    // The fixture is remade only when the scaled size or offset differs, so plain movement costs
    // just the SetTransform below. CreateFixture clones its shape, which lets the shapes here live
    // on the stack.
    if (p.fixture == nullptr || half != p.half || centre != p.centre) {
      if (p.fixture != nullptr) p.body->DestroyFixture(p.fixture);
      b2FixtureDef def;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&p);
      def.isSensor = true;
      b2CircleShape circle;
      b2PolygonShape polygon;
      if (p.circle) {
        circle.m_radius = half.x;
        circle.m_p = ToB2(centre);
        def.shape = &circle;
      } else {
        polygon.SetAsBox(half.x, half.y, ToB2(centre), 0.0f);
        polygon.m_radius = 0.0f;  // exact faces: no collision skin
        def.shape = &polygon;
      }
      p.fixture = p.body->CreateFixture(&def);
      p.half = half;
      p.centre = centre;
    }
    // Has to follow CreateFixture even when only the shape changed, since a new fixture starts at
    // the body's previous pose.
    p.body->SetTransform(b2Vec2(pos.x, pos.y), angle);
    p.stamp = stamp;
    p.shapeDirty = false;
  }

  b2World m_World;
  std::vector<std::unique_ptr<Collider2DProxy>> m_Proxies;
  std::uint64_t m_SyncedAt = 0;
  bool m_Dirty = true;
  bool m_HasBounds = false;
  b2AABB m_Bounds{};
};

}  // namespace detail

using detail::PhysicsWorld2D;

const TypeInfo& Collider2D::StaticType() {
  static const TypeInfo info{"Collider2D", &Behaviour::StaticType()};
  return info;
}

Collider2D::~Collider2D() {
  if (m_Proxy != nullptr) m_Proxy->world->Remove(*this);
}

void Collider2D::OnEnable() {
  if (m_Proxy != nullptr) return;
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->Add(*this);
}

// Goes through the proxy's own world, because the current engine may be a different one by now.
void Collider2D::OnDisable() {
  if (m_Proxy != nullptr) m_Proxy->world->Remove(*this);
}

// Only marks the proxy, so several setters in a row cost one rebuild. Outside a world nothing is
// needed: Add starts every proxy dirty.
void Collider2D::ShapeChanged() {
  if (m_Proxy != nullptr) m_Proxy->world->MarkDirty(*m_Proxy);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject() != nullptr ? gameObject()->GetComponentInParent<Rigidbody2D>(true) : nullptr;
}

Vector2 Rigidbody2D::position() const {
  const Vector3 p = transform()->position();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(const Vector2& p) {
  const Vector3 old = transform()->position();
  transform()->SetPosition(Vector3(p.x, p.y, old.z));
}

// Sits in Collider2D because both subclasses name it a friend, which opens their private fields to
// the registration.
void Collider2D::RegisterTypes() {
  ComponentTypes::Register<BoxCollider2D>("engine.BoxCollider2D")
      .Field("m_IsTrigger", &Collider2D::m_IsTrigger)
      .Field("m_Offset", &Collider2D::m_Offset)
      .Field("m_Size", &BoxCollider2D::m_Size);
  ComponentTypes::Register<CircleCollider2D>("engine.CircleCollider2D")
      .Field("m_IsTrigger", &Collider2D::m_IsTrigger)
      .Field("m_Offset", &Collider2D::m_Offset)
      .Field("m_Radius", &CircleCollider2D::m_Radius);
  ComponentTypes::Register<Rigidbody2D>("engine.Rigidbody2D").Field("m_BodyType", &Rigidbody2D::bodyType);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius, int layerMask) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (world == nullptr) return {};
  world->OverlapCircle(point, radius, layerMask);
  return world->found;
}

// Entries past the returned count keep their old values. With three found and room for two, the
// two lowest ids are written.
int Physics2D::OverlapCircleNonAlloc(const Vector2& point, float radius, std::span<Collider2D*> results,
                                     int layerMask) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (world == nullptr) return 0;
  world->OverlapCircle(point, radius, layerMask);
  const std::size_t n = std::min(results.size(), world->found.size());
  std::copy_n(world->found.begin(), n, results.begin());
  return static_cast<int>(n);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (world == nullptr) return {};
  world->OverlapPoint(point, layerMask);
  return world->found;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (world == nullptr) return {};
  return world->Raycast(origin, direction, distance, layerMask);
}

namespace detail {
void RegisterPhysics2DComponentTypes() { Collider2D::RegisterTypes(); }
}  // namespace detail

}  // namespace engine
