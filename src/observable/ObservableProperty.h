#pragma once
// A named value that announces its real changes, with one registry by name per value type. A write counts
// only when the comparer finds the new value different; storing and announcing are two steps so that a
// subclass can persist before any listener hears. Objects come from Create factories: the first value is
// asked of the most derived class, which a constructor could not do.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "observable/ObservableComparers.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"

namespace HuntGame {

template <class T>
class ObservableProperty : public std::enable_shared_from_this<ObservableProperty<T>> {
 public:
  using ValueType = T;
  using Listener = std::function<void(T)>;
  using Pointer = std::shared_ptr<ObservableProperty<T>>;

  // The event every property makes for itself; the typed classes answer an event of their own instead.
  class ValueChangeEvent : public engine::Event<T> {};

  static Pointer Create(const T& initialValue, const std::string& name, bool global) {
    Pointer p(new ObservableProperty<T>());
    p->Init(initialValue, name, global);
    return p;
  }

  virtual ~ObservableProperty() = default;
  ObservableProperty(const ObservableProperty&) = delete;
  ObservableProperty& operator=(const ObservableProperty&) = delete;

  const std::string& Name() const { return m_Name; }
  const T& Value() const { return m_Value; }
  void Value(const T& value) {
    if (equalityComparer().Equals(m_Value, value)) return;
    SetValue(value);
    OnValueChanged(value);
  }
  operator const T&() const { return m_Value; }

  virtual const IEqualityComparer<T>& equalityComparer() const { return DefaultComparer<T>::Instance(); }

  // The id serves RemoveObserver. A listener that throws is logged with the property's name and the
  // others still hear the change: the value (and its save) is already done.
  int AddObserver(Listener observer) {
    return valueChangeEvent().AddListener(std::move(observer));
  }
  void RemoveObserver(int id) { valueChangeEvent().RemoveListener(id); }
  void RemoveAllObservers() { valueChangeEvent().RemoveAllListeners(); }
  engine::Event<T>& ChangeEvent() { return valueChangeEvent(); }

  bool Equals(const T& other) const { return equalityComparer().Equals(m_Value, other); }
  bool Equals(const ObservableProperty<T>* other) const {
    return other != nullptr && equalityComparer().Equals(m_Value, other->m_Value);
  }
  template <class U>
  bool Equals(const ObservableProperty<U>*) const {
    return false;
  }
  std::int32_t GetHashCode() const { return equalityComparer().GetHashCode(m_Value); }

  friend bool operator==(const ObservableProperty& self, const T& other) { return self.Equals(other); }
  friend bool operator!=(const ObservableProperty& self, const T& other) { return !self.Equals(other); }

  // By name, in the registry of T.
  static bool IsRegistered(const std::string& name) {
    if (name.empty()) return false;
    auto& reg = Registry();
    return reg && reg->count(name) != 0;
  }
  static Pointer GetGlobal(const std::string& name) { return IsRegistered(name) ? Registry()->at(name) : nullptr; }
  static T GetValue(const std::string& name) {
    return IsRegistered(name) ? Registry()->at(name)->Value() : ZeroValue<T>();
  }
  static bool SetValue(const std::string& name, const T& value) {
    if (!IsRegistered(name)) return false;
    Registry()->at(name)->Value(value);
    return true;
  }
  static bool AddObserver(const std::string& name, Listener observer, int* id = nullptr) {
    if (!IsRegistered(name)) return false;
    const int added = Registry()->at(name)->AddObserver(std::move(observer));
    if (id != nullptr) *id = added;
    return true;
  }
  static bool RemoveObserver(const std::string& name, int id) {
    if (!IsRegistered(name)) return false;
    Registry()->at(name)->RemoveObserver(id);
    return true;
  }
  static bool RemoveAllObservers(const std::string& name) {
    if (!IsRegistered(name)) return false;
    Registry()->at(name)->RemoveAllObservers();
    return true;
  }
  // An empty name would be stored but found by no look-up, so it is refused.
  static bool Register(const std::string& name, Pointer property) {
    if (name.empty()) {
      engine::Log::Write(engine::ELogSource::Engine, engine::ELogLevel::Warning,
                         "Observable property without a name cannot be global");
      return false;
    }
    if (IsRegistered(name)) {
      engine::Log::Write(engine::ELogSource::Engine, engine::ELogLevel::Warning,
                         "Duplicated global observable property: " + name);
      return false;
    }
    auto& reg = Registry();
    if (!reg) reg.emplace();
    reg->emplace(name, std::move(property));
    return true;
  }
  static bool Unregister(const std::string& name) {
    auto& reg = Registry();
    return reg && reg->erase(name) != 0;
  }
  static void UnregisterAll() {
    if (auto& reg = Registry()) reg->clear();
  }

 protected:
  ObservableProperty() = default;

  // Name, first value, then registration; nothing is announced.
  void Init(const T& initialValue, const std::string& name, bool global) {
    m_Name = name;
    // The event guards each listener, naming the property, so an announcement wraps nothing more.
    valueChangeEvent().SetListenerContext("Observable property " + name);
    m_Value = GetInitValue(initialValue);
    if (global) Register(name, this->shared_from_this());
  }

  virtual engine::Event<T>& valueChangeEvent() { return m_DefaultValueChangeEvent; }
  virtual T GetInitValue(const T& initialValue) { return initialValue; }
  virtual void SetValue(const T& value) { m_Value = value; }
  virtual void OnValueChanged(const T& value) { valueChangeEvent().Invoke(value); }

 private:

  static std::optional<std::unordered_map<std::string, Pointer>>& Registry() {
    static std::optional<std::unordered_map<std::string, Pointer>> registry;
    return registry;
  }

  ValueChangeEvent m_DefaultValueChangeEvent;
  std::string m_Name;
  T m_Value = ZeroValue<T>();
};

}  // namespace HuntGame
