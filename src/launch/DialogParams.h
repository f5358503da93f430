#pragma once
// What the scripts fill for a dialog and read back; no behaviour.
#include <optional>
#include <string>

#include "platform/script/Delegate.h"

namespace HuntGame {

struct DialogParams {
  using Click = script::Delegate<void(std::optional<std::string>)>;

  int Mode = 0;
  std::string Title;
  std::string Message;
  bool PauseGame = false;
  std::string ConfirmText;
  Click OnClickConfirm;
  std::string CancelText;
  Click OnClickCancel;
  std::string OtherText;
  Click OnClickOther;
  std::string UserData;
};

}  // namespace HuntGame
