#ifndef CLIENT_EXTENSIBILITY_H
#define CLIENT_EXTENSIBILITY_H

/* The interfaces an IDE uses to meet an add-in, written out from their
 * published definitions, as an IDE of our own would declare them:
 * - IDTExtensibility, the VB6 IDE's add-in interface, from the VB6
 *   extensibility object model reference (VBIDE): OnConnection (DISPID 1),
 *   OnDisconnection (2), OnAddInsUpdate (3), OnStartupComplete (4); the
 *   connect modes vbext_cm_AfterStartup 0, vbext_cm_Startup 1,
 *   vbext_cm_External 2, vbext_cm_CommandLine 3 and the disconnect modes
 *   vbext_dm_HostShutdown 0, vbext_dm_UserClosed 1.
 * - _IDTExtensibility2, the Office add-in interface, from the Extensibility
 *   (AddInDesignerObjects) reference: the same members and values and
 *   OnBeginShutdown (5).
 * - The command bar events dispinterface of VB6's extensibility library,
 *   the source interface of `Events.CommandBarEvents(control)`: Click is
 *   DISPID 1 with (CommandBarControl, ByRef handled, ByRef CancelDefault).
 * Both add-in interfaces are dual: IDispatch's seven slots, then the members
 * in DISPID order; ConnectMode and RemoveMode are 32-bit enumerations and
 * `custom` a SAFEARRAY of VARIANT by reference. */
#include <windows.h>
#include <oleauto.h>

/* {0002E151-0000-0000-C000-000000000046}, {B65AD801-ABAF-11D0-BB8B-00A0C90F2744}
 * and {0002E198-0000-0000-C000-000000000046}, in extensibility.c. */
extern const IID kIidIDTExtensibility;
extern const IID kIidIDTExtensibility2;
extern const IID kIidCommandBarEvents;

enum {
  kDispOnConnection = 1,
  kDispOnDisconnection = 2,
  kDispOnAddInsUpdate = 3,
  kDispOnStartupComplete = 4,
  kDispOnBeginShutdown = 5,
  kDispClick = 1
};

enum { kConnectAfterStartup = 0, kConnectStartup = 1, kConnectExternal = 2, kConnectCommandLine = 3 };
enum { kDisconnectHostShutdown = 0, kDisconnectUserClosed = 1 };

typedef struct IDTExtensibility IDTExtensibility;
typedef struct IDTExtensibilityVtbl {
  HRESULT(STDMETHODCALLTYPE *QueryInterface)(IDTExtensibility *self, REFIID iid, void **out);
  ULONG(STDMETHODCALLTYPE *AddRef)(IDTExtensibility *self);
  ULONG(STDMETHODCALLTYPE *Release)(IDTExtensibility *self);
  HRESULT(STDMETHODCALLTYPE *GetTypeInfoCount)(IDTExtensibility *self, UINT *count);
  HRESULT(STDMETHODCALLTYPE *GetTypeInfo)(IDTExtensibility *self, UINT index, LCID lcid, ITypeInfo **info);
  HRESULT(STDMETHODCALLTYPE *GetIDsOfNames)
  (IDTExtensibility *self, REFIID iid, LPOLESTR *names, UINT count, LCID lcid, DISPID *ids);
  HRESULT(STDMETHODCALLTYPE *Invoke)
  (IDTExtensibility *self, DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS *params, VARIANT *result,
   EXCEPINFO *info, UINT *argError);
  HRESULT(STDMETHODCALLTYPE *OnConnection)
  (IDTExtensibility *self, IDispatch *VBInst, LONG ConnectMode, IDispatch *AddInInst, SAFEARRAY **custom);
  HRESULT(STDMETHODCALLTYPE *OnDisconnection)(IDTExtensibility *self, LONG RemoveMode, SAFEARRAY **custom);
  HRESULT(STDMETHODCALLTYPE *OnAddInsUpdate)(IDTExtensibility *self, SAFEARRAY **custom);
  HRESULT(STDMETHODCALLTYPE *OnStartupComplete)(IDTExtensibility *self, SAFEARRAY **custom);
} IDTExtensibilityVtbl;
struct IDTExtensibility {
  const IDTExtensibilityVtbl *lpVtbl;
};

typedef struct IDTExtensibility2 IDTExtensibility2;
typedef struct IDTExtensibility2Vtbl {
  HRESULT(STDMETHODCALLTYPE *QueryInterface)(IDTExtensibility2 *self, REFIID iid, void **out);
  ULONG(STDMETHODCALLTYPE *AddRef)(IDTExtensibility2 *self);
  ULONG(STDMETHODCALLTYPE *Release)(IDTExtensibility2 *self);
  HRESULT(STDMETHODCALLTYPE *GetTypeInfoCount)(IDTExtensibility2 *self, UINT *count);
  HRESULT(STDMETHODCALLTYPE *GetTypeInfo)(IDTExtensibility2 *self, UINT index, LCID lcid, ITypeInfo **info);
  HRESULT(STDMETHODCALLTYPE *GetIDsOfNames)
  (IDTExtensibility2 *self, REFIID iid, LPOLESTR *names, UINT count, LCID lcid, DISPID *ids);
  HRESULT(STDMETHODCALLTYPE *Invoke)
  (IDTExtensibility2 *self, DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS *params, VARIANT *result,
   EXCEPINFO *info, UINT *argError);
  HRESULT(STDMETHODCALLTYPE *OnConnection)
  (IDTExtensibility2 *self, IDispatch *Application, LONG ConnectMode, IDispatch *AddInInst, SAFEARRAY **custom);
  HRESULT(STDMETHODCALLTYPE *OnDisconnection)(IDTExtensibility2 *self, LONG RemoveMode, SAFEARRAY **custom);
  HRESULT(STDMETHODCALLTYPE *OnAddInsUpdate)(IDTExtensibility2 *self, SAFEARRAY **custom);
  HRESULT(STDMETHODCALLTYPE *OnStartupComplete)(IDTExtensibility2 *self, SAFEARRAY **custom);
  HRESULT(STDMETHODCALLTYPE *OnBeginShutdown)(IDTExtensibility2 *self, SAFEARRAY **custom);
} IDTExtensibility2Vtbl;
struct IDTExtensibility2 {
  const IDTExtensibility2Vtbl *lpVtbl;
};

#endif
