/*
 * Answers ray casts, sphere overlaps, bounds requests and trigger-enter events for 3D colliders.
 * Enabling a collider gives it a proxy in the engine's PhysicsWorld, and the next query or physics
 * step runs Sync, which copies transform poses into the proxies and their Bullet objects before
 * anything is read. Bullet's broadphase then picks candidates by box; boxes, spheres and capsules
 * get closed-form tests here, while meshes go through Bullet's triangle code. Trigger pairs are
 * compared with those of the previous step, so receivers hear of a pair when it begins. Queries
 * that return lists share reused vectors, so the public functions copy the answer out.
 */
#include "platform/engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace detail {

// Chosen once in Add from the collider's runtime type. It decides which size fields Update fills
// and which branch RayHit and SphereTouches take.
enum class EShape { Box, Sphere, Capsule, Mesh };

class PhysicsWorld;

// A collider's place in the world: its Bullet object and the shape at its last synced pose. Primitive
// shapes are also answered exactly here; Bullet keeps the broadphase, the meshes and trigger contacts.
struct ColliderProxy {
  // Raw back pointer. It stays valid because the collider's destructor removes the proxy.
  Collider* owner = nullptr;
  PhysicsWorld* world = nullptr;
  // Copied from the owner when added. Ids break ties between hits and give trigger pairs one fixed
  // order.
  int id = 0;
  EShape kind = EShape::Box;
  std::size_t index = 0;  // in the world's list
  // False until Update has a usable shape. A mesh collider without a valid mesh stays in the
  // world's list but out of Bullet, so no query finds it.
  bool inBullet = false;
  bool shapeDirty = true;
  // The transform's chainStamp at the last Update; a different value makes Sync update this proxy
  // again.
  std::uint64_t stamp = 0;

  // Its user pointer leads back to this proxy, so the proxy must keep its address. Holding proxies
  // by unique_ptr keeps that true when the list grows or swaps entries.
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  // Real sizes are never negative, so the starting -1 matches none of them.
  Vector3 shapeKey = Vector3(-1, -1, -1);  // the scaled sizes the Bullet shape was made with
  int shapeAxis = -1;
  // Shared ownership keeps the vertex and index arrays alive while meshData points into them.
  std::shared_ptr<Mesh> mesh;
  // Holds pointers into the mesh, not copies, and the shape reads its triangles through it. It
  // must outlast the shape's use.
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  Vector3 meshScale;

  // World pose of the shape's centre and its axes.
  Vector3 position;
  // World directions of local x, y and z. A dot product with one of them gives the local
  // coordinate of a world offset, with rotation undone but scale kept.
  Vector3 axes[3];
  Vector3 half;          // box half extents
  float radius = 0;      // sphere and capsule
  float halfLength = 0;  // capsule: centre to each cap's centre
  int axis = 1;
  Bounds bounds;
};

namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
float Component3(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Projects p on the segment and clamps to its ends. With a = (0,0,0), b = (0,2,0), p = (1,3,0), t
// is 6/4 = 1.5, clamped to 1, which gives b. A segment of no length returns a, so a capsule with
// halfLength 0 behaves as a sphere.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = Vector3::Dot(ab, ab);
  if (len2 <= 0) return a;
  const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Ericson's closest point on a triangle.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  // The regions are tried in turn: corners, edges, then the face. Here p lies behind both edges
  // that leave a, so a is nearest.
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  // vc, vb and va are unscaled barycentric weights. One that is zero or less puts p's projection
  // on or beyond the edge opposite that corner, and the signs of the d values then confirm that it
  // falls between the edge's ends.
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Reached when p projects inside the face; dividing by the sum turns the weights into
  // barycentric coordinates.
  const btScalar denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Entry distance of a ray into a sphere whose surface is ahead; false from inside.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  const Vector3 rel = o - c;
  const float b = Vector3::Dot(rel, d);
  const float cc = Vector3::Dot(rel, rel) - r * r;
  // An origin exactly on the surface has cc = 0 and passes. Heading inward it hits at 0; heading
  // outward the root is negative and is refused below.
  if (cc < 0) return false;
  const float disc = b * b - cc;
  if (disc < 0) return false;
  const float hit = -b - std::sqrt(disc);
  if (hit < 0) return false;
  t = hit;
  return true;
}

// Keeps the nearest triangle hit of one mesh. Back faces are filtered, so a ray that starts inside
// a closed mesh passes out through its wall without a hit, in line with the primitives.
struct MeshRayResult : btCollisionWorld::RayResultCallback {
  btVector3 normal;
  MeshRayResult() { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Lowering the closest fraction, and returning it, makes Bullet ignore later triangles that
    // are farther away.
    m_closestHitFraction = r.m_hitFraction;
    // hasHit() looks at this pointer, so without it a hit would count as a miss. The normal below
    // also needs the object's basis.
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Tests a ball against triangles as Bullet hands them over: in the mesh's own axes with scale
// already applied. centre must be given in that same space.
struct MeshSphereTest : btTriangleCallback {
  btVector3 centre;
  btScalar radius2 = 0;
  bool touched = false;
  void processTriangle(btVector3* tri, int, int) override {
    // The callback has no way to stop the walk, so once touched is set the remaining triangles
    // skip the distance work.
    if (!touched && (ClosestOnTriangle(centre, tri[0], tri[1], tri[2]) - centre).length2() <= radius2) touched = true;
  }
};

struct ContactTest : btCollisionWorld::ContactResultCallback {
  bool touched = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    // Points with a positive distance are near misses; touching surfaces, at distance 0, count.
    if (cp.getDistance() <= 0) touched = true;
    return 0;
  }
};

// Hands each collider whose broadphase box the ray may cross to fn. It fills in the fields that
// Bullet's tree walk reads for its ray against box tests. fn is held by reference and must outlive
// the walk.
template <class F>
struct RayVisitor : btBroadphaseRayCallback {
  F& fn;
  RayVisitor(const btVector3& from, const btVector3& to, F& f) : fn(f) {
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse instead of a division by zero. For direction (0,0,-1)
      // the inverses are large, large and -1, and the signs 0, 0 and 1.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // dir has unit length here, so this is the segment's length, the limit for boxes along the
    // ray.
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    fn(*static_cast<ColliderProxy*>(object->getUserPointer()));
    return true;
  }
};

template <class F>
struct AabbVisitor : btDbvt::ICollide {
  F& fn;
  explicit AabbVisitor(F& f) : fn(f) {}
  void Process(const btDbvtNode* leaf) override {
    // The path back is tree leaf, broadphase proxy, collision object, then the user pointer that
    // Add stored.
    auto* object = static_cast<btCollisionObject*>(static_cast<btDbvtProxy*>(leaf->data)->m_clientObject);
    fn(*static_cast<ColliderProxy*>(object->getUserPointer()));
  }
};

// Bit n of the mask stands for layer n: layer 8 passes with mask 256, and a mask of -1 passes
// every layer. The unsigned shift keeps layer 31 well defined; the layer must lie in 0 to 31.
bool InMask(const GameObject* go, int mask) {
  return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(go->layer())) & 1u) != 0;
}

}  // namespace

// One per engine: the Bullet collision world and every collider in it.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine) : m_Engine(engine) {
    // Pairs are never kept: trigger pairs are found on demand, so moving a collider costs no pair search.
    m_Broadphase.m_deferedcollide = true;
    m_Hook = engine.AddPhaseHook(EFramePhase::PhysicsStep, 0, "Physics", [this] { StepTriggers(); });
  }
  ~PhysicsWorld() {
    // The hook captures this, so it has to go before the members it uses.
    m_Engine.RemovePhaseHook(m_Hook);
    for (auto& p : m_Proxies) {
      // m_World holds raw pointers to these objects, so they leave it before the proxies are
      // freed.
      if (p->inBullet) m_World.removeCollisionObject(&p->object);
      // A collider may outlive the world; with a null proxy its destructor does not call back into
      // it.
      p->owner->m_Proxy = nullptr;
    }
    m_Proxies.clear();
  }
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Null when no engine is current, in which case the public queries report nothing found.
  static PhysicsWorld* Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->Service<PhysicsWorld>() : nullptr;
  }

  // Only records the collider; its shape is built at the next Sync, which the dirty flags force.
  // The caller must make sure that it has no proxy yet, as OnEnable does.
  void Add(Collider& c) {
    auto p = std::make_unique<ColliderProxy>();
    p->owner = &c;
    p->world = this;
    p->id = c.GetInstanceID();
    // Whatever is not a box, sphere or capsule is taken for a mesh, and Update casts it to
    // MeshCollider. A new collider type needs its own case here.
    p->kind = c.IsA<BoxCollider>()      ? EShape::Box
              : c.IsA<SphereCollider>() ? EShape::Sphere
              : c.IsA<CapsuleCollider>() ? EShape::Capsule
                                         : EShape::Mesh;
    p->index = m_Proxies.size();
    p->object.setUserPointer(p.get());
    p->object.setActivationState(DISABLE_DEACTIVATION);
    c.m_Proxy = p.get();
    m_Proxies.push_back(std::move(p));
    m_Dirty = true;
  }

  // Takes the proxy out in constant time by moving the last one into its place. With four proxies,
  // removing index 1 moves index 3 there and renumbers it. The list thus loses creation order, so
  // answers are sorted by id instead.
  void Remove(Collider& c) {
    ColliderProxy* p = c.m_Proxy;
    if (p == nullptr) return;
    // Must come before pop_back, which destroys the object Bullet points to.
    if (p->inBullet) m_World.removeCollisionObject(&p->object);
    c.m_Proxy = nullptr;
    const std::size_t index = p->index;
    if (index + 1 != m_Proxies.size()) {
      std::swap(m_Proxies[index], m_Proxies.back());
      m_Proxies[index]->index = index;
    }
    m_Proxies.pop_back();
  }

  // Both flags are needed: shapeDirty says which proxy to rebuild, and m_Dirty gets Sync past its
  // early return when no transform has changed.
  void MarkDirty(ColliderProxy& p) {
    p.shapeDirty = true;
    m_Dirty = true;
  }

  // Brings every collider to its transform's current pose. After no change anywhere this is one comparison.
  void Sync() {
    const std::uint64_t latest = Transform::latestStamp();
    if (latest == m_SyncedAt && !m_Dirty) return;
    for (auto& p : m_Proxies) {
      const std::uint64_t stamp = p->owner->transform()->chainStamp();
      if (stamp != p->stamp || p->shapeDirty) Update(*p, stamp);
    }
    // Counts proxies looked at, not updated: one moved collider among ten adds 10.
    checks += m_Proxies.size();
    m_SyncedAt = latest;
    m_Dirty = false;
  }

  // Query answers land in these, reused so that a steady query allocates nothing.
  std::vector<RaycastHit> hits;
  std::vector<Collider*> found;
  std::uint64_t checks = 0;

  // Every hit along the ray within maxDistance (nearest first, ties by creation), into `hits`.
  void CastAll(const Ray& ray, float maxDistance, int layerMask) {
    hits.clear();
    Cast(ray, maxDistance, layerMask, [this](const RaycastHit& hit, int) { hits.push_back(hit); });
    SortHits();
  }

  // The broadphase visits in no useful order, so equal distances go to the smaller id: hits at 3.0
  // from ids 12 and 7 give 7 whichever comes first. best is left untouched when nothing is hit.
  bool CastNearest(const Ray& ray, float maxDistance, int layerMask, RaycastHit& best) {
    int bestId = 0;
    bool any = false;
    Cast(ray, maxDistance, layerMask, [&](const RaycastHit& hit, int id) {
      if (!any || hit.distance < best.distance || (hit.distance == best.distance && id < bestId)) {
        best = hit;
        bestId = id;
        any = true;
      }
    });
    return any;
  }

  // Colliders touching the ball, into `found` in creation order.
  void OverlapSphere(const Vector3& center, float radius, int layerMask) {
    found.clear();
    // Written as a negated comparison so that NaN is refused along with negative values. A radius
    // of 0 is allowed and tests a point.
    if (!(radius >= 0) || !std::isfinite(radius)) return;
    Sync();
    const Vector3 r(radius, radius, radius);
    auto visit = [&](ColliderProxy& p) {
      if (Answers(p, layerMask) && SphereTouches(p, center, radius)) found.push_back(p.owner);
    };
    // The ball's enclosing box finds candidates; SphereTouches then decides each one.
    QueryBox(center - r, center + r, visit);
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  }

  // Syncs first, so a transform changed just before is already reflected. A collider that is not
  // in Bullet gives default bounds.
  Bounds BoundsOf(const Collider& c) {
    Sync();
    if (c.m_Proxy == nullptr || !c.m_Proxy->inBullet) return {};
    return c.m_Proxy->bounds;
  }

  // After each fixed step: every new overlapping pair with a trigger on one side and a rigid body on one side.
  void StepTriggers() {
    // Gathers this step's touching pairs in m_Current, compares them with m_Previous, and runs
    // receivers last, once the lists are settled.
    Sync();
    m_Current.clear();
    for (auto& holder : m_Proxies) {
      ColliderProxy& a = *holder;
      if (!a.inBullet || !a.owner->isTrigger() || !Live(a)) continue;
      // Looked up once per trigger, outside the visit, since it searches the parents.
      Rigidbody* bodyA = a.owner->attachedRigidbody();
      const btBroadphaseProxy* handle = a.object.getBroadphaseHandle();
      auto visit = [&](ColliderProxy& b) {
        if (&b == &a || !Live(b) || b.owner->gameObject() == a.owner->gameObject()) return;
        if (b.owner->isTrigger() && b.id < a.id) return;  // the pair is found from b's side
        Rigidbody* bodyB = b.owner->attachedRigidbody();
        // Two colliders of the same body do not trigger each other, nor do two that both lack a
        // body.
        if ((bodyA == nullptr && bodyB == nullptr) || bodyA == bodyB) return;
        ContactTest contact;
        // Overlapping boxes do not prove contact, so Bullet's narrowphase tests the two shapes
        // themselves.
        m_World.contactPairTest(&a.object, &b.object, contact);
        if (!contact.touched) return;
        // Ordering by id gives a pair the same key in each step, whichever side found it.
        ColliderProxy& lo = a.id < b.id ? a : b;
        ColliderProxy& hi = a.id < b.id ? b : a;
        m_Current.push_back({lo.id, hi.id, lo.owner, hi.owner});
      };
      QueryBox(FromBt(handle->m_aabbMin), FromBt(handle->m_aabbMax), visit);
    }
    // Both the unique call, which drops only neighbouring duplicates, and the merge walk against
    // m_Previous depend on this order.
    std::sort(m_Current.begin(), m_Current.end(), [](const Pair& x, const Pair& y) {
      return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
    });
    m_Current.erase(std::unique(m_Current.begin(), m_Current.end(),
                                [](const Pair& x, const Pair& y) { return x.lo == y.lo && x.hi == y.hi; }),
                    m_Current.end());

    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    // Walks both sorted lists together. With previous (1,2), (3,4) and current (1,2), (2,5), the
    // first pair matches and is skipped; for (2,5) k stops at (3,4), which is greater, so that
    // pair is new.
    std::size_t k = 0;
    for (const Pair& pair : m_Current) {
      while (k < m_Previous.size() && m_Previous[k] < std::make_pair(pair.lo, pair.hi)) ++k;
      if (k < m_Previous.size() && m_Previous[k] == std::make_pair(pair.lo, pair.hi)) continue;
      entered.push_back({Ref<Collider>(pair.a), Ref<Collider>(pair.b)});
    }
    m_Previous.clear();
    // Saved as ids, so a collider destroyed between steps leaves no dangling pointer. A pair that
    // parts drops out here and counts as new when it touches again.
    for (const Pair& pair : m_Current) m_Previous.emplace_back(pair.lo, pair.hi);

    // Receivers run game code, which may move, destroy or add colliders: only handles are kept across calls.
    for (auto& [a, b] : entered) {
      Notify(a, b);
      Notify(b, a);
    }
  }

 private:
  // lo is the smaller id, and a and b are the owners in the same order. The raw pointers may be
  // used only until receivers start to run.
  struct Pair {
    int lo;
    int hi;
    Collider* a;
    Collider* b;
  };

  // Being in Bullet says nothing about the owner's state, so each answer checks that the collider
  // and its object are alive and enabled.
  static bool Live(const ColliderProxy& p) {
    const Collider* c = p.owner;
    return c->IsAlive() && c->isActiveAndEnabled() && c->gameObject() != nullptr && c->gameObject()->IsAlive();
  }
  static bool Answers(const ColliderProxy& p, int mask) { return Live(p) && InMask(p.owner->gameObject(), mask); }

  static void Notify(const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!self || !other) return;
    // Receivers are gathered as handles before the first call, because a call may add or remove
    // components and upset a loop over the live list.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : self.Get()->gameObject()->components())
      if (dynamic_cast<ITriggerReceiver*>(c.get()) != nullptr) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      // An earlier receiver may have destroyed either collider; the remaining receivers are then
      // not called.
      if (!self || !other) return;
      auto* receiver = dynamic_cast<ITriggerReceiver*>(c);
      Collider* with = other.Get();
      Engine::Guard("OnTriggerEnter", c, [&] { receiver->OnTriggerEnter(with); });
    }
  }

  // Visits each collider whose stored box meets the given one. Bullet's broadphase keeps two
  // trees, and both must be searched. m_Stack is shared by these walks, so visit must not start
  // another QueryBox.
  template <class F>
  void QueryBox(const Vector3& min, const Vector3& max, F& visit) {
    const btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(min), ToBt(max));
    AabbVisitor<F> visitor(visit);
    for (btDbvt& set : m_Broadphase.m_sets)
      if (set.m_root != nullptr) set.collideTVNoStackAlloc(set.m_root, volume, m_Stack, visitor);
  }

  // How far along the ray the world's bounds reach; negative when they lie behind it.
  float FarSide(const Vector3& origin, const Vector3& direction) const {
    btVector3 lo, hi;
    m_Broadphase.getBroadphaseAabb(lo, hi);
    float far = -1;
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i choose the low or high side on x, y and z, which yields all eight
      // corners.
      const Vector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
      far = std::max(far, Vector3::Dot(corner - origin, direction));
    }
    // The extra unit keeps the far face inside the segment. With bounds from -10 to 10 on each
    // axis, origin (0,0,-50) and direction +z, the farthest corner is at 60 and the result is 61.
    return far < 0 ? -1 : far + 1;
  }

  // Calls emit(hit, id) once per collider the ray enters within maxDistance, in no order.
  template <class Emit>
  void Cast(const Ray& ray, float maxDistance, int layerMask, Emit&& emit) {
    const Vector3 o = ray.origin;
    const Vector3 d = ray.direction;
    // The negated test refuses a NaN distance too. Infinity is accepted, since the ray is cut to
    // the world's bounds below.
    if (d.sqrMagnitude() == 0 || !(maxDistance >= 0)) return;
    Sync();
    if (m_World.getNumCollisionObjects() == 0) return;
    const float far = FarSide(o, d);
    if (far < 0) return;
    // Bullet needs a finite end point. Fractions and distances agree only if the direction has
    // length 1.
    const float length = std::min(maxDistance, far);
    const btVector3 from = ToBt(o);
    const btVector3 to = ToBt(o + d * length);
    auto visit = [&](ColliderProxy& p) {
      if (!Answers(p, layerMask)) return;
      float t = 0;
      Vector3 normal;
      if (!RayHit(p, o, d, length, from, to, t, normal)) return;
      RaycastHit hit;
      hit.collider = p.owner;
      hit.rigidbody = p.owner->attachedRigidbody();
      // A hit on a child collider reports its rigid body's transform, and the collider's own when
      // there is no body.
      hit.transform = hit.rigidbody != nullptr ? hit.rigidbody->transform() : p.owner->transform();
      hit.distance = t;
      hit.point = o + d * t;
      hit.normal = normal;
      emit(hit, p.id);
    };
    RayVisitor<decltype(visit)> visitor(from, to, visit);
    m_Broadphase.rayTest(from, to, visitor);
  }

  // std::sort does not keep equal elements in order, so the id comparison is what makes the result
  // repeatable.
  void SortHits() {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
      return a.distance != b.distance ? a.distance < b.distance
                                      : a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
  }

  // Tests one collider and treats a ray that starts inside a primitive as a miss. t and normal
  // mean something only when it returns true, as t may be written before a hit is refused.
  bool RayHit(ColliderProxy& p, const Vector3& o, const Vector3& d, float length, const btVector3& from,
              const btVector3& to, float& t, Vector3& normal) const {
    switch (p.kind) {
      case EShape::Box: {
        const Vector3 rel = o - p.position;
        // The box is the overlap of three slabs: enter is the latest entry and exit the earliest
        // exit. For half size 1 at the origin and a ray from (0,0,-5) along +z, x and y are
        // parallel and within range, z gives 4 and 6, and the hit is at 4 with normal (0,0,-1).
        float enter = -Physics::kInfinity, exit = Physics::kInfinity;
        int enterAxis = -1;
        float enterSign = 0;
        for (int i = 0; i < 3; ++i) {
          const float lo = Vector3::Dot(rel, p.axes[i]);
          const float ld = Vector3::Dot(d, p.axes[i]);
          const float h = Component3(p.half, i);
          // Parallel to this slab: the ray is either outside it for good or not limited by it, and
          // dividing by ld would blow up.
          if (std::fabs(ld) < 1e-12f) {
            if (std::fabs(lo) > h) return false;
            continue;
          }
          float t1 = (-h - lo) / ld, t2 = (h - lo) / ld;
          if (t1 > t2) std::swap(t1, t2);
          if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            // The face that is entered looks against the ray's direction on this axis.
            enterSign = ld > 0 ? -1.0f : 1.0f;
          }
          exit = std::min(exit, t2);
          if (enter > exit) return false;
        }
        // A negative entry means that the origin is inside the box or already past it.
        if (enterAxis < 0 || enter < 0 || enter > length) return false;
        t = enter;
        normal = p.axes[enterAxis] * enterSign;
        return true;
      }
      case EShape::Sphere: {
        // Refusing a radius of 0 also protects the division below.
        if (!RaySphere(o, d, p.position, p.radius, t) || t > length || p.radius <= 0) return false;
        normal = (o + d * t - p.position) / p.radius;
        return true;
      }
      case EShape::Capsule: {
        if (p.radius <= 0) return false;
        const Vector3 axis = p.axes[p.axis];
        const Vector3 a = p.position - axis * p.halfLength;
        const Vector3 b = p.position + axis * p.halfLength;
        if ((o - ClosestOnSegment(o, a, b)).sqrMagnitude() < p.radius * p.radius) return false;  // from inside
        float best = Physics::kInfinity, hit = 0;
        if (RaySphere(o, d, a, p.radius, hit)) best = std::min(best, hit);
        if (RaySphere(o, d, b, p.radius, hit)) best = std::min(best, hit);
        // The side: the infinite cylinder, kept where it lies between the caps' centres.
        const Vector3 ba = b - a, oa = o - a;
        const float baba = Vector3::Dot(ba, ba), bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
        // Becomes zero when the ray runs along the capsule's axis; the side cannot be entered
        // then, and the caps alone decide.
        const float qa = baba - bard * bard;
        if (baba > 0 && qa > 1e-12f * baba) {
          // The quadratic is scaled by baba to save divisions. For a = (0,-1,0), b = (0,1,0),
          // radius 0.5 and a ray from (-5,0,0) along +x: qa = 4, qb = -20, qc = 99, h = 4, so side
          // = 18/4 = 4.5.
          const float qb = baba * Vector3::Dot(d, oa) - baoa * bard;
          const float qc = baba * Vector3::Dot(oa, oa) - baoa * baoa - p.radius * p.radius * baba;
          const float h = qb * qb - qa * qc;
          if (h >= 0) {
            const float side = (-qb - std::sqrt(h)) / qa;
            // Position along the axis times baba, so 0 is a and baba is b. Beyond those ends the
            // caps hold the surface; in the example y is 2, within 0 to 4.
            const float y = baoa + side * bard;
            if (side >= 0 && y > 0 && y < baba) best = std::min(best, side);
          }
        }
        // Also refuses the infinity left in best when no part was hit.
        if (!(best <= length)) return false;
        t = best;
        const Vector3 point = o + d * t;
        // The nearest point on the axis segment gives the right normal for caps and side alike.
        normal = (point - ClosestOnSegment(point, a, b)).normalized();
        return true;
      }
      case EShape::Mesh: {
        MeshRayResult result;
        btTransform fromT, toT;
        fromT.setIdentity();
        toT.setIdentity();
        fromT.setOrigin(from);
        toT.setOrigin(to);
        btCollisionWorld::rayTestSingle(fromT, toT, &p.object, p.object.getCollisionShape(),
                                        p.object.getWorldTransform(), result);
        if (!result.hasHit()) return false;
        // Bullet reports a fraction of the segment: 0.25 of a length of 20 is a distance of 5.
        t = result.m_closestHitFraction * length;
        normal = FromBt(result.normal.normalized());
        return true;
      }
    }
    return false;
  }

  // Exact test of a ball against one collider, where touching counts. Only proxies found through
  // the broadphase get here, so p.shape is set.
  bool SphereTouches(ColliderProxy& p, const Vector3& c, float r) const {
    switch (p.kind) {
      case EShape::Box: {
        const Vector3 rel = c - p.position;
        float dist2 = 0;
        for (int i = 0; i < 3; ++i) {
          const float local = Vector3::Dot(rel, p.axes[i]);
          const float h = Component3(p.half, i);
          // Only the part beyond a face adds distance. For half size 1 and a local centre (2,2,0),
          // dist2 is 1 + 1 = 2, which a radius of 1.5 reaches (2.25).
          const float out = std::fabs(local) - h;
          if (out > 0) dist2 += out * out;
        }
        return dist2 <= r * r;
      }
      case EShape::Sphere: return (c - p.position).sqrMagnitude() <= (r + p.radius) * (r + p.radius);
      case EShape::Capsule: {
        const Vector3 axis = p.axes[p.axis];
        const Vector3 closest =
            ClosestOnSegment(c, p.position - axis * p.halfLength, p.position + axis * p.halfLength);
        return (c - closest).sqrMagnitude() <= (r + p.radius) * (r + p.radius);
      }
      case EShape::Mesh: {
        const Vector3 rel = c - p.position;
        MeshSphereTest test;
        // Rotated into the mesh's axes but not unscaled, because Bullet's shape hands out
        // triangles with its scaling applied.
        test.centre = btVector3(Vector3::Dot(rel, p.axes[0]), Vector3::Dot(rel, p.axes[1]), Vector3::Dot(rel, p.axes[2]));
        test.radius2 = r * r;
        const btVector3 reach(r, r, r);
        // A mesh counts as a surface: a ball wholly inside a closed mesh that reaches no triangle
        // does not touch it.
        static_cast<btConcaveShape*>(p.shape.get())->processAllTriangles(&test, test.centre - reach, test.centre + reach);
        return test.touched;
      }
    }
    return false;
  }

  // Recomputes pose, sizes and bounds from the transform, builds a new Bullet shape only when its
  // sizes or mesh changed, then adds the object to Bullet or refreshes its box there.
  void Update(ColliderProxy& p, std::uint64_t stamp) {
    Transform* t = p.owner->transform();
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    const Vector3 scale = t->lossyScale();
    // Sizes use the absolute scale, while centre offsets use the signed one, so a negative scale
    // mirrors the offset without giving negative sizes. Centre (1,0,0) and size (1,1,1) at scale
    // (-2,1,1) give offset (-2,0,0) and half size (1,0.5,0.5).
    const Vector3 absScale = Abs(scale);
    p.axes[0] = rot * Vector3::right();
    p.axes[1] = rot * Vector3::up();
    p.axes[2] = rot * Vector3::forward();
    Vector3 extents;
    bool valid = true;

    switch (p.kind) {
      case EShape::Box: {
        const auto& box = static_cast<const BoxCollider&>(*p.owner);
        p.position = pos + rot * Vector3::Scale(box.m_Center, scale);
        p.half = Abs(Vector3::Scale(box.m_Size, absScale)) * 0.5f;
        // Half size of the world-aligned box around the turned one. A box of half size 1 turned 45
        // degrees about y reaches about 1.414 on x and z.
        extents = Abs(p.axes[0]) * p.half.x + Abs(p.axes[1]) * p.half.y + Abs(p.axes[2]) * p.half.z;
        if (p.shapeKey != p.half || !p.shape) {
          // Bullet's box keeps a margin inside its faces; a floor keeps tiny boxes well formed.
          p.shape = std::make_unique<btBoxShape>(ToBt(Vector3::Max(p.half, Vector3(1e-4f, 1e-4f, 1e-4f))));
          // Stores the true half size, not the raised one; otherwise a tiny box would be rebuilt
          // at each update.
          p.shapeKey = p.half;
        }
        break;
      }
      case EShape::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(*p.owner);
        p.position = pos + rot * Vector3::Scale(sphere.m_Center, scale);
        // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
        // (1,3,2) becomes 1.5.
        p.radius = std::fabs(sphere.m_Radius) * std::max({absScale.x, absScale.y, absScale.z});
        extents = Vector3(p.radius, p.radius, p.radius);
        if (p.shapeKey.x != p.radius || !p.shape) {
          p.shape = std::make_unique<btSphereShape>(p.radius);
          p.shapeKey = Vector3(p.radius, 0, 0);
        }
        break;
      }
      case EShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(*p.owner);
        // 0, 1 and 2 mean x, y and z. Clamping keeps a stray value from indexing outside axes.
        p.axis = std::clamp(capsule.m_Direction, 0, 2);
        p.position = pos + rot * Vector3::Scale(capsule.m_Center, scale);
        const float a = Component3(absScale, p.axis);
        const float cross = std::max(Component3(absScale, (p.axis + 1) % 3), Component3(absScale, (p.axis + 2) % 3));
        p.radius = std::fabs(capsule.m_Radius) * cross;
        // The height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5 from the
        // centre to each cap's centre. A height below the diameter gives 0, a plain sphere.
        p.halfLength = std::max(0.0f, std::fabs(capsule.m_Height) * a * 0.5f - p.radius);
        extents = Abs(p.axes[p.axis]) * p.halfLength + Vector3(p.radius, p.radius, p.radius);
        const Vector3 key(p.radius, p.halfLength, 0);
        if (p.shapeKey != key || p.shapeAxis != p.axis || !p.shape) {
          // Bullet measures a capsule's height between the cap centres, without the caps.
          const float length = 2 * p.halfLength;
          if (p.axis == 0) p.shape = std::make_unique<btCapsuleShapeX>(p.radius, length);
          else if (p.axis == 2) p.shape = std::make_unique<btCapsuleShapeZ>(p.radius, length);
          else p.shape = std::make_unique<btCapsuleShape>(p.radius, length);
          p.shapeKey = key;
          p.shapeAxis = p.axis;
        }
        break;
      }
      case EShape::Mesh: {
        const auto& collider = static_cast<const MeshCollider&>(*p.owner);
        p.position = pos;
        if (collider.m_Mesh != p.mesh) {
          // Order matters: the object leaves Bullet before its shape goes, the shape goes before
          // the index data it reads, and the old mesh is released last, as that data points into
          // it.
          if (p.inBullet) {
            m_World.removeCollisionObject(&p.object);
            p.inBullet = false;
          }
          p.shape.reset();
          p.meshData.reset();
          p.mesh = collider.m_Mesh;
          // A mesh made in code is not checked when made; Bullet would read past its vertices.
          const bool indicesValid =
              p.mesh != nullptr && p.mesh->triangles().size() % 3 == 0 &&
              std::all_of(p.mesh->triangles().begin(), p.mesh->triangles().end(), [&](int i) {
                return i >= 0 && static_cast<std::size_t>(i) < p.mesh->vertices().size();
              });
          // The refused mesh is already stored in p.mesh, so the error appears once per assigned
          // mesh and not at each update. A null mesh is left out without a message.
          if (p.mesh != nullptr && !indicesValid)
            Debug::LogError("MeshCollider \"" + p.owner->gameObject()->name +
                            "\": the mesh has an index outside its vertices or a partial triangle; it is left out");
          if (indicesValid && p.mesh->triangles().size() >= 3) {
            // Bullet reads the vertices in place as rows of three btScalar, so a Bullet built with
            // double precision must fail to compile here.
            static_assert(sizeof(Vector3) == 3 * sizeof(btScalar));
            // Bullet's constructor takes non-const pointers. The arrays must not be reallocated
            // while the shape exists, as it keeps these addresses.
            auto& vertices = const_cast<std::vector<Vector3>&>(p.mesh->vertices());
            auto& indices = const_cast<std::vector<int>&>(p.mesh->triangles());
            p.meshData = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(vertices.size()), reinterpret_cast<btScalar*>(vertices.data()),
                static_cast<int>(sizeof(Vector3)));
            p.shape = std::make_unique<btBvhTriangleMeshShape>(p.meshData.get(), true);
            p.meshScale = Vector3::one();
          }
        }
        valid = p.shape != nullptr;
        if (valid) {
          // Changing the scaling makes Bullet rebuild the triangle tree, so it is done only for a
          // new scale.
          if (p.meshScale != absScale) {
            p.shape->setLocalScaling(ToBt(absScale));
            p.meshScale = absScale;
          }
          Bounds box(pos, Vector3::zero());
          bool first = true;
          for (const Vector3& v : p.mesh->vertices()) {
            const Vector3 w = pos + rot * Vector3::Scale(v, absScale);
            // Starting from the first vertex keeps the transform's origin out of the box when the
            // mesh lies away from it.
            if (first) box = Bounds(w, Vector3::zero());
            else box.Encapsulate(w);
            first = false;
          }
          p.bounds = box;
        }
        break;
      }
    }
    if (p.kind != EShape::Mesh) p.bounds = Bounds(p.position, extents * 2.0f);

    if (valid) {
      // A rebuilt shape has replaced the one that the object still points to, so this must happen
      // before Bullet uses the object again.
      if (p.object.getCollisionShape() != p.shape.get()) p.object.setCollisionShape(p.shape.get());
      btTransform xf;
      xf.setOrigin(ToBt(p.position));
      // Arguments go row by row, which makes the three axes the columns of the matrix, turning
      // local into world directions.
      xf.setBasis(btMatrix3x3(p.axes[0].x, p.axes[1].x, p.axes[2].x, p.axes[0].y, p.axes[1].y, p.axes[2].y,
                              p.axes[0].z, p.axes[1].z, p.axes[2].z));
      p.object.setWorldTransform(xf);
      if (!p.inBullet) {
        // Adding computes the broadphase box at once, so shape and transform have to be set by
        // now.
        m_World.addCollisionObject(&p.object);
        p.inBullet = true;
      } else {
        m_World.updateSingleAabb(&p.object);
      }
    } else if (p.inBullet) {
      m_World.removeCollisionObject(&p.object);
      p.inBullet = false;
    }
    // Recorded even without a valid shape, so an unusable mesh is not tried again until something
    // changes.
    p.stamp = stamp;
    p.shapeDirty = false;
  }

  Engine& m_Engine;
  int m_Hook = 0;
  // Declaration order matters down to m_World: it holds pointers to the members above it, so it is
  // built after them and destroyed before them.
  btDefaultCollisionConfiguration m_Config;
  btCollisionDispatcher m_Dispatcher{&m_Config};
  btNullPairCache m_PairCache;
  btDbvtBroadphase m_Broadphase{&m_PairCache};
  btCollisionWorld m_World{&m_Dispatcher, &m_Broadphase, &m_Config};
  std::vector<std::unique_ptr<ColliderProxy>> m_Proxies;
  std::uint64_t m_SyncedAt = 0;
  bool m_Dirty = true;
  btNodeStack m_Stack;
  std::vector<Pair> m_Current;
  // Id pairs of the last step, kept in the sorted order that the merge walk in StepTriggers needs.
  std::vector<std::pair<int, int>> m_Previous;
};

}  // namespace detail

using detail::PhysicsWorld;

// ---------------------------------------------------------------------------------------------
// Components

const TypeInfo& Collider::StaticType() {
  static const TypeInfo info{"Collider", &Behaviour::StaticType()};
  return info;
}

// Covers a collider destroyed while still enabled. After OnDisable the proxy is already null and
// nothing happens.
Collider::~Collider() {
  if (m_Proxy != nullptr) m_Proxy->world->Remove(*this);
}

// Without a current engine the collider gets no proxy and stays invisible to queries.
void Collider::OnEnable() {
  if (m_Proxy != nullptr) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
  // Goes through the proxy's own world, not the current engine's, which may be a different one.
  if (m_Proxy != nullptr) m_Proxy->world->Remove(*this);
}

// Only marks the proxy, so several edits in a row cost a single rebuild at the next Sync.
void Collider::ShapeChanged() {
  if (m_Proxy != nullptr) m_Proxy->world->MarkDirty(*m_Proxy);
}

// Looked up at each call and not cached, so a change of parent shows at once.
Rigidbody* Collider::attachedRigidbody() const {
  return gameObject() != nullptr ? gameObject()->GetComponentInParent<Rigidbody>(true) : nullptr;
}

Bounds Collider::bounds() const { return m_Proxy != nullptr ? m_Proxy->world->BoundsOf(*this) : Bounds(); }

Vector3 Rigidbody::position() const { return transform()->position(); }
// The transform is the body's only pose; colliders follow it at the next Sync.
void Rigidbody::SetPosition(const Vector3& p) { transform()->SetPosition(p); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(const Quaternion& q) { transform()->SetRotation(q); }

// The registered names are separate from the member names, as with m_IsKinematic and isKinematic.
// Each collider type lists the inherited m_IsTrigger itself, since Collider is not registered
// here.
void Collider::RegisterTypes() {
  ComponentTypes::Register<BoxCollider>("engine.BoxCollider")
      .Field("m_IsTrigger", &Collider::m_IsTrigger)
      .Field("m_Center", &BoxCollider::m_Center)
      .Field("m_Size", &BoxCollider::m_Size);
  ComponentTypes::Register<SphereCollider>("engine.SphereCollider")
      .Field("m_IsTrigger", &Collider::m_IsTrigger)
      .Field("m_Center", &SphereCollider::m_Center)
      .Field("m_Radius", &SphereCollider::m_Radius);
  ComponentTypes::Register<CapsuleCollider>("engine.CapsuleCollider")
      .Field("m_IsTrigger", &Collider::m_IsTrigger)
      .Field("m_Center", &CapsuleCollider::m_Center)
      .Field("m_Radius", &CapsuleCollider::m_Radius)
      .Field("m_Height", &CapsuleCollider::m_Height)
      .Field("m_Direction", &CapsuleCollider::m_Direction);
  ComponentTypes::Register<MeshCollider>("engine.MeshCollider")
      .Field("m_IsTrigger", &Collider::m_IsTrigger)
      .Field("m_Mesh", &MeshCollider::m_Mesh);
  ComponentTypes::Register<Rigidbody>("engine.Rigidbody")
      .Field("m_IsKinematic", &Rigidbody::isKinematic)
      .Field("m_UseGravity", &Rigidbody::useGravity)
      .Field("m_Constraints", &Rigidbody::constraints);
}

// ---------------------------------------------------------------------------------------------
// Queries

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask);
}

// The other Raycast overloads end here. The caller's hit is written only on success.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world == nullptr) return false;
  RaycastHit best;
  if (!world->CastNearest(ray, maxDistance, layerMask, best)) return false;
  hit = best;
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world == nullptr) return {};
  world->CastAll(ray, maxDistance, layerMask);
  // Returned as a copy, because the next query clears the shared vector.
  return world->hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
  return RaycastAll(Ray(origin, direction), maxDistance, layerMask);
}

// Returns how many hits were written, not how many exist. The list is sorted first, so five hits
// with room for three keep the nearest three.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world == nullptr) return 0;
  world->CastAll(ray, maxDistance, layerMask);
  const std::size_t n = std::min(results.size(), world->hits.size());
  std::copy_n(world->hits.begin(), n, results.begin());
  return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world == nullptr) return {};
  world->OverlapSphere(center, radius, layerMask);
  return world->found;
}

// When results is too small, the colliders created last are dropped, not the farthest ones.
int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                   int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world == nullptr) return 0;
  world->OverlapSphere(center, radius, layerMask);
  const std::size_t n = std::min(results.size(), world->found.size());
  std::copy_n(world->found.begin(), n, results.begin());
  return static_cast<int>(n);
}

// Running total over all Syncs of the current world; compare two readings to measure a stretch of
// work.
std::uint64_t Physics::syncedColliderChecks() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr ? world->checks : 0;
}

namespace detail {
void RegisterPhysics2DComponentTypes();
// Registers the colliders and Rigidbody from above, then the 2D set, so one call covers both.
void RegisterPhysicsComponentTypes() {
  Collider::RegisterTypes();
  RegisterPhysics2DComponentTypes();
}
}  // namespace detail

}  // namespace engine
