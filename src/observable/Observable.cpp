// The header-only templates compile here once, so a broken instantiation shows in the library itself.
#include "observable/ObservableTypes.h"
#include "observable/PrefsProperties.h"
