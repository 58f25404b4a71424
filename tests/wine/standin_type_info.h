#pragma once

#include <string>

#include "platform/core/windows_sdk.h"

namespace kelmora::wine {

// The type information a stand-in object hands out through GetTypeInfo: a
// type that only knows its own name (GetDocumentation with MEMBERID_NIL),
// the one thing the add-ins read from it. The caller owns the reference.
ITypeInfo* namedTypeInfo(const std::string& name);

}  // namespace kelmora::wine
