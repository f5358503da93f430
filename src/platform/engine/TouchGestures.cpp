/*
 * Turns queued steps into per-frame touch lists. The builder calls only append to m_Frames and
 * return *this for chaining; nothing reaches Input until Apply runs, which must happen once before
 * each engine step, as Play does. m_Down carries finger positions from one frame to the next,
 * while the front step stays queued until its longest move ends.
 */
#include "platform/engine/TouchGestures.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace engine {

TouchGestures& TouchGestures::Queue(std::vector<FingerOp> ops) {
  m_Frames.push_back(Step{std::move(ops)});
  return *this;
}

TouchGestures& TouchGestures::Press(const Vector2& position, int fingerId) {
  return Queue({{FingerOp::Kind::Press, fingerId, position, 1}});
}

TouchGestures& TouchGestures::Move(const Vector2& to, int frames, int fingerId) {
  return Queue({{FingerOp::Kind::Move, fingerId, to, std::max(frames, 1)}});
}

TouchGestures& TouchGestures::Release(int fingerId) { return Queue({{FingerOp::Kind::Release, fingerId, {}, 1}}); }

TouchGestures& TouchGestures::Cancel(int fingerId) { return Queue({{FingerOp::Kind::Cancel, fingerId, {}, 1}}); }

TouchGestures& TouchGestures::Hold(int frames) {
  // An empty step names no finger, so Apply reports those that are down as resting; a zero or
  // negative count queues nothing.
  for (int i = 0; i < frames; ++i) Queue({});
  return *this;
}

TouchGestures& TouchGestures::Pinch(const Vector2& centre, float fromSpread, float toSpread, int frames,
                                    int firstFinger) {
  // Each finger sits half the spread from the centre: with centre x 500 and a spread of 200 they
  // press at x 400 and 600.
  const Vector2 half(fromSpread * 0.5f, 0.0f);
  const Vector2 halfTo(toSpread * 0.5f, 0.0f);
  const int a = firstFinger;
  const int b = firstFinger + 1;
  Queue({{FingerOp::Kind::Press, a, centre - half, 1}, {FingerOp::Kind::Press, b, centre + half, 1}});
  Queue({{FingerOp::Kind::Move, a, centre - halfTo, std::max(frames, 1)},
         {FingerOp::Kind::Move, b, centre + halfTo, std::max(frames, 1)}});
  return Queue({{FingerOp::Kind::Release, a, {}, 1}, {FingerOp::Kind::Release, b, {}, 1}});
}

TouchGestures::Finger* TouchGestures::FindFinger(int fingerId) {
  for (Finger& f : m_Down)
    if (f.fingerId == fingerId) return &f;
  return nullptr;
}

bool TouchGestures::Apply() {
  if (m_Frames.empty()) {
    m_Down.clear();
    Input::SetTouches({});
    return false;
  }
  Step& step = m_Frames.front();
  // Every finger down rests unless a step names it.
  std::vector<Touch> touches;
  touches.reserve(m_Down.size() + step.ops.size());
  for (const Finger& f : m_Down) touches.push_back({f.fingerId, f.position, Vector2::zero(), TouchPhase::Stationary, 1});
  auto touchOf = [&touches](int fingerId) -> Touch* {
    for (Touch& t : touches)
      if (t.fingerId == fingerId) return &t;
    return nullptr;
  };

  bool stepDone = true;
  // Only the first frame of a step records starts. One entry is stored per op, even for a finger
  // that is not down, because the move below looks up m_MoveFrom by op index.
  if (m_MoveFrame == 0) {
    m_MoveFrom.clear();
    for (const FingerOp& op : step.ops) {
      const Finger* f = FindFinger(op.fingerId);
      m_MoveFrom.push_back(f != nullptr ? f->position : op.to);
    }
  }
  std::vector<int> leaving;
  for (std::size_t i = 0; i < step.ops.size(); ++i) {
    const FingerOp& op = step.ops[i];
    Finger* f = FindFinger(op.fingerId);
    switch (op.kind) {
      case FingerOp::Kind::Press:
        if (f != nullptr) {
          Debug::LogWarning("TouchGestures: finger " + std::to_string(op.fingerId) + " is already down");
          break;
        }
        m_Down.push_back({op.fingerId, op.to});
        touches.push_back({op.fingerId, op.to, Vector2::zero(), TouchPhase::Began, 1});
        break;
      case FingerOp::Kind::Move: {
        if (f == nullptr) {
          Debug::LogWarning("TouchGestures: finger " + std::to_string(op.fingerId) + " moves without a press");
          break;
        }
        const int k = m_MoveFrame + 1;
        // Interpolates from the recorded start, not from the last position: x 0 to 100 over 4
        // frames gives 25, 50, 75 and 100, each with a delta of 25.
        const Vector2 next = Vector2::Lerp(m_MoveFrom[i], op.to, static_cast<float>(k) / static_cast<float>(op.frames));
        // Never null here: a finger in m_Down has an entry in touches, since both are filled
        // together.
        Touch* t = touchOf(op.fingerId);
        t->deltaPosition = next - f->position;
        t->position = next;
        t->phase = t->deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        f->position = next;
        if (k < op.frames) stepDone = false;
        break;
      }
      case FingerOp::Kind::Release:
      case FingerOp::Kind::Cancel:
        if (f == nullptr) {
          Debug::LogWarning("TouchGestures: finger " + std::to_string(op.fingerId) + " is not down");
          break;
        }
        touchOf(op.fingerId)->phase =
            op.kind == FingerOp::Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        leaving.push_back(op.fingerId);
        break;
    }
  }
  // The lifted finger's last touch is already in the list; leaving m_Down keeps it out of the next
  // frame.
  for (int id : leaving) std::erase_if(m_Down, [id](const Finger& f) { return f.fingerId == id; });
  Input::SetTouches(std::move(touches));
  if (stepDone) {
    m_Frames.pop_front();
    m_MoveFrame = 0;
  } else {
    ++m_MoveFrame;
  }
  return true;
}

int TouchGestures::Play(Engine& engine, double dt) {
  int frames = 0;
  while (Apply()) {
    engine.Step(dt);
    ++frames;
  }
  // Apply has just set an empty touch list, and this step lets the engine see it; a Tap of two
  // steps thus returns 3.
  engine.Step(dt);
  return frames + 1;
}

}  // namespace engine
