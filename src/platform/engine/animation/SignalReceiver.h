#pragma once
// Turns a timeline's signals into method calls: each entry maps a signal name to a method name and an optional
// argument, and the call goes to every ITimelineSignalHandler on the object.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

struct SignalArgument {
  enum class Kind { None, Text, Number, Object };
  Kind kind = Kind::None;
  std::string text;
  double number = 0.0;
  Ref<engine::Object> object;
};

struct SignalReceiverEntry {
  std::string signal;
  std::string method;
  SignalArgument argument;
};

class ITimelineSignalHandler {
 public:
  virtual ~ITimelineSignalHandler() = default;
  virtual void OnSignal(std::string_view method, const SignalArgument& argument) = 0;
};

class SignalReceiver : public Behaviour {
  ENGINE_COMPONENT(SignalReceiver, Behaviour)

  // Template field "entries".
  std::vector<SignalReceiverEntry> entries;

  // Every entry of the signal, in order, to every handler of the object.
  void Receive(std::string_view signal);

  static void RegisterType();
};

// {"signal": s, "method": m, "argument": "text" | 1.5 | {"ref": id}}; the argument may be left out.
template <>
struct FieldCodec<SignalReceiverEntry> {
  static constexpr bool kHasRefs = true;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, SignalReceiverEntry& out);
  static void Remap(SignalReceiverEntry& entry, const RefRemap& remap) { remap(entry.argument.object); }
};

}  // namespace engine
