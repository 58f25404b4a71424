#pragma once

// The add-in interfaces that an IDE calls on a connection object, as COM
// declares them: dual interfaces (IDispatch with the methods after it in the
// vtable, in DISPID order). Nothing here comes from a type library or header
// of the IDE's vendor; the identifiers and DISPIDs are from public documentation:
// - IDTExtensibility, the IDE's add-in interface: "IDTExtensibility Interface"
//   of the Visual Basic 6 extensibility object model reference (VBIDE), which
//   gives its IID {0002E151-0000-0000-C000-000000000046} and the members
//   OnConnection (1), OnDisconnection (2), OnAddInsUpdate (3), OnStartupComplete (4).
// - _IDTExtensibility2, the Office add-in interface: "IDTExtensibility2
//   Interface" of the Extensibility (AddInDesignerObjects) reference, IID
//   {B65AD801-ABAF-11D0-BB8B-00A0C90F2744}, the same four members with the
//   same DISPIDs and OnBeginShutdown (5).
// The ConnectMode and RemoveMode enumerations are 32-bit integers with the
// values of ide::kConnect... and ide::kDisconnect...; `custom` is a
// SAFEARRAY of VARIANT passed by reference.
#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::addin {

inline constexpr DISPID kDispIdOnConnection = 1;
inline constexpr DISPID kDispIdOnDisconnection = 2;
inline constexpr DISPID kDispIdOnAddInsUpdate = 3;
inline constexpr DISPID kDispIdOnStartupComplete = 4;
inline constexpr DISPID kDispIdOnBeginShutdown = 5;

class IDTExtensibilityCom : public IDispatch {
 public:
  static constexpr com::IID kIid = com::makeGuid("{0002E151-0000-0000-C000-000000000046}");

  virtual HRESULT KELMORA_COM_CALL OnConnection(IDispatch* VBInst, int32_t ConnectMode, IDispatch* AddInInst,
                                                SAFEARRAY** custom) = 0;
  virtual HRESULT KELMORA_COM_CALL OnDisconnection(int32_t RemoveMode, SAFEARRAY** custom) = 0;
  virtual HRESULT KELMORA_COM_CALL OnAddInsUpdate(SAFEARRAY** custom) = 0;
  virtual HRESULT KELMORA_COM_CALL OnStartupComplete(SAFEARRAY** custom) = 0;

 protected:
  ~IDTExtensibilityCom() = default;
};

class IDTExtensibility2Com : public IDispatch {
 public:
  static constexpr com::IID kIid = com::makeGuid("{B65AD801-ABAF-11D0-BB8B-00A0C90F2744}");

  virtual HRESULT KELMORA_COM_CALL OnConnection(IDispatch* Application, int32_t ConnectMode, IDispatch* AddInInst,
                                                SAFEARRAY** custom) = 0;
  virtual HRESULT KELMORA_COM_CALL OnDisconnection(int32_t RemoveMode, SAFEARRAY** custom) = 0;
  virtual HRESULT KELMORA_COM_CALL OnAddInsUpdate(SAFEARRAY** custom) = 0;
  virtual HRESULT KELMORA_COM_CALL OnStartupComplete(SAFEARRAY** custom) = 0;
  virtual HRESULT KELMORA_COM_CALL OnBeginShutdown(SAFEARRAY** custom) = 0;

 protected:
  ~IDTExtensibility2Com() = default;
};

}  // namespace kelmora::addin
