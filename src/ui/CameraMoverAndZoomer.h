#pragma once
// Moved to ui/camera/; kept so that older includes still build.
#include "ui/camera/CameraMoverAndZoomer.h"
