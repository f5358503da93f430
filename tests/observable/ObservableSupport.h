/*
 * Folds one static call over a list of property types and runs it in the SetUp and TearDown of a
 * shared gtest fixture, which also offers the captured log.
 */
#pragma once
// Empties the twenty-two registries around each test, so names never leak between tests.
#include <gtest/gtest.h>

#include "observable/ObservableTypes.h"
#include "support/LogCapture.h"

namespace observabletest {

template <class... P>
void UnregisterAllOf() {
  (P::UnregisterAll(), ...);
}

inline void UnregisterEverything() {
  using namespace HuntGame;
  // A type left out here would carry its names into the next test, so a new observable class has
  // to be added.
  UnregisterAllOf<ObservableBool, ObservableInt, ObservableFloat, ObservableLong, ObservableDouble,
                  ObservableString, ObservableDateTime, ObservableTimeSpan, ObservableVector2, ObservableVector3,
                  ObservableVector4, ObservableColor, ObservableRect, ObservableBounds, ObservableQuaternion,
                  ObservableColor32, ObservableSprite, ObservableVector2Int, ObservableVector3Int,
                  ObservableRangeInt, ObservableRectInt, ObservableBoundsInt>();
}

class RegistryFixture : public ::testing::Test {
 protected:
  // A derived fixture that overrides these has to call them itself.
  void SetUp() override { UnregisterEverything(); }
  void TearDown() override { UnregisterEverything(); }
  testsupport::LogCapture log;
};

}  // namespace observabletest
