// Live objects and server locks of a module, for its unload test.
#pragma once

#include "lumora/dshow/com.h"

namespace lumora::dshow {

void objectCreated();
void objectDestroyed();
void lockServer(bool lock);
// S_OK when no object lives and no lock is held, else S_FALSE.
HRESULT canUnloadNow();

} // namespace lumora::dshow
