#pragma once
// Moved to ui/screen/; kept so that older includes still build.
#include "ui/screen/UIAdapter.h"
