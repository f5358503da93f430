#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "platform/engine/Engine.h"
#include "save/SaveCoreQuitNotify.h"
#include "save/SaveHelper.h"
#include "save/SaveStringUtil.h"
#include "util/FormatError.h"

namespace {

using HuntGame::ESaveErrorKind;
using HuntGame::SaveError;
using HuntGame::SaveHelper;
using HuntGame::SaveStringUtil;

struct LanguageRecord {
  std::string code;
  std::vector<std::string> lines;
  int lineCount = -1;  // filled after parsing
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(LanguageRecord, code, lines)
  void OnAfterDeserialize() { lineCount = static_cast<int>(lines.size()); }
};

ESaveErrorKind KindOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const SaveError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no SaveError";
  return ESaveErrorKind::NotImplemented;
}

class SaveHelperTest : public savetest::SaveFixture {};

TEST_F(SaveHelperTest, SaveDataThenLoadDataRunsTheAfterParseHook) {
  const std::string path = File("lang.dat").string();
  SaveHelper::SaveData(path, LanguageRecord{"zh", {"猎人", "狗"}});
  const auto loaded = SaveHelper::LoadData<LanguageRecord>(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->code, "zh");
  EXPECT_EQ(loaded->lines, (std::vector<std::string>{"猎人", "狗"}));
  EXPECT_EQ(loaded->lineCount, 2);

  const std::string cipher = savetest::Text(savetest::ReadBytes(path));
  EXPECT_EQ(SaveHelper::LoadData<LanguageRecord>(cipher, false)->code, "zh");
  EXPECT_FALSE(SaveHelper::LoadData<LanguageRecord>(File("missing.dat").string()).has_value());
  EXPECT_EQ(KindOf([&] { SaveHelper::LoadData<LanguageRecord>("not base64!", false); }), ESaveErrorKind::Format);
  EXPECT_EQ(KindOf([&] { SaveHelper::LoadData<LanguageRecord>(SaveHelper::RijndaelEncrypt("[1]", SaveHelper::M_KEY()), false); }),
            ESaveErrorKind::Format);
}

TEST_F(SaveHelperTest, RijndaelTextsAndKeys) {
  const std::string key16 = "0123456789abcdef";
  const std::string empty = SaveHelper::RijndaelEncrypt("", key16);
  EXPECT_EQ(empty.size(), 24u);
  EXPECT_EQ(SaveHelper::RijndaelDecrypt(empty, key16), "");
  EXPECT_EQ(SaveHelper::RijndaelDecrypt(SaveHelper::RijndaelEncrypt("猎人 hunt", SaveHelper::M_KEY()), SaveHelper::M_KEY()),
            "猎人 hunt");
  EXPECT_EQ(SaveHelper::M_KEY().size(), 32u);
  EXPECT_EQ(KindOf([&] { SaveHelper::RijndaelEncrypt("x", "short"); }), ESaveErrorKind::Cipher);
  EXPECT_EQ(KindOf([&] { SaveHelper::RijndaelDecrypt(empty, "fedcba9876543210"); }), ESaveErrorKind::Cipher);
}

TEST_F(SaveHelperTest, FilesAndFolders) {
  const std::string folder = File("a/b").string();
  EXPECT_FALSE(SaveHelper::IsDirectoryExists(folder));
  SaveHelper::CreateDirectory(folder);
  EXPECT_TRUE(SaveHelper::IsDirectoryExists(folder));
  EXPECT_FALSE(SaveHelper::IsFileExist(folder));
  const std::string file = folder + "/t.txt";
  SaveHelper::CreateFile(file, "long first text");
  SaveHelper::CreateFile(file, "短");
  EXPECT_TRUE(SaveHelper::IsFileExist(file));
  EXPECT_EQ(savetest::Text(savetest::ReadBytes(file)), "短");
}

TEST(SaveStringUtilTest, AsciiAndBase64) {
  EXPECT_TRUE(SaveStringUtil::IsAscii(""));
  EXPECT_TRUE(SaveStringUtil::IsAscii("hunt"));
  EXPECT_FALSE(SaveStringUtil::IsAscii("café"));
  for (const std::string text : {"", "hunt", "猎人 é \x7f"})
    EXPECT_EQ(SaveStringUtil::ConvertFromBase64(SaveStringUtil::ConvertToBase64(text)), text);
  EXPECT_EQ(SaveStringUtil::ConvertToBase64("ab"), "YWI=");
  EXPECT_EQ(SaveStringUtil::ConvertFromBase64("/w=="), "\xEF\xBF\xBD");  // 0xFF alone
  EXPECT_THROW(SaveStringUtil::ConvertFromBase64("YWI"), HuntGame::FormatError);
}

TEST(SaveCoreQuitNotifyTest, CallsItsCallbackAtQuitWhenSet) {
  testsupport::FrameStepper stepper;
  int calls = 0;
  auto* withCall = engine::GameObject::Create("a")->AddComponent<HuntGame::SaveCoreQuitNotify>();
  withCall->QuitCall = [&] { ++calls; };
  engine::GameObject::Create("b")->AddComponent<HuntGame::SaveCoreQuitNotify>();
  stepper.Step();
  stepper.engine().Shutdown();
  EXPECT_EQ(calls, 1);
}

}  // namespace
