#pragma once
// The hunters' vehicle, meat and world-UI tasks, each under test in a one-task tree.
#include "hunt/HuntTasks.h"
#include "OneTaskTreeFixture.h"

namespace huntvehicle {

using hunttest::ExpectFields;
using hunttest::StatusText;
using hunttest::Val;
using hunttest::Var;
using hunttest::VarDecl;
using json = nlohmann::json;

class HunterVehicleTest : public hunttest::OneTaskTreeTest {
 protected:
  HunterVehicleTest() {
    HuntSim::RegisterHunterVehicleTasks();
    HuntSim::RegisterHunterVehicleTypes();
  }
};

}  // namespace huntvehicle
