/*
 * Describes the utility classes to a script binding table, so that scripts reach them under names
 * such as "HuntGame.AssetUtility". One entry function runs a helper per area, and each helper
 * registers its classes through chained binder calls on the table it is given. Lambdas stand
 * between script and C++ where an overload must be picked, a handle turned into a pointer or a
 * result wrapped. Loaded assets travel in a small wrapper whose own marshaller picks the script
 * class at run time.
 */
#include "util/Bindings.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Asset.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/script/Binder.h"
#include "util/AnimatorExtension.h"
#include "util/AssetUtility.h"
#include "util/CameraExtension.h"
#include "util/DateTime.h"
#include "util/GameObjectUtil.h"
#include "util/PlayableDirectorUtil.h"
#include "util/RayManager.h"
#include "util/RayPriority.h"
#include "util/RectTransformExtension.h"
#include "util/TimelineExtension.h"
#include "util/TimeSpan.h"
#include "util/ResourceLoader.h"
#include "util/TweenFuns.h"
#include "util/Vector2Extension.h"
#include "util/Vector3Extension.h"

namespace HuntGame {
namespace {

// A loaded asset as the scripts get it: a shared record of its most derived bound class, so a text asset
// reads its text and any asset is accepted back where an asset is asked for.
struct ScriptAsset {
  // Shares ownership, so the asset object lives at least as long as the wrapper. It may be null:
  // the loader's result is wrapped without a test.
  std::shared_ptr<engine::Asset> asset;
};

}  // namespace
}  // namespace HuntGame

namespace script {

// A specialization has to sit in the template's own namespace and be declared before the first use
// that would instantiate it. That is why the anonymous namespace is closed above and reopened
// below, ahead of the loader bindings that take and return ScriptAsset.
template <>
struct Marshal<HuntGame::ScriptAsset> {
  // Acceptance is decided by the base pointer's marshaller and not by the wrapper. From reads
  // through the same marshaller, so the two have to stay in step: what passes here must be
  // readable there.
  static bool Is(const ValueIn& in) { return Marshal<std::shared_ptr<engine::Asset>>::Is(in); }
  static HuntGame::ScriptAsset From(const ValueIn& in) {
    return {Marshal<std::shared_ptr<engine::Asset>>::From(in)};
  }
  static void To(const ValueOut& out, const HuntGame::ScriptAsset& v) {
    // The static type is always engine::Asset, so the real class has to be found by casting.
    // Without this step a text asset would go out as a plain engine.Asset, and "text" is
    // registered on engine.TextAsset only. A null pointer fails both casts and reaches the last
    // line.
    if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(v.asset))
      return Marshal<std::shared_ptr<engine::TextAsset>>::To(out, text);
    if (auto prefab = std::dynamic_pointer_cast<engine::ObjectTemplate>(v.asset))
      return Marshal<std::shared_ptr<engine::ObjectTemplate>>::To(out, prefab);
    // The fallback for null and for asset classes without a branch above; scripts then see just
    // what engine.Asset offers. A class derived from one that has a branch would need its own test
    // placed before it.
    Marshal<std::shared_ptr<engine::Asset>>::To(out, v.asset);
  }
};

}  // namespace script

namespace HuntGame {
namespace {

using script::ByRef;
using script::Class;
using script::Defaults;
using script::Delegate;

// The base class is registered ahead of the two classes that name it. A further asset class needs
// an entry here and also a branch in the ScriptAsset marshaller, otherwise its loaded instances
// still reach the scripts as engine.Asset.
void BindAssets(script::BindingTable& table) {
  // Both properties are given a getter and no setter. The lambdas even out the difference between
  // a data member, name, and a member function, path().
  Class<engine::Asset>(table, "engine.Asset", ByRef)
      .Property("name", [](const engine::Asset& self) { return self.name; })
      .Property("path", [](const engine::Asset& self) { return self.path(); });
  // The getter builds its own std::string, so the value handed to the marshaller doesn't depend on
  // the asset's text buffer.
  Class<engine::TextAsset>(table, "engine.TextAsset", ByRef)
      .Base<engine::Asset>()
      .Property("text", [](const engine::TextAsset& self) { return std::string(self.text()); });
  // No members of its own: scripts can hold a template, read its name and path through the base,
  // and pass it back to C++.
  Class<engine::ObjectTemplate>(table, "engine.ObjectTemplate", ByRef).Base<engine::Asset>();
}

// The results are plain path strings, which scripts can hand to ResourceLoader.LoadAsset.
void BindAssetUtility(script::BindingTable& table) {
  using A = AssetUtility;
  // The lambdas take std::string and let it convert to the string_view the C++ side expects. The
  // view stays valid for the whole call, and the returned path is a string of its own. The three
  // functions with fromBytes give it no default, so a script has to state it each time.
  Class<AssetUtility>(table, "HuntGame.AssetUtility", ByRef)
      .Function("GetConfigAsset", [](const std::string& n, bool fromBytes) { return A::GetConfigAsset(n, fromBytes); })
      .Function("GetDataTableAsset",
                [](const std::string& n, bool fromBytes) { return A::GetDataTableAsset(n, fromBytes); })
      .Function("GetJsonAsset", [](const std::string& n) { return A::GetJsonAsset(n); })
      .Function("GetDictionaryAsset",
                [](const std::string& n, bool fromBytes) { return A::GetDictionaryAsset(n, fromBytes); })
      .Function("GetFontAsset", [](const std::string& n) { return A::GetFontAsset(n); })
      .Function("GetSceneAsset", [](const std::string& n) { return A::GetSceneAsset(n); })
      .Function("GetMusicAsset", [](const std::string& n) { return A::GetMusicAsset(n); })
      .Function("GetSoundAsset", [](const std::string& n) { return A::GetSoundAsset(n); })
      .Function("GetEntityAsset", [](const std::string& n) { return A::GetEntityAsset(n); })
      .Function("GetPrefabAsset", [](const std::string& n) { return A::GetPrefabAsset(n); })
      .Function("GetUIFormAsset", [](const std::string& n) { return A::GetUIFormAsset(n); })
      .Function("GetSpriteAsset", [](const std::string& n) { return A::GetSpriteAsset(n); })
      .Function("GetUISoundAsset", [](const std::string& n) { return A::GetUISoundAsset(n); })
      .Function("GetMaterialAsset", [](const std::string& n) { return A::GetMaterialAsset(n); })
      .Function("GetBehaviorTreeAsset", [](const std::string& n) { return A::GetBehaviorTreeAsset(n); })
      .Function("GetTimelineAsset", [](const std::string& n) { return A::GetTimelineAsset(n); });
}

// The asset type is named as the resource component knows it ("TextAsset", "ObjectTemplate", ...).
void BindResourceLoader(script::BindingTable& table) {
  using Success = Delegate<void(std::string, ScriptAsset)>;
  using Fail = Delegate<void(std::string, std::string)>;
  // Two overloads share the name LoadAsset. The first takes two arguments and returns the asset;
  // the second returns nothing and reports through delegates. Only fail has a default, so the
  // second form takes three or four arguments and the count tells them apart. A default for
  // success as well would make a two-argument call fit both.
  Class<ResourceLoader>(table, "HuntGame.ResourceLoader", ByRef)
      .Function("LoadAsset",
                [](const std::string& assetPath, const std::string& assetType) {
                  // Wrapped so that the ScriptAsset marshaller picks the class; a bare
                  // shared_ptr<engine::Asset> would always use the base class's marshaller.
                  return ScriptAsset{ResourceLoader::LoadAsset(assetPath, assetType)};
                })
      .Function(
          "LoadAsset",
          [](const std::string& assetPath, const std::string& assetType, Success success, Fail fail) {
            // Starts out empty and stays so when the script passes an unset delegate. The loader
            // then receives an empty std::function, which it can test, and not a callable that
            // would invoke a delegate with nothing behind it.
            ResourceLoader::SuccessCallback onSuccess;
            // The lambda captures the delegate by copy, so the callback keeps working after this
            // binding has returned and its parameters are gone.
            if (success.IsSet())
              onSuccess = [success](const std::string& name, const std::shared_ptr<engine::Asset>& asset) {
                // Wrapped for the same reason as the direct result: the script gets the derived
                // class in its callback too.
                success(name, ScriptAsset{asset});
              };
            // Stays empty when the script leaves out the fourth argument, since the default is an
            // unset Fail.
            ResourceLoader::FailCallback onFail;
            if (fail.IsSet())
              onFail = [fail](const std::string& name, const std::string& message) { fail(name, message); };
            // The locals aren't used again, so they are moved. Nothing is returned here; the
            // script sees the outcome only through the callbacks it supplied.
            ResourceLoader::LoadAsset(assetPath, assetType, std::move(onSuccess), std::move(onFail));
          },
          Defaults(Fail()))
      .Function("UnloadAsset", [](ScriptAsset asset) { ResourceLoader::UnloadAsset(asset.asset); });
}

// Each family is a class under TweenFuns, so scripts call TweenFuns.Bounce.easeOut(t, b, c, d).
template <class Family, class... D>
void BindEaseFamily(script::BindingTable& table, const char* name, script::DefaultValues<D...> defaults) {
  // One set of defaults serves all three functions, so a family's easeIn, easeOut and easeInOut
  // must end in the same optional parameters. The name becomes, for example,
  // "HuntGame.TweenFuns.Bounce"; the explicit std::string is needed because two character pointers
  // can't be added.
  script::Class<Family>(table, std::string("HuntGame.TweenFuns.") + name, script::ByRef)
      .Function("easeIn", &Family::easeIn, defaults)
      .Function("easeOut", &Family::easeOut, defaults)
      .Function("easeInOut", &Family::easeInOut, defaults);
}

void BindTweenFuns(script::BindingTable& table) {
  // The parent first: the families are defined on its constructor.
  script::Class<TweenFuns>(table, "HuntGame.TweenFuns", script::ByRef)
      .Function("GetTime", &TweenFuns::GetTime)
      .Function("Linear", &TweenFuns::Linear);
  // One optional trailing parameter: a script that passes only t, b, c and d supplies 0 for it.
  BindEaseFamily<TweenFuns::Back>(table, "Back", script::Defaults(0.0f));
  // Two optional trailing parameters. Defaults fill from the right, so a script may give the first
  // and leave out the second, but not the other way round.
  BindEaseFamily<TweenFuns::Elastic>(table, "Elastic", script::Defaults(0.0f, 0.0f));
  // The eight families from here on have no optional parameters. The empty list is still passed,
  // because the template deduces its default types from that argument.
  BindEaseFamily<TweenFuns::Bounce>(table, "Bounce", script::DefaultValues<>{});
  BindEaseFamily<TweenFuns::Circ>(table, "Circ", script::DefaultValues<>{});
  BindEaseFamily<TweenFuns::Cubic>(table, "Cubic", script::DefaultValues<>{});
  BindEaseFamily<TweenFuns::Expo>(table, "Expo", script::DefaultValues<>{});
  BindEaseFamily<TweenFuns::Quad>(table, "Quad", script::DefaultValues<>{});
  BindEaseFamily<TweenFuns::Quart>(table, "Quart", script::DefaultValues<>{});
  BindEaseFamily<TweenFuns::Quint>(table, "Quint", script::DefaultValues<>{});
  BindEaseFamily<TweenFuns::Sine>(table, "Sine", script::DefaultValues<>{});
}

// Every member, as the scripts call them all. Colliders come in the caller's array (its length caps the
// candidates) and the nearest transform goes back as a handle.
void BindVectorExtensions(script::BindingTable& table) {
  using engine::Ref;
  using engine::Transform;
  using engine::Vector2;
  using engine::Vector3;
  using V3 = Vector3Extension;
  using V2 = Vector2Extension;
  // Functions without overloads are bound by address. Clamp has two forms, so its bare address
  // would be ambiguous and a lambda names each one. These are functions on the class and not
  // methods of the vector: Clamp, for one, takes the vector as its first argument. Defaults fill
  // the trailing parameters, so RandomPositionInSectorXZ called without its last three gets 0, 0
  // and 360.
  Class<Vector3Extension>(table, "HuntGame.Vector3Extension", ByRef)
      .Function("ToV2", &V3::ToV2)
      .Function("XZV2", &V3::XZV2)
      .Function("NewX", &V3::NewX)
      .Function("NewY", &V3::NewY)
      .Function("NewZ", &V3::NewZ)
      .Function("NewXY", &V3::NewXY)
      .Function("NewXZ", &V3::NewXZ)
      .Function("NewYZ", &V3::NewYZ)
      .Function("OffsetX", &V3::OffsetX)
      .Function("OffsetY", &V3::OffsetY)
      .Function("OffsetZ", &V3::OffsetZ)
      .Function("OffsetXY", &V3::OffsetXY)
      .Function("OffsetXZ", &V3::OffsetXZ)
      .Function("OffsetYZ", &V3::OffsetYZ)
      .Function("ScaleX", &V3::ScaleX)
      .Function("ScaleY", &V3::ScaleY)
      .Function("ScaleZ", &V3::ScaleZ)
      .Function("ScaleXY", &V3::ScaleXY)
      .Function("ScaleXZ", &V3::ScaleXZ)
      .Function("ScaleYZ", &V3::ScaleYZ)
      .Function("GetScaled", &V3::GetScaled)
      .Function("Multiple", &V3::Multiple)
      .Function("Divide", &V3::Divide)
      .Function("IsUniformScale", &V3::IsUniformScale)
      .Function("Lerp", &V3::Lerp)
      .Function("SnapBy", &V3::SnapBy)
      .Function("AngleOnXZ", &V3::AngleOnXZ)
      .Function("AngleTo", &V3::AngleTo)
      .Function("RotateBy", &V3::RotateBy)
      .Function("Clamp", [](const Vector3& v, const engine::Bounds& b) { return V3::Clamp(v, b); })
      .Function("Clamp",
                [](const Vector3& v, const Vector3& min, const Vector3& max) { return V3::Clamp(v, min, max); })
      .Function("RandomPositionOnSphere", &V3::RandomPositionOnSphere)
      .Function("RandomPositionInSphere", &V3::RandomPositionInSphere, Defaults(0.0f))
      .Function("PositionOnArcXZ", &V3::PositionOnArcXZ)
      .Function("RandomPositionOnArcXZ", &V3::RandomPositionOnArcXZ, Defaults(0.0f, 360.0f))
      .Function("RandomPositionInSectorXZ", &V3::RandomPositionInSectorXZ, Defaults(0.0f, 0.0f, 360.0f))
      .Function("GetNearest",
                [](const Vector3& center, float radius, int layerMask) {
                  // The raw pointer is wrapped at once, so the script keeps a weak handle and not
                  // an address that could outlive the transform.
                  return Ref<Transform>(V3::GetNearest(center, radius, layerMask));
                })
      .Function("GetNearestNonAlloc",
                [](const Vector3& center, float radius, script::Buffer<engine::Collider*> colliders, int layerMask) {
                  // The span passes on both the storage and its length, so there is no separate
                  // count argument that could disagree with the array.
                  return Ref<Transform>(V3::GetNearestNonAlloc(center, radius, colliders.span(), layerMask));
                });

  // The flat counterpart of the class above, with the same binding pattern. The differences to
  // keep in mind are in the types: Clamp takes a Rect in place of Bounds, and the nearest searches
  // work with 2D colliders.
  Class<Vector2Extension>(table, "HuntGame.Vector2Extension", ByRef)
      .Function("ToV3", &V2::ToV3)
      .Function("XZV3", &V2::XZV3)
      .Function("NewX", &V2::NewX)
      .Function("NewY", &V2::NewY)
      .Function("OffsetX", &V2::OffsetX)
      .Function("OffsetY", &V2::OffsetY)
      .Function("ScaleX", &V2::ScaleX)
      .Function("ScaleY", &V2::ScaleY)
      .Function("GetScaled", &V2::GetScaled)
      .Function("Multiple", &V2::Multiple)
      .Function("Divide", &V2::Divide)
      .Function("IsUniformScale", &V2::IsUniformScale)
      .Function("Lerp", &V2::Lerp)
      .Function("SnapBy", &V2::SnapBy)
      .Function("Angle", &V2::Angle)
      .Function("AngleTo", &V2::AngleTo)
      .Function("RotateBy", &V2::RotateBy)
      .Function("Clamp", [](const Vector2& v, const engine::Rect& r) { return V2::Clamp(v, r); })
      .Function("Clamp",
                [](const Vector2& v, const Vector2& min, const Vector2& max) { return V2::Clamp(v, min, max); })
      .Function("PositionOnArc", &V2::PositionOnArc)
      .Function("RandomPositionOnArc", &V2::RandomPositionOnArc, Defaults(0.0f, 360.0f))
      .Function("RandomPositionInSector", &V2::RandomPositionInSector, Defaults(0.0f, 0.0f, 360.0f))
      .Function("GetNearest",
                [](const Vector2& center, float radius, int layerMask) {
                  return Ref<Transform>(V2::GetNearest(center, radius, layerMask));
                })
      .Function("GetNearestNonAlloc",
                [](const Vector2& center, float radius, script::Buffer<engine::Collider2D*> colliders, int layerMask) {
                  // The element type is Collider2D*, so the array a script keeps for the 3D search
                  // has the wrong type here.
                  return Ref<Transform>(V2::GetNearestNonAlloc(center, radius, colliders.span(), layerMask));
                })
      .Function("GetTopMostHitSprite", [](const Vector2& position, int layerMask) {
        // A handle as well, though a sprite is what was hit: the result is the Transform.
        return Ref<Transform>(V2::GetTopMostHitSprite(position, layerMask));
      });
}

// Animation, timeline and scene helpers. Handles arrive as weak references; a dead one reads as none.
void BindAnimationUtilities(script::BindingTable& table) {
  using engine::Ref;
  // Each handle is resolved inside the call and the pointer is not kept. An object destroyed
  // between two script calls is therefore noticed on the next one, where a stored pointer would
  // dangle.
  Class<AnimatorExtension>(table, "HuntGame.AnimatorExtension", ByRef)
      .Function("AnimationTime", [](Ref<engine::Animator> animator, const std::string& name) {
        return AnimatorExtension::AnimationTime(animator.Get(), name);
      });
  Class<TimelineExtension>(table, "HuntGame.TimelineExtension", ByRef)
      .Function("SetSpeed", [](Ref<engine::PlayableDirector> self, double speed) {
        // The director is an ordinary first argument here, as SetSpeed is registered as a function
        // and not as a method of PlayableDirector.
        TimelineExtension::SetSpeed(self.Get(), speed);
      });
  // The two functions differ in the type of the object to bind: a GameObject or an Animator. Both
  // handles are resolved in the same call, and neither is tested here, so the utility receives
  // whatever Get() yields for a dead one.
  Class<PlayableDirectorUtil>(table, "HuntGame.PlayableDirectorUtil", ByRef)
      .Function("SetBindGameObject",
                [](Ref<engine::PlayableDirector> pd, const std::string& track, Ref<engine::GameObject> bind) {
                  PlayableDirectorUtil::SetBindGameObject(pd.Get(), track, bind.Get());
                })
      .Function("SetBindAnimator",
                [](Ref<engine::PlayableDirector> pd, const std::string& track, Ref<engine::Animator> bind) {
                  PlayableDirectorUtil::SetBindAnimator(pd.Get(), track, bind.Get());
                });
  // A found object goes back as a weak handle, so holding the result in a script doesn't keep the
  // object alive. DestroyAllGameObject takes no argument that could limit it.
  Class<GameObjectUtil>(table, "HuntGame.GameObjectUtil", ByRef)
      .Function("FindGameObject",
                [](const std::string& path) { return Ref<engine::GameObject>(GameObjectUtil::FindGameObject(path)); })
      .Function("DestroyAllGameObject", [] { GameObjectUtil::DestroyAllGameObject(); });
}

// Elements, canvases and cameras arrive as handles; a dead or missing one reads as none.
void BindRectAndCameraExtensions(script::BindingTable& table) {
  using engine::Camera;
  using engine::Canvas;
  using engine::RectTransform;
  using engine::Rect;
  using engine::Vector2;
  using engine::Vector3;
  using RTE = RectTransformExtension;
  using CE = CameraExtension;
  // The cast gives the default the parameter's type; a bare nullptr would be deduced as
  // std::nullptr_t. Shared by the functions that end in a single canvas.
  const auto noCanvas = Defaults(static_cast<Canvas*>(nullptr));
  // For the functions that end in fromCanvas and toCanvas. With three arguments the third is
  // fromCanvas and toCanvas stays null; to give toCanvas alone, a script has to pass none for
  // fromCanvas.
  const auto noCanvases = Defaults(static_cast<Canvas*>(nullptr), static_cast<Canvas*>(nullptr));

  // Parameters are raw pointers here, where the animation helpers take Ref, so the binder turns
  // handles into pointers before the lambda runs. The Convert functions return a value and leave
  // applying it to the script, whereas the MakeSame and Set functions return nothing.
  Class<RectTransformExtension>(table, "HuntGame.RectTransformExtension", ByRef)
      .Function("GetWorldSize", [](RectTransform* self) { return RTE::GetWorldSize(self); })
      .Function("GetWorldRect", [](RectTransform* self) { return RTE::GetWorldRect(self); })
      .Function(
          "GetScreenRect", [](RectTransform* self, Canvas* canvas) { return RTE::GetScreenRect(self, canvas); },
          noCanvas)
      .Function("HitTest", [](RectTransform* self, const Vector2& p) { return RTE::HitTest(self, p); })
      .Function(
          "ConvertCenterTo",
          [](RectTransform* from, RectTransform* to, Canvas* fromCanvas, Canvas* toCanvas) {
            return RTE::ConvertCenterTo(from, to, fromCanvas, toCanvas);
          },
          noCanvases)
      .Function(
          "MakeSameCenterAs",
          [](RectTransform* self, RectTransform* source, Canvas* fromCanvas, Canvas* toCanvas) {
            RTE::MakeSameCenterAs(self, source, fromCanvas, toCanvas);
          },
          noCanvases)
      .Function(
          "ConvertAnchorTo",
          [](RectTransform* from, RectTransform* to, Canvas* fromCanvas, Canvas* toCanvas) {
            return RTE::ConvertAnchorTo(from, to, fromCanvas, toCanvas);
          },
          noCanvases)
      .Function(
          "MakeSameAnchorAs",
          [](RectTransform* self, RectTransform* to, Canvas* fromCanvas, Canvas* toCanvas) {
            RTE::MakeSameAnchorAs(self, to, fromCanvas, toCanvas);
          },
          noCanvases)
      .Function("ConvertSizeTo", [](RectTransform* from, RectTransform* to) { return RTE::ConvertSizeTo(from, to); })
      .Function("MakeSameSizeAs", [](RectTransform* self, RectTransform* source) { RTE::MakeSameSizeAs(self, source); })
      .Function(
          "ScreenRectToLocalRectInRectangle",
          [](RectTransform* self, const Rect& rect, Canvas* toCanvas) {
            return RTE::ScreenRectToLocalRectInRectangle(self, rect, toCanvas);
          },
          noCanvas)
      .Function(
          "WorldBoundsToLocalRectInRectangle",
          [](RectTransform* self, const engine::Bounds& bounds, Camera* fromCamera, Canvas* toCanvas) {
            // Camera comes before Canvas, and the two defaults have different types, so neither of
            // the shared default sets above fits.
            return RTE::WorldBoundsToLocalRectInRectangle(self, bounds, fromCamera, toCanvas);
          },
          Defaults(static_cast<Camera*>(nullptr), static_cast<Canvas*>(nullptr)))
      .Function("SetSize", [](RectTransform* self, const Vector2& size) { RTE::SetSize(self, size); })
      .Function("GetWorldAnchors", [](RectTransform* rt) { return RTE::GetWorldAnchors(rt); })
      .Function("SetAnchors", [](RectTransform* rt, float minX, float minY, float maxX, float maxY) {
        // The order is both minimum values and then both maximum values, not the two x values and
        // then the two y values.
        RTE::SetAnchors(rt, minX, minY, maxX, maxY);
      });

  // No defaults in this class: each argument has to be passed.
  Class<CameraExtension>(table, "HuntGame.CameraExtension", ByRef)
      .Function("GetWorldRect", [](Camera* camera) { return CE::GetWorldRect(camera); })
      .Function("GetScreenWorldRect", [](Camera* camera) { return CE::GetScreenWorldRect(camera); })
      .Function("WorldToScreenRect",
                [](Camera* camera, const engine::Bounds& bounds) { return CE::WorldToScreenRect(camera, bounds); })
      .Function("WorldToCanvasPoint",
                [](Camera* camera, RectTransform* canvas, const Vector3& position) {
                  // The canvas is its RectTransform in this function and the next, while the
                  // RectTransformExtension functions take the Canvas itself. A script has to pass
                  // the matching one.
                  return CE::WorldToCanvasPoint(camera, canvas, position);
                })
      .Function("CanvasToWorldPoint", [](Camera* camera, RectTransform* canvas, const Vector3& position) {
        return CE::CanvasToWorldPoint(camera, canvas, position);
      });
}

}  // namespace

namespace {

// Dates and spans by value; a date out of range is the binder's error.
void BindDateTime(script::BindingTable& table) {
  using script::ByValue;
  using script::Class;
  using script::Defaults;
  // All five constructor parts default to 0, so a call without arguments gives an all-zero span.
  // Add and Subtract take their operands as const or by copy and return a new span; a script that
  // drops the result has changed nothing. Equals exposes the C++ == under a name scripts can call.
  Class<TimeSpan>(table, "HuntGame.TimeSpan", ByValue)
      .Ctor<int, int, int, int, int>(Defaults(0, 0, 0, 0, 0))
      .Function("FromTicks", [](std::int64_t ticks) { return TimeSpan::FromTicks(ticks); })
      .Function("FromSeconds", [](double s) { return TimeSpan::FromSeconds(s); })
      .Function("FromMilliseconds", [](double ms) { return TimeSpan::FromMilliseconds(ms); })
      .StaticProperty("Zero", [] { return TimeSpan::Zero(); })
      .Property("Ticks", &TimeSpan::Ticks)
      .Property("Days", &TimeSpan::Days)
      .Property("Hours", &TimeSpan::Hours)
      .Property("Minutes", &TimeSpan::Minutes)
      .Property("Seconds", &TimeSpan::Seconds)
      .Property("Milliseconds", &TimeSpan::Milliseconds)
      .Property("TotalSeconds", &TimeSpan::TotalSeconds)
      .Property("TotalMilliseconds", &TimeSpan::TotalMilliseconds)
      .Method("Add", [](const TimeSpan& a, TimeSpan b) { return a + b; })
      .Method("Subtract", [](const TimeSpan& a, TimeSpan b) { return a - b; })
      .Method("Equals", [](const TimeSpan& a, TimeSpan b) { return a == b; })
      .Function("Parse", [](const std::string& text) { return TimeSpan::Parse(text); })
      .Method("ToString", [](const TimeSpan& t) { return t.ToString(); });

  // Eight constructor parameters with five defaults leave the first three required. DateTime(2024,
  // 2, 29) becomes 2024, 2, 29, 0, 0, 0, 0, Unspecified, and a script that wants to set the kind
  // has to write out the four zeros before it. Now and UtcNow are registered as getters, so
  // registration doesn't freeze the clock. Add takes a TimeSpan, but Subtract takes another
  // DateTime.
  Class<DateTime>(table, "HuntGame.DateTime", ByValue)
      .Ctor<int, int, int, int, int, int, int, EDateTimeKind>(Defaults(0, 0, 0, 0, EDateTimeKind::Unspecified))
      .Function("FromTicks", [](std::int64_t ticks, EDateTimeKind kind) { return DateTime(ticks, kind); },
                Defaults(EDateTimeKind::Unspecified))
      .StaticProperty("MinValue", [] { return DateTime::MinValue(); })
      .StaticProperty("MaxValue", [] { return DateTime::MaxValue(); })
      .StaticProperty("UtcNow", [] { return DateTime::UtcNow(); })
      .StaticProperty("Now", [] { return DateTime::Now(); })
      .Function("SpecifyKind", [](DateTime d, EDateTimeKind kind) { return DateTime::SpecifyKind(d, kind); })
      .Function("IsLeapYear", [](int year) { return DateTime::IsLeapYear(year); })
      .Function("DaysInMonth", [](int year, int month) { return DateTime::DaysInMonth(year, month); })
      .Property("Ticks", &DateTime::Ticks)
      .Property("Kind", &DateTime::Kind)
      .Property("Year", &DateTime::Year)
      .Property("Month", &DateTime::Month)
      .Property("Day", &DateTime::Day)
      .Property("Hour", &DateTime::Hour)
      .Property("Minute", &DateTime::Minute)
      .Property("Second", &DateTime::Second)
      .Property("Millisecond", &DateTime::Millisecond)
      .Property("Date", &DateTime::Date)
      .Property("TimeOfDay", &DateTime::TimeOfDay)
      .Method("ToUniversalTime", &DateTime::ToUniversalTime)
      .Method("ToLocalTime", &DateTime::ToLocalTime)
      .Method("Add", [](const DateTime& d, TimeSpan s) { return d.Add(s); })
      .Method("Subtract", [](const DateTime& a, DateTime b) { return a - b; })
      .Method("Equals", [](const DateTime& a, DateTime b) { return a == b; })
      .Function("Parse", [](const std::string& text) { return DateTime::Parse(text); })
      .Method("ToString", [](const DateTime& d) { return d.ToString(); })
      .Method("ToIsoString", [](const DateTime& d) { return d.ToIsoString(); });
}

// The tap dispatcher: scripts make one current (Awake), register handlers by object name and purpose, and tune
// the tap limits; RayPriority is added with GameObject.AddComponent.
void BindRayManager(script::BindingTable& table) {
  using engine::Ref;
  // Bound as a handle, so method calls and field writes act on the live component and not on a
  // copy. Instance is read when the getter runs, which means that a manager made current after
  // registration is still found. Register and Unregister take the object name and the purpose
  // separately, while Has takes one key string. The four fields are bound as member pointers, so
  // scripts can both read and set them.
  Class<RayManager>(table, "HuntGame.RayManager", script::Handle)
      .Base<engine::Component>()
      .StaticProperty("Instance", [] { return RayManager::Instance; })
      .Method("Awake", [](RayManager& self) { self.Awake(); })
      .Method("Register", [](RayManager& self, const std::string& colliderName, const std::string& usedFor,
                             RayManager::Handler handler) { self.Register(colliderName, usedFor, std::move(handler)); })
      .Method("Unregister", [](RayManager& self, const std::string& colliderName, const std::string& usedFor) {
        self.Unregister(colliderName, usedFor);
      })
      .Method("Has", [](const RayManager& self, const std::string& key) { return self.Has(key); })
      .Field("threshold", &RayManager::threshold)
      .Field("maxAnswerClickTime", &RayManager::maxAnswerClickTime)
      .Field("maxAnswerDistance", &RayManager::maxAnswerDistance)
      .Field("enable", &RayManager::enable);
  // Just the one field; a script writes it on the component that AddComponent gave it.
  Class<RayPriority>(table, "HuntGame.RayPriority", script::Handle)
      .Base<engine::Component>()
      .Field("Priority", &RayPriority::Priority);
}

}  // namespace

// The only entry point; the helpers are local to this translation unit, so a new one has no effect
// until it is called from here.
void RegisterUtilBindings(script::BindingTable& table) {
  BindRayManager(table);
  BindDateTime(table);
  // Ahead of the resource loader, whose functions hand out these classes.
  BindAssets(table);
  BindAssetUtility(table);
  BindResourceLoader(table);
  BindAnimationUtilities(table);
  BindVectorExtensions(table);
  // Registers the parent and its families in one step, which keeps their order inside the helper.
  BindTweenFuns(table);
  BindRectAndCameraExtensions(table);
}

}  // namespace HuntGame
