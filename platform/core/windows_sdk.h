#pragma once

// The Windows SDK headers of the COM layer, with the macros that would clash
// with the standard library (min, max) and the rarely used parts left out.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <oaidl.h>
#include <objbase.h>
#include <ocidl.h>
#include <olectl.h>
