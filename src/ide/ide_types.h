#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/runtime_error.h"

namespace kelmora::ide {

class VBE;
class VBProjects;
class VBProject;
class VBComponents;
class VBComponent;
class Window;
class CodePane;
class CodeModule;
class Designer;
class VBControls;
class VBControl;
class Properties;
class Property;
class CommandBars;
class CommandBar;
class CommandBarControls;
class CommandBarControl;
class Events;
class CommandBarEvents;

// VBComponent::Type codes.
inline constexpr int32_t kStdModule = 1;
inline constexpr int32_t kClassModule = 2;
inline constexpr int32_t kResFile = 4;
inline constexpr int32_t kVBForm = 5;
inline constexpr int32_t kVBMDIForm = 6;
inline constexpr int32_t kPropPage = 7;
inline constexpr int32_t kUserControl = 8;
inline constexpr int32_t kDocObject = 9;
inline constexpr int32_t kRelatedDocument = 10;
inline constexpr int32_t kActiveXDesigner = 11;
// The VBA editor's codes (its extensibility library's vbext_ComponentType):
// a UserForm (vbext_ct_MSForm) and a document's own module (vbext_ct_Document).
inline constexpr int32_t kUserForm = 3;
inline constexpr int32_t kDocumentModule = 100;

// VBProject::Type codes.
inline constexpr int32_t kProjectExe = 0;
inline constexpr int32_t kProjectOleExe = 1;
inline constexpr int32_t kProjectOleDll = 2;
inline constexpr int32_t kProjectControl = 3;
// The VBA editor's project of a document (vbext_pt_HostProject).
inline constexpr int32_t kProjectHost = 100;

// VBProject::Protection codes, as the VBA editor's extensibility library
// publishes them (vbext_ProjectProtection: vbext_pp_none, vbext_pp_locked).
inline constexpr int32_t kProtectionNone = 0;
inline constexpr int32_t kProtectionLocked = 1;

// CommandBarControls::Add type: a button.
inline constexpr int32_t kControlButton = 1;

// The object behind a reference that may be nothing; an empty one raises
// "object variable not set" (91), as using Nothing does.
template <class T>
T& require(const std::shared_ptr<T>& object) {
  if (!object)
    throw core::RuntimeError(core::err::kObjectVariableNotSet, "Object variable or With block variable not set");
  return *object;
}

}  // namespace kelmora::ide
