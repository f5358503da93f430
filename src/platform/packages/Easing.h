#pragma once
// Penner's easing equations in the (time, begin, change, duration) form, single precision. Time past the
// duration reads as the duration; negative time is passed through. The tweens and the scripts' TweenFuns
// share this one copy of the math.
namespace pkg {

struct Easing {
  // time, or duration when time is greater.
  static float GetTime(float t, float d) { return t > d ? d : t; }
  static float Linear(float t, float b, float c, float d);

  struct Quad {
    static float easeIn(float t, float b, float c, float d);
    static float easeOut(float t, float b, float c, float d);
    static float easeInOut(float t, float b, float c, float d);
  };
  struct Cubic {
    static float easeIn(float t, float b, float c, float d);
    static float easeOut(float t, float b, float c, float d);
    static float easeInOut(float t, float b, float c, float d);
  };
  struct Quart {
    static float easeIn(float t, float b, float c, float d);
    static float easeOut(float t, float b, float c, float d);
    static float easeInOut(float t, float b, float c, float d);
  };
  struct Quint {
    static float easeIn(float t, float b, float c, float d);
    static float easeOut(float t, float b, float c, float d);
    static float easeInOut(float t, float b, float c, float d);
  };
  struct Sine {
    static float easeIn(float t, float b, float c, float d);
    static float easeOut(float t, float b, float c, float d);
    static float easeInOut(float t, float b, float c, float d);
  };
  struct Expo {
    static float easeIn(float t, float b, float c, float d);
    static float easeOut(float t, float b, float c, float d);
    static float easeInOut(float t, float b, float c, float d);
  };
  struct Circ {
    static float easeIn(float t, float b, float c, float d);
    static float easeOut(float t, float b, float c, float d);
    static float easeInOut(float t, float b, float c, float d);
  };
  // s = 0 stands for the usual overshoot 1.70158.
  struct Back {
    static constexpr float kDefaultOvershoot = 1.70158f;
    static float easeIn(float t, float b, float c, float d, float s = 0);
    static float easeOut(float t, float b, float c, float d, float s = 0);
    static float easeInOut(float t, float b, float c, float d, float s = 0);
  };
  struct Bounce {
    static float easeIn(float t, float b, float c, float d);
    static float easeOut(float t, float b, float c, float d);
    static float easeInOut(float t, float b, float c, float d);
  };
  // a = 0 (or below |c|) means an amplitude of c; p = 0 means 0.3 d (0.45 d for in-out).
  struct Elastic {
    static float easeIn(float t, float b, float c, float d, float a = 0, float p = 0);
    static float easeOut(float t, float b, float c, float d, float a = 0, float p = 0);
    static float easeInOut(float t, float b, float c, float d, float a = 0, float p = 0);
  };
};

}  // namespace pkg
