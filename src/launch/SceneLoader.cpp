#include "launch/SceneLoader.h"

namespace HuntGame {

void SceneLoader::Init() { m_Initialized = true; }

}  // namespace HuntGame
