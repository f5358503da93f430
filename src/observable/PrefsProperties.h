#pragma once
// Typed properties kept in the save front under their name: loaded once at creation, saved on every real
// change before it is announced. A save the store refuses (or a store not chosen yet) does not undo the
// change: the error is logged and the listeners still hear it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "observable/ObservableTypes.h"
#include "save/LumPrefs.h"

namespace HuntGame {

namespace observable_detail {
// Logs what a save raised; the property keeps its new value.
void LogSaveFailure(const std::string& key, const std::exception& e);
}  // namespace observable_detail

#define HUNT_PREFS_CLASS(K, Type, Zero, Load, Save)                                                        \
  class Prefs##K##Property : public Observable##K {                                                    \
   public:                                                                                                   \
    using BaseClass = Observable##K;                                                                         \
   public:                                                                                                   \
    using Observable##K::SetValue;                                                                        \
    /* Throws the save front's error for a named property when no store is chosen. */                        \
    static std::shared_ptr<Prefs##K##Property> Create(const std::string& name, const Type& defaultValue = Zero, \
                                                         bool global = false) {                              \
      std::shared_ptr<Prefs##K##Property> p(new Prefs##K##Property());                                 \
      p->Init(defaultValue, name, global);                                                                   \
      return p;                                                                                              \
    }                                                                                                        \
                                                                                                             \
   protected:                                                                                                \
    Prefs##K##Property() = default;                                                                       \
    Type GetInitValue(const Type& initialValue) override {                                                   \
      if (Name().empty()) return initialValue;                                                               \
      return Load(Name(), initialValue);                                                                     \
    }                                                                                                        \
    void SetValue(const Type& value) override {                                                              \
      Observable##K::SetValue(value);                                                                     \
      try {                                                                                                  \
        Save(Name(), value);                                                                                 \
      } catch (const std::exception& e) {                                                                    \
        observable_detail::LogSaveFailure(Name(), e);                                                        \
      }                                                                                                      \
    }                                                                                                        \
  };

HUNT_PREFS_CLASS(Bool, bool, false, LumPrefs::GetBool, LumPrefs::SaveBool)
HUNT_PREFS_CLASS(Int, std::int32_t, 0, LumPrefs::GetInt, LumPrefs::SaveInt)
HUNT_PREFS_CLASS(Float, float, 0.0f, LumPrefs::GetFloat, LumPrefs::SaveFloat)
HUNT_PREFS_CLASS(Long, std::int64_t, 0, LumPrefs::GetLong, LumPrefs::SaveLong)
HUNT_PREFS_CLASS(Double, double, 0.0, LumPrefs::GetDouble, LumPrefs::SaveDouble)
HUNT_PREFS_CLASS(String, std::optional<std::string>, std::string(), LumPrefs::GetString, LumPrefs::SaveString)
HUNT_PREFS_CLASS(DateTime, DateTime, DateTime(), LumPrefs::GetDateTime, LumPrefs::SaveDateTime)
HUNT_PREFS_CLASS(TimeSpan, TimeSpan, TimeSpan(), LumPrefs::GetTimeSpan, LumPrefs::SaveTimeSpan)

#undef HUNT_PREFS_CLASS

}  // namespace HuntGame
