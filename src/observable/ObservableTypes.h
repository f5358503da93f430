/*
 * Generates the typed property classes from one macro, so that they differ in name, value type,
 * default value and comparer while sharing the logic of ObservableProperty. HUNT_OBSERVABLE_CLASS
 * writes the class and pastes its name onto HUNT_OBSERVABLE_COMPARER_ to pick the comparer part,
 * which is empty for plain types. The comparer macros must therefore be defined before the class
 * lines that use them, and the helpers are undefined again at the end so that they do not leak
 * into including files. A new type needs both a comparer macro and a class line.
 */
#pragma once
// The twenty-two typed properties. Each owns an event of its own type, which every observer and every
// announcement reaches, so the base's own event never fires; the composite ones share one comparer per
// class.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "observable/ObservableProperty.h"

namespace HuntGame {

// Create uses new because the constructor is protected and out of reach of make_shared. The
// shared_ptr has to exist before Init runs, since Init calls shared_from_this when global is set.
// By then the object is complete, so Init's virtual calls reach this class: the listener context
// goes to onValueChanged and not to the base's event. The alias after the class lifts the nested
// event type to namespace level, where the script bindings look for it. A type containing a comma
// outside parentheses would be split into two macro arguments.
#define HUNT_OBSERVABLE_CLASS(Name, Type, Zero)                                                              \
  class Observable##Name : public ObservableProperty<Type> {                                                 \
   public:                                                                                                   \
    class Name##ValueChangeEvent : public engine::Event<Type> {};                                            \
    static std::shared_ptr<Observable##Name> Create(const Type& value = Zero, const std::string& name = {},   \
                                                    bool global = false) {                                   \
      std::shared_ptr<Observable##Name> p(new Observable##Name());                                           \
      p->Init(value, name, global);                                                                          \
      return p;                                                                                              \
    }                                                                                                        \
                                                                                                             \
   protected:                                                                                                \
    Observable##Name() = default;                                                                            \
    engine::Event<Type>& valueChangeEvent() override { return onValueChanged; }                              \
    HUNT_OBSERVABLE_COMPARER_##Name                                                                          \
                                                                                                             \
   private:                                                                                                  \
    Name##ValueChangeEvent onValueChanged;                                                                   \
  };                                                                                                         \
  using Name##ValueChangeEvent = Observable##Name::Name##ValueChangeEvent;

// The plain types keep the base's comparer; the composite ones answer their class's one object.
#define HUNT_OBSERVABLE_COMPARER_Bool
#define HUNT_OBSERVABLE_COMPARER_Int
#define HUNT_OBSERVABLE_COMPARER_Float
#define HUNT_OBSERVABLE_COMPARER_Long
#define HUNT_OBSERVABLE_COMPARER_Double
#define HUNT_OBSERVABLE_COMPARER_String
#define HUNT_OBSERVABLE_COMPARER_DateTime
#define HUNT_OBSERVABLE_COMPARER_TimeSpan
#define HUNT_OBSERVABLE_COMPARER_Sprite

// Expands inside the protected part of the class, so it opens public first: the script bindings
// call equalityComparer on the typed class itself. The static inline member is defined here in the
// header and shared by all objects of the class, so the returned reference does not depend on any
// one property's lifetime. The empty braces initialise the const adapter explicitly. Its exact
// type matters, as the bindings cast the returned interface back to ComparerAdapter of the same
// util comparer.
#define HUNT_OBSERVABLE_COMPOSITE_COMPARER(Name, field)                                   \
 public:                                                                            \
  const IEqualityComparer<engine::Name>& equalityComparer() const override { return field; } \
                                                                                    \
 private:                                                                           \
  static inline const ComparerAdapter<Name##EqualityComparer> field{};
// The first argument serves twice, as the engine type and as the start of the util comparer's
// name: Vector2 gives engine::Vector2 and Vector2EqualityComparer. The second names the static
// member, which differs from the comparer type only in its lower-case first letter.
#define HUNT_OBSERVABLE_COMPARER_Vector2 HUNT_OBSERVABLE_COMPOSITE_COMPARER(Vector2, vector2EqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_Vector3 HUNT_OBSERVABLE_COMPOSITE_COMPARER(Vector3, vector3EqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_Vector4 HUNT_OBSERVABLE_COMPOSITE_COMPARER(Vector4, vector4EqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_Color HUNT_OBSERVABLE_COMPOSITE_COMPARER(Color, colorEqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_Rect HUNT_OBSERVABLE_COMPOSITE_COMPARER(Rect, rectEqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_Bounds HUNT_OBSERVABLE_COMPOSITE_COMPARER(Bounds, boundsEqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_Quaternion HUNT_OBSERVABLE_COMPOSITE_COMPARER(Quaternion, quaternionEqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_Color32 HUNT_OBSERVABLE_COMPOSITE_COMPARER(Color32, color32EqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_Vector2Int HUNT_OBSERVABLE_COMPOSITE_COMPARER(Vector2Int, vector2IntEqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_Vector3Int HUNT_OBSERVABLE_COMPOSITE_COMPARER(Vector3Int, vector3IntEqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_RangeInt HUNT_OBSERVABLE_COMPOSITE_COMPARER(RangeInt, rangeIntEqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_RectInt HUNT_OBSERVABLE_COMPOSITE_COMPARER(RectInt, rectIntEqualityComparer)
#define HUNT_OBSERVABLE_COMPARER_BoundsInt HUNT_OBSERVABLE_COMPOSITE_COMPARER(BoundsInt, boundsIntEqualityComparer)


// The third argument is the value Create uses when none is given. For String it is an empty text,
// while reading an unregistered name gives null, so the two defaults are not equal. As an example,
// ObservableInt::Create(5, "coins", true) stores 5 silently and registers under "coins" among the
// int32 properties; a later write of 5 does nothing and a write of 6 is stored, then announced. A
// second int property named "coins" is still created and returned, but its registration is refused
// with a warning. A Long may use the same name, because the registry is separate per value type.
HUNT_OBSERVABLE_CLASS(Bool, bool, false)
HUNT_OBSERVABLE_CLASS(Int, std::int32_t, 0)
HUNT_OBSERVABLE_CLASS(Float, float, 0)
HUNT_OBSERVABLE_CLASS(Long, std::int64_t, 0)
HUNT_OBSERVABLE_CLASS(Double, double, 0)
HUNT_OBSERVABLE_CLASS(String, std::optional<std::string>, std::string())
HUNT_OBSERVABLE_CLASS(DateTime, DateTime, DateTime())
HUNT_OBSERVABLE_CLASS(TimeSpan, TimeSpan, TimeSpan())
HUNT_OBSERVABLE_CLASS(Sprite, SpriteRef, nullptr)
HUNT_OBSERVABLE_CLASS(Vector2, engine::Vector2, engine::Vector2{})
HUNT_OBSERVABLE_CLASS(Vector3, engine::Vector3, engine::Vector3{})
HUNT_OBSERVABLE_CLASS(Vector4, engine::Vector4, engine::Vector4{})
HUNT_OBSERVABLE_CLASS(Color, engine::Color, engine::Color{})
HUNT_OBSERVABLE_CLASS(Rect, engine::Rect, engine::Rect{})
HUNT_OBSERVABLE_CLASS(Bounds, engine::Bounds, engine::Bounds{})
HUNT_OBSERVABLE_CLASS(Quaternion, engine::Quaternion, engine::Quaternion{})
HUNT_OBSERVABLE_CLASS(Color32, engine::Color32, engine::Color32{})
HUNT_OBSERVABLE_CLASS(Vector2Int, engine::Vector2Int, engine::Vector2Int{})
HUNT_OBSERVABLE_CLASS(Vector3Int, engine::Vector3Int, engine::Vector3Int{})
HUNT_OBSERVABLE_CLASS(RangeInt, engine::RangeInt, engine::RangeInt{})
HUNT_OBSERVABLE_CLASS(RectInt, engine::RectInt, engine::RectInt{})
HUNT_OBSERVABLE_CLASS(BoundsInt, engine::BoundsInt, engine::BoundsInt{})

#undef HUNT_OBSERVABLE_COMPARER_Bool
#undef HUNT_OBSERVABLE_COMPARER_Int
#undef HUNT_OBSERVABLE_COMPARER_Float
#undef HUNT_OBSERVABLE_COMPARER_Long
#undef HUNT_OBSERVABLE_COMPARER_Double
#undef HUNT_OBSERVABLE_COMPARER_String
#undef HUNT_OBSERVABLE_COMPARER_DateTime
#undef HUNT_OBSERVABLE_COMPARER_TimeSpan
#undef HUNT_OBSERVABLE_COMPARER_Sprite
#undef HUNT_OBSERVABLE_COMPARER_Vector2
#undef HUNT_OBSERVABLE_COMPARER_Vector3
#undef HUNT_OBSERVABLE_COMPARER_Vector4
#undef HUNT_OBSERVABLE_COMPARER_Color
#undef HUNT_OBSERVABLE_COMPARER_Rect
#undef HUNT_OBSERVABLE_COMPARER_Bounds
#undef HUNT_OBSERVABLE_COMPARER_Quaternion
#undef HUNT_OBSERVABLE_COMPARER_Color32
#undef HUNT_OBSERVABLE_COMPARER_Vector2Int
#undef HUNT_OBSERVABLE_COMPARER_Vector3Int
#undef HUNT_OBSERVABLE_COMPARER_RangeInt
#undef HUNT_OBSERVABLE_COMPARER_RectInt
#undef HUNT_OBSERVABLE_COMPARER_BoundsInt
#undef HUNT_OBSERVABLE_COMPOSITE_COMPARER
#undef HUNT_OBSERVABLE_CLASS

}  // namespace HuntGame
