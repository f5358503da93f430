#pragma once
// Editor overlay shapes. Nothing is drawn: each call appends an entry, in the colour set at the time, so that
// tests can read what a component would have shown. DrawAll is the editor's drawing step, which no frame runs.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace engine {

// Components that draw overlay shapes implement this.
class IGizmoDrawer {
 public:
  virtual ~IGizmoDrawer() = default;
  virtual void OnDrawGizmos() = 0;
};

class Gizmos {
 public:
  enum class Shape { Line, Sphere, WireSphere };
  struct Entry {
    Shape shape;
    Color color;
    Vector3 from;  // a line's start, a sphere's centre
    Vector3 to;    // a line's end
    float radius = 0;
  };

  static inline Color color = Color::white();

  static void DrawLine(const Vector3& from, const Vector3& to);
  static void DrawSphere(const Vector3& center, float radius);
  static void DrawWireSphere(const Vector3& center, float radius);

  static const std::vector<Entry>& Entries();
  // Forgets the entries and sets the colour back to white.
  static void Clear();

  // OnDrawGizmos on the drawing components of every object active in the hierarchy of the active scene, in
  // scene order (depth first, components in order).
  static void DrawAll();
};

}  // namespace engine
