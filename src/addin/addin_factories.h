#pragma once

#include "platform/com/unknown.h"

namespace kelmora::addin {

// The class factories of the two add-ins, as the library's exports hand
// them out, each holding one reference. On Windows their objects carry the
// IDE's own interfaces as well (addin_object_win32.h).
com::IClassFactory* newCodeFormatterFactory();
com::IClassFactory* newContextHelpIndexerFactory();

}  // namespace kelmora::addin
