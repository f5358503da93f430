// Integer vectors, rectangles and boxes, ranges and byte colours, by value.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Vector.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"

namespace script {

namespace {

using engine::BoundsInt;
using engine::Color32;
using engine::RangeInt;
using engine::RectInt;
using engine::Vector2Int;
using engine::Vector3Int;

// Guards the narrowing from a script's integer to a stored byte: 0 and 255 pass, while 256 or -1
// throws a TypeError whose text carries the value. The channel setters and Make both go through
// here, because a bare cast would wrap silently and turn 256 into 0.
std::uint8_t Channel(int value) {
  if (value < 0 || value > 255) throw TypeError("expected a channel of 0 to 255, got " + std::to_string(value));
  return static_cast<std::uint8_t>(value);
}

// Registers one byte of Color32 as a readable and writable property. C is deduced from the member
// pointer, and both lambdas capture that pointer by value, so they stay valid after this function
// returns.
template <class C>
void ByteChannel(Class<Color32>& c, const char* name, C Color32::*member) {
  // The setter takes int rather than the byte type so that a value such as 300 reaches Channel
  // whole. Channel runs before the assignment, so a refused value leaves the colour as it was.
  c.Property(
      name, [member](const Color32& self) { return static_cast<int>(self.*member); },
      [member](Color32& self, int v) { self.*member = Channel(v); });
}

}  // namespace

// Adds one class per statement to the table. The strings are the names script uses, so changing
// one changes the script API. A lambda whose first parameter is a non-const reference, such as
// Set, changes the receiver; a const reference only reads it. Other operands arrive by value, so
// the lambdas work on their own copies.
void BindValues(BindingTable& table) {
  Class<Vector2Int>(table, "engine.Vector2Int", ByValue)
      .Ctor<int, int>(Defaults(0, 0))
      .Field("x", &Vector2Int::x)
      .Field("y", &Vector2Int::y)
      .Property("magnitude", &Vector2Int::magnitude)
      .Property("sqrMagnitude", &Vector2Int::sqrMagnitude)
      .StaticProperty("zero", [] { return Vector2Int::zero(); })
      .StaticProperty("one", [] { return Vector2Int::one(); })
      .StaticProperty("up", [] { return Vector2Int::up(); })
      .StaticProperty("down", [] { return Vector2Int::down(); })
      .StaticProperty("left", [] { return Vector2Int::left(); })
      .StaticProperty("right", [] { return Vector2Int::right(); })
      .Method("Set", [](Vector2Int& v, int x, int y) { v.Set(x, y); })
      .Method("Equals", [](const Vector2Int& a, Vector2Int b) { return a == b; })
      .Function("Distance", [](Vector2Int a, Vector2Int b) { return Vector2Int::Distance(a, b); })
      .Function("Min", [](Vector2Int a, Vector2Int b) { return Vector2Int::Min(a, b); })
      .Function("Max", [](Vector2Int a, Vector2Int b) { return Vector2Int::Max(a, b); })
      .Method("ToString", [](const Vector2Int& v) { return v.ToString(); });

  // Offers less than Vector2Int: there is no Set, Distance, Min or Max, and no direction
  // constants.
  Class<Vector3Int>(table, "engine.Vector3Int", ByValue)
      .Ctor<int, int, int>(Defaults(0, 0, 0))
      .Field("x", &Vector3Int::x)
      .Field("y", &Vector3Int::y)
      .Field("z", &Vector3Int::z)
      .Property("magnitude", &Vector3Int::magnitude)
      .Property("sqrMagnitude", &Vector3Int::sqrMagnitude)
      .StaticProperty("zero", [] { return Vector3Int::zero(); })
      .StaticProperty("one", [] { return Vector3Int::one(); })
      .Method("Equals", [](const Vector3Int& a, Vector3Int b) { return a == b; })
      .Method("ToString", [](const Vector3Int& v) { return v.ToString(); });

  // Only x, y, width and height are bound as data members; the edges, corners, size and centre are
  // bound as properties.
  Class<RectInt>(table, "engine.RectInt", ByValue)
      .Ctor<int, int, int, int>(Defaults(0, 0, 0, 0))
      .Field("x", &RectInt::x)
      .Field("y", &RectInt::y)
      .Field("width", &RectInt::width)
      .Field("height", &RectInt::height)
      .Property("xMin", &RectInt::xMin)
      .Property("yMin", &RectInt::yMin)
      .Property("xMax", &RectInt::xMax)
      .Property("yMax", &RectInt::yMax)
      .Property("position", &RectInt::position)
      .Property("size", &RectInt::size)
      .Property("min", &RectInt::min)
      .Property("max", &RectInt::max)
      .Property("center", &RectInt::center)
      .Method("Contains", [](const RectInt& r, Vector2Int p) { return r.Contains(p); })
      .Method("Overlaps", [](const RectInt& r, RectInt o) { return r.Overlaps(o); })
      .Method("Equals", [](const RectInt& a, RectInt b) { return a == b; })
      .Method("ToString", [](const RectInt& r) { return r.ToString(); });

  // SetMinMax changes the receiver in place and takes the minimum corner first. Both constructor
  // defaults are a default-built Vector3Int.
  Class<BoundsInt>(table, "engine.BoundsInt", ByValue)
      .Ctor<Vector3Int, Vector3Int>(Defaults(Vector3Int(), Vector3Int()))
      .Field("position", &BoundsInt::position)
      .Field("size", &BoundsInt::size)
      .Property("min", &BoundsInt::min)
      .Property("max", &BoundsInt::max)
      .Property("center", &BoundsInt::center)
      .Method("SetMinMax", [](BoundsInt& b, Vector3Int min, Vector3Int max) { b.SetMinMax(min, max); })
      .Method("Contains", [](const BoundsInt& b, Vector3Int p) { return b.Contains(p); })
      .Method("Equals", [](const BoundsInt& a, BoundsInt b) { return a == b; })
      .Method("ToString", [](const BoundsInt& b) { return b.ToString(); });

  Class<RangeInt>(table, "engine.RangeInt", ByValue)
      .Ctor<int, int>(Defaults(0, 0))
      .Field("start", &RangeInt::start)
      .Field("length", &RangeInt::length)
      .Property("end", &RangeInt::end)
      .Method("Equals", [](const RangeInt& a, RangeInt b) { return a == b; });

  // Held in a named variable, unlike the classes above, because ByteChannel is a free function
  // that needs the Class by reference between the chained calls.
  Class<Color32> color(table, "engine.Color32", ByValue);
  // This constructor takes no arguments; a script that already has channel values calls Make
  // instead.
  color.Ctor<>();
  ByteChannel(color, "r", &Color32::r);
  ByteChannel(color, "g", &Color32::g);
  ByteChannel(color, "b", &Color32::b);
  ByteChannel(color, "a", &Color32::a);
  // Each channel is checked before the colour is built, so Make(10, 20, 30, 300) throws with 300
  // in the message. C++ leaves the order of the four checks open, so with two bad channels either
  // may be the one reported.
  color.Function("Make", [](int r, int g, int b, int a) { return Color32(Channel(r), Channel(g), Channel(b), Channel(a)); })
      .Function("FromColor", [](engine::Color c) { return Color32(c); })
      .Method("ToColor", [](const Color32& c) { return static_cast<engine::Color>(c); })
      .Function("Lerp", [](Color32 a, Color32 b, float t) { return Color32::Lerp(a, b, t); })
      .Method("Equals", [](const Color32& a, Color32 b) { return a == b; })
      .Method("ToString", [](const Color32& c) { return c.ToString(); });
}

}  // namespace script
