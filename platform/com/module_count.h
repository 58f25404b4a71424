#pragma once

#include <cstdint>

#include "platform/com/hresult.h"

namespace kelmora::com {

// The live objects and server locks of this binary: a library may be unloaded
// only while both are zero. Each library that links this layer has its own
// counts (see kelmora_com_module in CMakeLists.txt).
void addModuleObject();
void releaseModuleObject();
void lockModule();
void unlockModule();
uint32_t moduleObjectCount();
uint32_t moduleLockCount();

// What DllCanUnloadNow answers: S_OK when nothing is alive or locked, else S_FALSE.
HRESULT moduleCanUnloadNow();

}  // namespace kelmora::com
