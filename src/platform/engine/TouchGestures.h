#pragma once
// Scripted fingers: a queue of gesture steps turned into one frame of touches at a time. Each Apply sets the
// next frame's touches through Input::SetTouches; fingers that are down and not named by a step rest
// (Stationary). Positions are screen pixels.
#include <cstddef>
#include <deque>
#include <vector>

#include "platform/engine/Input.h"

namespace engine {

class Engine;

class TouchGestures {
 public:
  // One frame: the finger goes down (Began).
  TouchGestures& Press(const Vector2& position, int fingerId = 0);
  // `frames` frames (at least 1) of Moved touches, evenly spaced from where the finger is to `to`.
  TouchGestures& Move(const Vector2& to, int frames, int fingerId = 0);
  // One frame: Ended (Release) or Canceled (Cancel); the finger is gone the frame after.
  TouchGestures& Release(int fingerId = 0);
  TouchGestures& Cancel(int fingerId = 0);
  // `frames` frames in which every finger that is down rests; with none down, frames without touches.
  TouchGestures& Hold(int frames);

  TouchGestures& Tap(const Vector2& position, int fingerId = 0) { return Press(position, fingerId).Release(fingerId); }
  TouchGestures& Drag(const Vector2& from, const Vector2& to, int frames, int fingerId = 0) {
    return Press(from, fingerId).Move(to, frames, fingerId).Release(fingerId);
  }
  // Two fingers pressed in one frame, side by side about `centre` at `fromSpread` pixels apart, moved together
  // over `frames` frames to `toSpread` apart, and released in one frame.
  TouchGestures& Pinch(const Vector2& centre, float fromSpread, float toSpread, int frames, int firstFinger = 0);

  // Sets the next frame's touches; false (and no touches) once every step is played.
  bool Apply();
  // Applies and steps the engine frame by frame until every step is played, then one frame without touches.
  // Answers the number of frames stepped.
  int Play(Engine& engine, double dt);

  std::size_t pendingFrames() const { return m_Frames.size(); }

 private:
  struct FingerOp {
    enum class Kind { Press, Move, Release, Cancel } kind;
    int fingerId;
    Vector2 to;
    int frames;  // Move only
  };
  struct Finger {
    int fingerId;
    Vector2 position;
  };
  // The ops of one step run in the same frames; a move starts from where its finger is when the step starts.
  struct Step {
    std::vector<FingerOp> ops;
  };

  TouchGestures& Queue(std::vector<FingerOp> ops);
  Finger* FindFinger(int fingerId);

  std::deque<Step> m_Frames;
  std::vector<Finger> m_Down;
  // The running move step: frames played of it and where each finger started.
  int m_MoveFrame = 0;
  std::vector<Vector2> m_MoveFrom;
};

}  // namespace engine
