/*
 * Gives game code one set of static functions that hand their arguments, in the same order, to the
 * function of the same name in pkg::Easing and return its result. Nothing is stored, checked or
 * clamped on the way, so a call depends on its arguments alone and out-of-range times or a zero
 * duration reach the package as given. Back and Elastic take extra shape arguments; the other
 * families share one four-float signature.
 */
#pragma once
// The easing curves as the scripts and the world labels name them: TweenFuns.<Family>.easeIn/easeOut/easeInOut
// over (time, begin, change, duration). The math lives in the tween package, which cannot see this layer.
#include "platform/packages/Easing.h"

namespace HuntGame {

// The nested classes only group names; they hold no data and need no instance. A curve added to
// the package stays out of reach through this class until a matching forwarder is added here.
class TweenFuns {
 public:
  // Takes no begin or change, so it does not yield an eased value. The curves below do not call
  // it: they pass on the caller's time as it stands.
  static float GetTime(float time, float nDuration) { return pkg::Easing::GetTime(time, nDuration); }
  // The third argument is a change, not an end value: a run from 10 to 30 is given as begin 10 and
  // change 20. The same order holds for every curve below, and since all the arguments are floats,
  // a swapped pair compiles without complaint.
  static float Linear(float time, float nBegin, float nChange, float nDuration) {
    return pkg::Easing::Linear(time, nBegin, nChange, nDuration);
  }

  // The only family with the extra argument s; its three functions share the same default.
  class Back {
   public:
    // Leaving s out sends 0, so the package cannot tell an omitted s from an explicit 0. This
    // default is the one callers of this class get, whatever default the package function may
    // declare.
    static float easeIn(float time, float nBegin, float nChange, float nDuration, float s = 0) {
      return pkg::Easing::Back::easeIn(time, nBegin, nChange, nDuration, s);
    }
    static float easeOut(float time, float nBegin, float nChange, float nDuration, float s = 0) {
      return pkg::Easing::Back::easeOut(time, nBegin, nChange, nDuration, s);
    }
    static float easeInOut(float time, float nBegin, float nChange, float nDuration, float s = 0) {
      return pkg::Easing::Back::easeInOut(time, nBegin, nChange, nDuration, s);
    }
  };
  // Has the plain four-argument form, so its functions can stand in for those of any other family
  // without extra arguments, for example through a common function pointer type.
  class Bounce {
   public:
    static float easeIn(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Bounce::easeIn(time, nBegin, nChange, nDuration);
    }
    static float easeOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Bounce::easeOut(time, nBegin, nChange, nDuration);
    }
    static float easeInOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Bounce::easeInOut(time, nBegin, nChange, nDuration);
    }
  };
  class Circ {
   public:
    static float easeIn(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Circ::easeIn(time, nBegin, nChange, nDuration);
    }
    static float easeOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Circ::easeOut(time, nBegin, nChange, nDuration);
    }
    static float easeInOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Circ::easeInOut(time, nBegin, nChange, nDuration);
    }
  };
  class Cubic {
   public:
    static float easeIn(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Cubic::easeIn(time, nBegin, nChange, nDuration);
    }
    static float easeOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Cubic::easeOut(time, nBegin, nChange, nDuration);
    }
    static float easeInOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Cubic::easeInOut(time, nBegin, nChange, nDuration);
    }
  };
  // Carries two optional arguments, which gives its functions a different pointer type from the
  // plain families; default arguments do not apply through a function pointer, so such a call must
  // pass all six floats.
  class Elastic {
   public:
    // The order is a, then p. Setting p alone still means writing a, and passing 0 for it equals
    // leaving it out.
    static float easeIn(float time, float nBegin, float nChange, float nDuration, float a = 0,
                      float p = 0) {
      return pkg::Easing::Elastic::easeIn(time, nBegin, nChange, nDuration, a, p);
    }
    static float easeOut(float time, float nBegin, float nChange, float nDuration, float a = 0,
                      float p = 0) {
      return pkg::Easing::Elastic::easeOut(time, nBegin, nChange, nDuration, a, p);
    }
    static float easeInOut(float time, float nBegin, float nChange, float nDuration, float a = 0,
                      float p = 0) {
      return pkg::Easing::Elastic::easeInOut(time, nBegin, nChange, nDuration, a, p);
    }
  };
  // From here down the families are again plain forwards without shape arguments.
  class Expo {
   public:
    static float easeIn(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Expo::easeIn(time, nBegin, nChange, nDuration);
    }
    static float easeOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Expo::easeOut(time, nBegin, nChange, nDuration);
    }
    static float easeInOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Expo::easeInOut(time, nBegin, nChange, nDuration);
    }
  };
  class Quad {
   public:
    static float easeIn(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Quad::easeIn(time, nBegin, nChange, nDuration);
    }
    static float easeOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Quad::easeOut(time, nBegin, nChange, nDuration);
    }
    static float easeInOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Quad::easeInOut(time, nBegin, nChange, nDuration);
    }
  };
  class Quart {
   public:
    static float easeIn(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Quart::easeIn(time, nBegin, nChange, nDuration);
    }
    static float easeOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Quart::easeOut(time, nBegin, nChange, nDuration);
    }
    static float easeInOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Quart::easeInOut(time, nBegin, nChange, nDuration);
    }
  };
  class Quint {
   public:
    static float easeIn(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Quint::easeIn(time, nBegin, nChange, nDuration);
    }
    static float easeOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Quint::easeOut(time, nBegin, nChange, nDuration);
    }
    static float easeInOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Quint::easeInOut(time, nBegin, nChange, nDuration);
    }
  };
  class Sine {
   public:
    static float easeIn(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Sine::easeIn(time, nBegin, nChange, nDuration);
    }
    static float easeOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Sine::easeOut(time, nBegin, nChange, nDuration);
    }
    static float easeInOut(float time, float nBegin, float nChange, float nDuration) {
      return pkg::Easing::Sine::easeInOut(time, nBegin, nChange, nDuration);
    }
  };
};

}  // namespace HuntGame
