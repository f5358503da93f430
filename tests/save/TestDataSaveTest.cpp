#include "save/TestDataSave.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/engine/GameObject.h"

namespace {

using engine::ELogLevel;
using HuntGame::LumPrefs;

class TestDataSaveTest : public savetest::SaveFixture {};

TEST_F(TestDataSaveTest, SavesThroughTheFrontAndLogsTheSecondInt) {
  engine::GameObject::Create("Save")->AddComponent<HuntGame::TestDataSave>();
  stepper.Step();
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "234"));
  EXPECT_EQ(LumPrefs::GetInt("test_int"), 123);
  EXPECT_EQ(LumPrefs::GetInt("test_int_2"), 234);
  EXPECT_EQ(LumPrefs::GetFloat("test_float"), 1.23f);
  // The front chose its default store.
  EXPECT_TRUE(std::filesystem::exists(File("savefile_sqlite.dat")));
}

}  // namespace
