#pragma once
// How a template value becomes a component field of a given C++ type. Later layers add their own types by
// specialising FieldCodec<T> with Read (and, when the type holds handles, kHasRefs and Remap).
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefRemap.h"
#include "platform/engine/Vector.h"

namespace engine {

class Asset;

// What a field reader may ask of the template being loaded.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // The object named by {"ref": id} or {"ref": id, "type": T}: the node's game object or transform, or its
  // first component of T; it must be a `want`. nullptr for a JSON null; nullptr and `error` when it fails.
  virtual Object* ResolveRef(const nlohmann::json& value, const TypeInfo& want, std::string& error) = 0;
  // The asset named by {"asset": path} (optionally with "type"), loaded from the template's store.
  virtual std::shared_ptr<Asset> LoadAsset(const nlohmann::json& value, const TypeInfo& want, std::string& error) = 0;
};

// Readers for plain values; each answers an error text, empty on success.
namespace fields {
std::string ReadBool(const nlohmann::json& value, bool& out);
std::string ReadInteger(const nlohmann::json& value, std::int64_t min, std::int64_t max, std::int64_t& out);
std::string ReadUnsigned(const nlohmann::json& value, std::uint64_t max, std::uint64_t& out);
std::string ReadNumber(const nlohmann::json& value, double& out);
// Refuses a number beyond the float's range, which the conversion leaves undefined.
std::string ReadFloat(const nlohmann::json& value, float& out);
std::string ReadString(const nlohmann::json& value, std::string& out);
// An array of between minCount and maxCount numbers into out[0..count).
std::string ReadFloats(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount, float* out,
                       std::size_t& count);
std::string ArraySize(const nlohmann::json& value, std::size_t& size);
const nlohmann::json& ArrayAt(const nlohmann::json& value, std::size_t index);
bool IsNull(const nlohmann::json& value);
}  // namespace fields

template <class F, class Enable = void>
struct FieldCodec;  // no primary definition: a field of an unsupported type does not compile

template <>
struct FieldCodec<bool> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, bool& out) { return fields::ReadBool(v, out); }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, I& out) {
    if constexpr (std::is_signed_v<I>) {
      std::int64_t n = 0;
      std::string error =
          fields::ReadInteger(v, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), n);
      if (error.empty()) out = static_cast<I>(n);
      return error;
    } else {
      std::uint64_t n = 0;
      std::string error = fields::ReadUnsigned(v, std::numeric_limits<I>::max(), n);
      if (error.empty()) out = static_cast<I>(n);
      return error;
    }
  }
};

// Enumerations by their number.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, E& out) {
    std::underlying_type_t<E> n{};
    std::string error = FieldCodec<std::underlying_type_t<E>>::Read(v, ctx, n);
    if (error.empty()) out = static_cast<E>(n);
    return error;
  }
};

template <class R>
struct FieldCodec<R, std::enable_if_t<std::is_floating_point_v<R>>> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, R& out) {
    if constexpr (std::is_same_v<R, float>) {
      return fields::ReadFloat(v, out);
    } else {
      double d = 0;
      std::string error = fields::ReadNumber(v, d);
      if (error.empty()) out = static_cast<R>(d);
      return error;
    }
  }
};

template <>
struct FieldCodec<std::string> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, std::string& out) {
    return fields::ReadString(v, out);
  }
};

template <>
struct FieldCodec<Vector2> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, Vector2& out) {
    float f[2];
    std::size_t n = 0;
    std::string error = fields::ReadFloats(v, 2, 2, f, n);
    if (error.empty()) out = Vector2(f[0], f[1]);
    return error;
  }
};

template <>
struct FieldCodec<Vector3> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, Vector3& out) {
    float f[3];
    std::size_t n = 0;
    std::string error = fields::ReadFloats(v, 3, 3, f, n);
    if (error.empty()) out = Vector3(f[0], f[1], f[2]);
    return error;
  }
};

template <>
struct FieldCodec<Vector4> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, Vector4& out) {
    float f[4];
    std::size_t n = 0;
    std::string error = fields::ReadFloats(v, 4, 4, f, n);
    if (error.empty()) out = Vector4(f[0], f[1], f[2], f[3]);
    return error;
  }
};

// Euler degrees [x, y, z] or a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, Quaternion& out) {
    float f[4];
    std::size_t n = 0;
    std::string error = fields::ReadFloats(v, 3, 4, f, n);
    if (!error.empty()) return error;
    out = n == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion(f[0], f[1], f[2], f[3]);
    return {};
  }
};

// [r, g, b] (opaque) or [r, g, b, a].
template <>
struct FieldCodec<Color> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, Color& out) {
    float f[4];
    std::size_t n = 0;
    std::string error = fields::ReadFloats(v, 3, 4, f, n);
    if (error.empty()) out = Color(f[0], f[1], f[2], n == 4 ? f[3] : 1.0f);
    return error;
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool kHasRefs = true;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, Ref<T>& out) {
    std::string error;
    Object* target = ctx.ResolveRef(v, T::StaticType(), error);
    if (!error.empty()) return error;
    out = Ref<T>(static_cast<T*>(target));
    return {};
  }
  static void Remap(Ref<T>& ref, const RefRemap& remap) { remap(ref); }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, std::shared_ptr<A>& out) {
    std::string error;
    std::shared_ptr<Asset> asset = ctx.LoadAsset(v, A::StaticType(), error);
    if (!error.empty()) return error;
    out = std::static_pointer_cast<A>(std::move(asset));
    return {};
  }
};

template <class F>
struct FieldCodec<std::vector<F>> {
  static constexpr bool kHasRefs = FieldCodec<F>::kHasRefs;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, std::vector<F>& out) {
    std::size_t size = 0;
    std::string error = fields::ArraySize(v, size);
    if (!error.empty()) return error;
    std::vector<F> items(size);
    for (std::size_t i = 0; i < size; ++i) {
      error = FieldCodec<F>::Read(fields::ArrayAt(v, i), ctx, items[i]);
      if (!error.empty()) return "[" + std::to_string(i) + "]: " + error;
    }
    out = std::move(items);
    return {};
  }
  static void Remap(std::vector<F>& items, const RefRemap& remap) {
    if constexpr (FieldCodec<F>::kHasRefs)
      for (F& item : items) FieldCodec<F>::Remap(item, remap);
  }
};

}  // namespace engine
