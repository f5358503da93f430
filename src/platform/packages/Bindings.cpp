/*
 * Fills a binding table so that scripts can use tweens, waypoint paths and spline movers.
 * RegisterPackageBindings is the way in: it registers the event class and the tweens, then the
 * paths and the mover, with the base path ahead of the class derived from it. Small lambdas adapt
 * the C++ signatures. Object arguments arrive as Ref and are unwrapped at the moment of the call,
 * so the C++ side can receive null and has to cope with it.
 */
#include "platform/packages/Bindings.h"

#include <vector>

#include "platform/engine/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/packages/BezierWaypointPath.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/Tween.h"
#include "platform/packages/WaypointPath.h"
#include "platform/script/Binder.h"
#include "platform/script/EventBinding.h"

namespace pkg {

using engine::Ref;
using script::ByValue;
using script::Class;
using script::Defaults;
using script::Delegate;
using script::Handle;

namespace {

// Tweens cross as weak handles by value; each setter answers the handle again, so calls chain.
void BindTweens(script::BindingTable& table) {
  // The names come from kEaseNames, so an ease added to that table reaches scripts without a
  // change here.
  auto ease = script::Enum<Ease>(table, "pkg.Ease");
  for (const auto& [name, value] : kEaseNames) ease.Value(std::string(name), value);

  // The lambdas take the handle by copy, so a setter's effect has to reach the tween behind the
  // handle, not the handle itself. Kill, Complete, Restart, Pause and Play return nothing and so
  // end a chain. With the argument left out, SetSpeedBased turns the mode on, Kill does not
  // complete the tween, and Restart includes the delay.
  Class<Tween>(table, "pkg.Tween", ByValue)
      .Ctor<>()
      .Method("SetEase", [](Tween t, Ease e) { return t.SetEase(e); })
      .Method("SetDelay", [](Tween t, float seconds) { return t.SetDelay(seconds); })
      .Method("SetUpdate", [](Tween t, bool unscaled) { return t.SetUpdate(unscaled); })
      .Method("SetSpeedBased", [](Tween t, bool speedBased) { return t.SetSpeedBased(speedBased); }, Defaults(true))
      .Method("SetTarget", [](Tween t, Ref<engine::Object> target) { return t.SetTarget(target.Get()); })
      .Method("OnComplete",
              [](Tween t, Delegate<void()> fn) {
                // The delegate is captured by value, so it stays available after this call
                // returns. Whether it is set is tested when the tween completes, and an unset one
                // makes the callback do nothing.
                return t.OnComplete([fn] {
                  if (fn.IsSet()) fn();
                });
              })
      .Method("SetAutoKill", [](Tween t, bool autoKill) { return t.SetAutoKill(autoKill); })
      .Method("Kill", [](Tween t, bool complete) { t.Kill(complete); }, Defaults(false))
      .Method("Complete", [](Tween t) { t.Complete(); })
      .Method("Restart", [](Tween t, bool includeDelay) { t.Restart(includeDelay); }, Defaults(true))
      .Method("Pause", [](Tween t) { t.Pause(); })
      .Method("Play", [](Tween t) { t.Play(); })
      .Method("IsActive", [](const Tween& t) { return t.IsActive(); })
      .Method("IsPlaying", [](const Tween& t) { return t.IsPlaying(); })
      .Method("IsComplete", [](const Tween& t) { return t.IsComplete(); });

  using engine::RectTransform;
  using engine::Vector2;
  // Fade is registered twice under one name, and the two are told apart by their first parameter,
  // a Graphic or a CanvasGroup. Kill and Complete here take the target object and may concern
  // tweens the script holds no handle to, unlike the methods of the same names on a single tween.
  Class<Tweens>(table, "pkg.Tweens", script::ByRef)
      .Function("AnchorPos",
                [](Ref<RectTransform> r, const Vector2& end, float d) { return Tweens::AnchorPos(r.Get(), end, d); })
      .Function("AnchorPosX",
                [](Ref<RectTransform> r, float end, float d) { return Tweens::AnchorPosX(r.Get(), end, d); })
      .Function("AnchorPosY",
                [](Ref<RectTransform> r, float end, float d) { return Tweens::AnchorPosY(r.Get(), end, d); })
      .Function("SizeDelta",
                [](Ref<RectTransform> r, const Vector2& end, float d) { return Tweens::SizeDelta(r.Get(), end, d); })
      .Function("Color",
                [](Ref<engine::Graphic> g, const engine::Color& c, float d) { return Tweens::Color(g.Get(), c, d); })
      .Function("Fade", [](Ref<engine::Graphic> g, float end, float d) { return Tweens::Fade(g.Get(), end, d); })
      .Function("Fade", [](Ref<engine::CanvasGroup> g, float end, float d) { return Tweens::Fade(g.Get(), end, d); })
      .Function("Text",
                [](Ref<engine::Text> t, std::string end, float d) { return Tweens::Text(t.Get(), std::move(end), d); })
      .Function(
          "Kill", [](Ref<engine::Object> target, bool complete) { return Tweens::Kill(target.Get(), complete); },
          Defaults(false))
      .Function("Complete", [](Ref<engine::Object> target) { return Tweens::Complete(target.Get()); });
}

}  // namespace

void RegisterPackageBindings(script::BindingTable& table) {
  script::RegisterEventClass(table);
  BindTweens(table);

  // These names are written out by hand, unlike those of Ease, so a new path mode needs its own
  // Value entry before scripts can name it.
  script::Enum<EPathMode>(table, "pkg.EPathMode").Value("None", EPathMode::None).Value("ToPath", EPathMode::ToPath);

  // Rebuild is virtual, so calling it through this binding on a curved path runs the curved
  // version and resamples its points.
  Class<WaypointPath>(table, "pkg.WaypointPath", Handle)
      .Base<engine::Component>()
      .Property("waypoints",
                [](const WaypointPath& p) {
                  // Builds a new list on each read. A script that adds to or removes from it
                  // changes its own copy and leaves the path as it was.
                  std::vector<Ref<engine::Transform>> out(p.waypoints().begin(), p.waypoints().end());
                  return out;
                })
      .Method("Rebuild", &WaypointPath::Rebuild)
      .Function("Get", [](std::string name) { return Ref<WaypointPath>(WaypointPaths::Get(name)); });

  // The fields are bound directly, so writing them stores the value and does not resample. A
  // script that sets detail to 10 sees the finer curve after calling CalculatePath or Rebuild.
  Class<BezierWaypointPath>(table, "pkg.BezierWaypointPath", Handle)
      .Base<WaypointPath>()
      .Field("segmentDetail", &BezierWaypointPath::segmentDetail)
      .Field("detail", &BezierWaypointPath::detail)
      .Field("customDetail", &BezierWaypointPath::customDetail)
      .Method("CalculatePath", &BezierWaypointPath::CalculatePath);

  // The members bound with Field are written directly, with no code run on the change, while
  // currentPoint is given a getter alone. Pause without an argument passes 0.
  Class<SplineMove>(table, "pkg.SplineMove", Handle)
      .Base<engine::Component>()
      .Field("speed", &SplineMove::speed)
      .Field("startPoint", &SplineMove::startPoint)
      .Field("moveToPath", &SplineMove::moveToPath)
      .Field("pathMode", &SplineMove::pathMode)
      .Field("pathContainer", &SplineMove::pathContainer)
      .Property("currentPoint", [](const SplineMove& m) { return m.currentPoint; })
      // One event object per waypoint, each finding its event again by index.
      .Property("events",
                [](SplineMove& m) {
                  std::vector<script::EventRef> out;
                  out.reserve(m.events.size());
                  // The lambda keeps a Ref and an index instead of an event's address, because the
                  // events vector may be resized and the mover destroyed while a script still
                  // holds the object.
                  for (std::size_t i = 0; i < m.events.size(); ++i)
                    out.push_back(script::EventRef::Of<>([ref = Ref<SplineMove>(&m), i]() -> engine::Event<>* {
                      SplineMove* s = ref.Get();
                      // Checked again on each lookup: with 3 events, the object for index 2 yields
                      // null once the list has shrunk to 2, and an event again if it grows back.
                      return s != nullptr && i < s->events.size() ? &s->events[i] : nullptr;
                    }));
                  return out;
                })
      .Method("SetPath", [](SplineMove& m, Ref<WaypointPath> path) { m.SetPath(path.Get()); })
      .Method("StartMove", &SplineMove::StartMove)
      .Method("Stop", &SplineMove::Stop)
      .Method("Pause", &SplineMove::Pause, Defaults(0.0f))
      .Method("Resume", &SplineMove::Resume)
      .Method("ChangeSpeed", &SplineMove::ChangeSpeed)
      .Method("IsMoving", &SplineMove::IsMoving)
      .Method("IsPaused", &SplineMove::IsPaused);
}

}  // namespace pkg
