/*
 * Reads signal entries from JSON and delivers a raised signal to the handlers on the receiver's
 * object. The codec fills in what Receive later matches by signal name, passing the entry's method
 * and argument to OnSignal. Handlers may change the entries or destroy components, the receiver
 * included, so Receive works on copies and checks its references again after calls.
 */
#include "platform/engine/animation/SignalReceiver.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonReader.h"

namespace engine {

std::string FieldCodec<SignalReceiverEntry>::Read(const nlohmann::json& v, FieldContext& ctx, SignalReceiverEntry& out) {
  if (!v.is_object()) return "expected {\"signal\": s, \"method\": m, \"argument\": a}, got " + JsonReader::Excerpt(v);
  // Filled in locally, so a failed read leaves out untouched.
  SignalReceiverEntry entry;
  for (const char* key : {"signal", "method"}) {
    auto it = v.find(key);
    if (it == v.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
      return std::string(key) + ": expected a non-empty string";
    (std::string_view(key) == "signal" ? entry.signal : entry.method) = it->get<std::string>();
  }
  // A missing or null argument is accepted and leaves the kind at None.
  if (auto a = v.find("argument"); a != v.end() && !a->is_null()) {
    if (a->is_string()) {
      entry.argument.kind = SignalArgument::Kind::Text;
      entry.argument.text = a->get<std::string>();
    } else if (a->is_number()) {
      std::string error = JsonReader::ReadDouble(*a, "argument", entry.argument.number);
      if (!error.empty()) return error;
      entry.argument.kind = SignalArgument::Kind::Number;
    } else if (a->is_object() && a->contains("ref")) {
      std::string error;
      Object* target = ctx.ResolveRef(*a, Object::StaticType(), error);
      if (!error.empty()) return "argument: " + error;
      entry.argument.kind = SignalArgument::Kind::Object;
      entry.argument.object = target;
    } else {
      return "argument: expected text, a number or {\"ref\": id}, got " + JsonReader::Excerpt(*a);
    }
  }
  out = std::move(entry);
  return {};
}

void SignalReceiver::Receive(std::string_view signal) {
  GameObject* go = gameObject();
  if (go == nullptr) return;
  const Ref<SignalReceiver> self(this);
  // Goes by index and reads the size anew each time, since a handler that changes the list would
  // invalidate iterators.
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (entries[e].signal != signal) continue;
    const SignalReceiverEntry entry = entries[e];  // a handler may change the list
    // Collected before the first call, so handlers can add or remove components without disturbing
    // the walk. The next matching entry collects again and sees those changes.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
      if (dynamic_cast<ITimelineSignalHandler*>(c.get()) != nullptr) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      auto* handler = dynamic_cast<ITimelineSignalHandler*>(c);
      Engine::Guard("OnSignal", c, [&] { handler->OnSignal(entry.method, entry.argument); });
    }
    // Must come before the loop condition, which reads entries.
    if (self.Get() == nullptr) return;
  }
}

void SignalReceiver::RegisterType() {
  ComponentTypes::Register<SignalReceiver>("engine.SignalReceiver").Field("entries", &SignalReceiver::entries);
}

}  // namespace engine
