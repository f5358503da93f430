#include "save/TestDataSave.h"

#include <exception>
#include <string>

#include "platform/engine/Debug.h"
#include "save/LumPrefs.h"

namespace HuntGame {

void TestDataSave::Start() {
  // A failing save front ends the check; it is reported, never thrown into the frame.
  try {
    LumPrefs::Init();
    LumPrefs::SaveInt("test_int", 123);
    LumPrefs::SaveInt("test_int_2", 234);
    LumPrefs::SaveFloat("test_float", 1.23f);
    engine::Debug::LogError(std::to_string(LumPrefs::GetInt("test_int_2", 0)));
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("TestDataSave: ") + e.what());
  }
}

}  // namespace HuntGame
