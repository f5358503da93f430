/*
 * Pins the exact asset paths that a set of static helpers build from short names. Most helpers
 * join a fixed folder, the name and a fixed extension, so one table of results and expected
 * strings covers them. Dictionary paths also depend on the current language, which is read from a
 * localization component, so that test sets up the component first and shuts the framework down at
 * the end.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/NullComponentError.h"
#include "support/FrameStepper.h"
#include "util/AssetUtility.h"

namespace {

using HuntGame::AssetUtility;

TEST(AssetUtility, PathsByKind) {
  // For configs and data tables the flag picks the extension: false gives .txt, true gives .bytes.
  // Music and sound names bring their own extension, while UI sounds get .wav added. A name may
  // hold subfolders, as the meatblocker prefab does.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {AssetUtility::GetConfigAsset("Game", false), "Assets/_Project_Assets/Configs/Game.txt"},
      {AssetUtility::GetConfigAsset("Game", true), "Assets/_Project_Assets/Configs/Game.bytes"},
      {AssetUtility::GetDataTableAsset("Scene", false), "Assets/_Project_Assets/DataTables/Scene.txt"},
      {AssetUtility::GetDataTableAsset("Scene", true), "Assets/_Project_Assets/DataTables/Scene.bytes"},
      {AssetUtility::GetJsonAsset("Points"), "Assets/_Project_Assets/Json/Points.json"},
      {AssetUtility::GetFontAsset("Main"), "Assets/_Project_Assets/Fonts/Main.ttf"},
      {AssetUtility::GetSceneAsset("Ground1"), "Assets/_Project_Assets/Scenes/Ground1.tessel"},
      {AssetUtility::GetMusicAsset("theme.ogg"), "Assets/_Project_Assets/Music/theme.ogg"},
      {AssetUtility::GetSoundAsset("shot.wav"), "Assets/_Project_Assets/Sounds/shot.wav"},
      {AssetUtility::GetEntityAsset("Deer"), "Assets/_Project_Assets/Entities/Deer.prefab"},
      {AssetUtility::GetPrefabAsset("Animals/meat/meatblocker"),
       "Assets/_Project_Assets/Prefabs/Animals/meat/meatblocker.prefab"},
      {AssetUtility::GetUIFormAsset("Shop"), "Assets/_Project_Assets/UI/UIForms/Shop.prefab"},
      {AssetUtility::GetSpriteAsset("coin"), "Assets/_Project_Assets/UI/UISprites/coin.png"},
      {AssetUtility::GetUISoundAsset("click"), "Assets/_Project_Assets/UI/UISounds/click.wav"},
      {AssetUtility::GetMaterialAsset("Fur"), "Assets/_Project_Assets/Materials/Fur.mat"},
      {AssetUtility::GetBehaviorTreeAsset("Deer_Acting"), "Assets/_Project_Assets/BehaviorTreeAssets/Deer_Acting.asset"},
      {AssetUtility::GetTimelineAsset("Heli"), "Assets/_Project_Assets/Animation/Timeline/Heli.playable"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(AssetUtility, DictionariesFollowTheCurrentLanguage) {
  testsupport::FrameStepper stepper;
  // No localization component exists yet, so there is no language to put in the path and the call
  // throws.
  EXPECT_THROW(AssetUtility::GetDictionaryAsset("Menu", true), framework::NullComponentError);
  auto* localization =
      engine::GameObject::Create("Framework")->AddComponent<framework::LocalizationComponent>();
  EXPECT_EQ(AssetUtility::GetDictionaryAsset("Menu", true),
            "Assets/_Project_Assets/Localization/English/Dictionaries/Menu.bytes");
  EXPECT_EQ(AssetUtility::GetDictionaryAsset("Menu", false),
            "Assets/_Project_Assets/Localization/English/Dictionaries/Menu.xml");
  // The language is looked up on each call, so the next path changes folder at once.
  localization->SetLanguage(framework::Language::ChineseSimplified);
  EXPECT_EQ(AssetUtility::GetDictionaryAsset("Menu", false),
            "Assets/_Project_Assets/Localization/ChineseSimplified/Dictionaries/Menu.xml");
  // The throw expected at the top needs a framework without localization, so this one is not left
  // running for later tests.
  framework::FrameworkEntry::Shutdown();
}

}  // namespace
