#include "launch/UIFormLoader.h"

namespace HuntGame {

void UIFormLoader::Init() { m_Initialized = true; }

}  // namespace HuntGame
