#pragma once

#include <memory>

#include "ide/vbe.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::ide {

// The IDE's own root object (the VBE that OnConnection receives) as this
// model: every member is reached by late binding through IDispatch, by the
// names of the IDE's published object model. Strings cross as the system's
// ANSI code page; a member that fails raises RuntimeError with the IDE's own
// number and description. Raises 91 for Nothing. Which IDE it is (Host())
// is asked of the object once, here.
std::shared_ptr<VBE> lateBoundVBE(IDispatch* vbe);

}  // namespace kelmora::ide
