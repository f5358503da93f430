#pragma once
// Layer names and numbers, asset load priorities and settings keys.
#include <string_view>

namespace HuntGame {

class Constant {
 public:
  class Layer {
   public:
    static constexpr std::string_view DefaultLayerName = "Default";
    static constexpr std::string_view UILayerName = "UI";
    static constexpr std::string_view TargetableObjectLayerName = "Targetable Object";
    // The engine's number for the name, -1 when the project does not define it. Looked up on each call;
    // the host loads the project's layers before anything runs, so the answer never changes.
    static int DefaultLayerId();
    static int UILayerId();
    static int TargetableObjectLayerId();
  };

  class AssetPriority {
   public:
    static constexpr int ConfigAsset = 100;
    static constexpr int DataTableAsset = 100;
    static constexpr int DictionaryAsset = 100;
    static constexpr int FontAsset = 50;
    static constexpr int MusicAsset = 20;
    static constexpr int SceneAsset = 0;
    static constexpr int SoundAsset = 30;
    static constexpr int UIFormAsset = 50;
    static constexpr int UISoundAsset = 30;
  };

  class Setting {
   public:
    static constexpr std::string_view Language = "Setting.Language";
    // {0} is the sound group's name.
    static constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";
    static constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume";
    static constexpr std::string_view MusicMuted = "Setting.MusicMuted";
    static constexpr std::string_view MusicVolume = "Setting.MusicVolume";
    static constexpr std::string_view SoundMuted = "Setting.SoundMuted";
    static constexpr std::string_view SoundVolume = "Setting.SoundVolume";
    static constexpr std::string_view UISoundMuted = "Setting.UISoundMuted";
    static constexpr std::string_view UISoundVolume = "Setting.UISoundVolume";
  };
};

}  // namespace HuntGame
