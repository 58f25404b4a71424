/* An IDE of its own meeting the add-in library as the VB6 IDE does, sharing
 * no header or code with it: the library registered by regsvr32, both
 * classes created by ProgID and connected through the vtable of each add-in
 * interface and through IDispatch::Invoke (by value and by reference), the
 * menu buttons clicked through their connection points, the formatter's
 * road driven to the write-back in the library's own windows; then the
 * calls made, the class's member attributes, every reference handed out,
 * and the library unloading and loading again.
 *   independent_client [--gtest_output=xml:REPORT] LIBRARY
 * LIBRARY is the built kelmora.dll (a host path under Wine is taken on Z:);
 * the exit code is 0 when every check held. */
#include <windows.h>
#include <objbase.h>
#include <ole2.h>
#include <stdio.h>
#include <string.h>

#include "check.h"
#include "class_code.h"
#include "code_module.h"
#include "counted.h"
#include "extensibility.h"
#include "ide_model.h"
#include "roads.h"

/* kArgs bounds the arrays in invoke(); OnConnection, with four arguments, needs all of it. */
enum { kProgramPatienceMs = 60000, kRoadPatienceMs = 240000, kArgs = 4, kScratchTries = 100 };

/* `progId` creates the object and `name` only labels phases and messages, but `caption` is
   compared exactly with the button's caption and with the logged call that sets it. */
typedef struct {
  const wchar_t *progId;
  const char *name;
  const char *caption;
  BOOL formats; /* the Code Formatter: its road goes on to the write-back */
} AddIn;

static const AddIn kAddIns[] = {
    {L"Kelmora.CodeFormatter", "CodeFormatter", "Code Formatter", TRUE},
    {L"Kelmora.ContextHelpIndexer", "ContextHelpIndexer", "Help ID Indexer", FALSE},
};

/* main() fills `library` before the first regsvr32 call, and setUpScratch() fills the other two;
   the functions below read them without a check. */
static char library[MAX_PATH];
static char scratch[MAX_PATH];
static char backupPath[MAX_PATH];

/* The Windows form of a host path: under Wine the host's root is drive Z:. */
static void windowsPathOf(const char *path, char *out, size_t capacity) {
  /* For example /out/kelmora.dll becomes Z:\out\kelmora.dll. A path without a leading slash gets
     no drive, only its slashes turned. */
  snprintf(out, capacity, "%s%s", path[0] == '/' ? "Z:" : "", path);
  for (char *c = out; *c; ++c)
    if (*c == '/') *c = '\\';
}

/* Returns the program's exit code, -1 when it could not be started, or 1 when it ran longer than
   kProgramPatienceMs and was ended. */
static int runProgram(const char *commandLine) {
  char line[2 * MAX_PATH];
  /* CreateProcessA takes a writable command line, so it gets a copy. */
  snprintf(line, sizeof line, "%s", commandLine);
  STARTUPINFOA startup;
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) return -1;
  DWORD code = 1;
  if (WaitForSingleObject(process.hProcess, kProgramPatienceMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  else TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return (int)code;
}

static int regsvr32(const char *options) {
  char line[2 * MAX_PATH];
  /* The quotes keep a library path with spaces in one argument. */
  snprintf(line, sizeof line, "regsvr32.exe %s \"%s\"", options, library);
  return runProgram(line);
}

static HWND createIdeWindow(void) {
  WNDCLASSA windowClass;
  memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(NULL);
  windowClass.lpszClassName = "IndependentClientIde";
  RegisterClassA(&windowClass);
  const HWND window = CreateWindowA("IndependentClientIde", "Independent Client IDE", WS_OVERLAPPEDWINDOW, 0, 0, 800,
                                    600, NULL, NULL, windowClass.hInstance, NULL);
  if (window) ShowWindow(window, SW_SHOW);
  return window;
}

/* The add-in interfaces of one connection object. */
typedef struct {
  /* Each field holds a reference of its own, the other three obtained from `object` by
     QueryInterface. */
  IUnknown *object;
  IDTExtensibility *vb;
  IDTExtensibility2 *office;
  IDispatch *dispatch;
} Connection;

/* Skips null fields, so it also fits a connection that create() left half filled. Clearing the
   fields afterwards makes a second call do nothing. */
static void releaseConnection(Connection *c) {
  if (c->vb) c->vb->lpVtbl->Release(c->vb);
  if (c->office) c->office->lpVtbl->Release(c->office);
  if (c->dispatch) c->dispatch->lpVtbl->Release(c->dispatch);
  if (c->object) c->object->lpVtbl->Release(c->object);
  memset(c, 0, sizeof *c);
}

/* COM requires every interface of an object to give the same pointer for IUnknown, so comparing
   these pointers compares objects. The reference is given back at once: the result is for
   comparison only, and the caller's own reference keeps the object alive. */
static IUnknown *identity(IUnknown *any) {
  IUnknown *unknown = NULL;
  if (any && SUCCEEDED(any->lpVtbl->QueryInterface(any, &IID_IUnknown, (void **)&unknown)))
    unknown->lpVtbl->Release(unknown);
  return unknown;
}

/* On FALSE some fields may already hold references, so the caller has to call releaseConnection()
   either way. The fields are cleared before anything can fail, which makes that possible. */
static BOOL create(const AddIn *addIn, Connection *c) {
  memset(c, 0, sizeof *c);
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(addIn->progId, &clsid);
  if (!check(hr == S_OK, "CLSIDFromProgID(%s): 0x%08lx", addIn->name, (unsigned long)hr)) return FALSE;
  hr = CoCreateInstance(&clsid, NULL, CLSCTX_INPROC_SERVER, &IID_IUnknown, (void **)&c->object);
  if (!check(hr == S_OK && c->object, "CoCreateInstance(%s): 0x%08lx", addIn->name, (unsigned long)hr)) return FALSE;
  c->object->lpVtbl->QueryInterface(c->object, &kIidIDTExtensibility, (void **)&c->vb);
  c->object->lpVtbl->QueryInterface(c->object, &kIidIDTExtensibility2, (void **)&c->office);
  c->object->lpVtbl->QueryInterface(c->object, &IID_IDispatch, (void **)&c->dispatch);
  if (!check(c->vb && c->office && c->dispatch, "%s lacks IDTExtensibility, _IDTExtensibility2 or IDispatch",
             addIn->name))
    return FALSE;
  /* A mismatch is recorded but does not stop the add-in's phases, since all the pointers needed
     are there. */
  check(identity((IUnknown *)c->vb) == c->object && identity((IUnknown *)c->office) == c->object &&
            identity((IUnknown *)c->dispatch) == c->object,
        "%s: its interfaces do not share one identity", addIn->name);
  return TRUE;
}

/* The button the add-in put into the "Add-Ins" menu, advised through the
 * command bar events' point found by its identifier. */
static void expectConnected(const AddIn *addIn, int from) {
  /* The caption is read only when there is exactly one button; buttons are counted from 1. */
  if (check(ideButtonCount() == 1, "%d buttons in the Add-Ins menu", ideButtonCount()))
    check(strcmp(ideButtonCaption(1), addIn->caption) == 0, "the button's caption is \"%s\"", ideButtonCaption(1));
  check(ideEventSinks() == 1, "%d sinks on the command bar events points", ideEventSinks());
  check(ideOtherSinks() == 0, "%d sinks on another interface's connection point", ideOtherSinks());
  char caption[96];
  snprintf(caption, sizeof caption, ".Caption = \"%s\"", addIn->caption);
  /* The order matters: the button is added and captioned before its events are asked for, and the
     sink is advised last. Other calls may come between. */
  const char *const calls[] = {"VBE.CommandBars",
                               "CommandBars.Item(\"Add-Ins\")",
                               "CommandBar.Controls",
                               "CommandBarControls.Add(1)",
                               caption,
                               "VBE.Events",
                               "Events.CommandBarEvents(<CommandBarControl",
                               ".FindConnectionPoint({0002E198-0000-0000-C000-000000000046})",
                               ".Advise on the command bar events point"};
  expectCalls(from, calls, sizeof calls / sizeof *calls, "connecting");
  check(countCalls(from, "EnumConnectionPoints") == 0, "the add-in enumerated the connection points");
}

static void expectDisconnected(int from) {
  check(ideButtonCount() == 0, "%d buttons left in the Add-Ins menu", ideButtonCount());
  check(ideEventSinks() == 0, "%d sinks left advised", ideEventSinks());
  /* expectCalls() keeps the order, so the button has to be deleted before the sink is unadvised. */
  const char *const calls[] = {".Delete", ".Unadvise on the command bar events point"};
  expectCalls(from, calls, sizeof calls / sizeof *calls, "disconnecting");
}

static void checkResult(HRESULT hr, const char *what) { check(hr == S_OK, "%s: 0x%08lx", what, (unsigned long)hr); }

/* Connects and disconnects the same object twice, once through each interface. The second round
   thus also shows that a disconnected add-in can be connected again, here with the startup mode
   and a shutdown notice. */
static void connectThroughVtables(const AddIn *addIn, Connection *c, SAFEARRAY *custom) {
  char name[128];
  snprintf(name, sizeof name, "%s: IDTExtensibility through its vtable", addIn->name);
  phase(name);
  /* All connections share one call log. Without a fresh mark before each step, calls from an
     earlier connection could satisfy the expectations for this one. */
  int from = callCount();
  checkResult(c->vb->lpVtbl->OnConnection(c->vb, ideVBE(), kConnectAfterStartup, ideAddIn(), &custom), "OnConnection");
  expectConnected(addIn, from);
  checkResult(c->vb->lpVtbl->OnStartupComplete(c->vb, &custom), "OnStartupComplete");
  checkResult(c->vb->lpVtbl->OnAddInsUpdate(c->vb, &custom), "OnAddInsUpdate");
  from = callCount();
  checkResult(c->vb->lpVtbl->OnDisconnection(c->vb, kDisconnectUserClosed, &custom), "OnDisconnection");
  expectDisconnected(from);

  snprintf(name, sizeof name, "%s: _IDTExtensibility2 through its vtable", addIn->name);
  phase(name);
  from = callCount();
  checkResult(c->office->lpVtbl->OnConnection(c->office, ideVBE(), kConnectStartup, ideAddIn(), &custom),
              "OnConnection");
  expectConnected(addIn, from);
  checkResult(c->office->lpVtbl->OnAddInsUpdate(c->office, &custom), "OnAddInsUpdate");
  checkResult(c->office->lpVtbl->OnStartupComplete(c->office, &custom), "OnStartupComplete");
  checkResult(c->office->lpVtbl->OnBeginShutdown(c->office, &custom), "OnBeginShutdown");
  from = callCount();
  checkResult(c->office->lpVtbl->OnDisconnection(c->office, kDisconnectHostShutdown, &custom), "OnDisconnection");
  expectDisconnected(from);
}

/* Invoke of a method with `count` arguments given in declaration order,
 * each by value or, `byReference`, as a reference to a Variant variable
 * holding it (what VB and script callers pass for a variable). */
static HRESULT invoke(IDispatch *dispatch, DISPID id, const VARIANT *args, UINT count, BOOL byReference) {
  /* `count` must not exceed kArgs. `held` has to last until Invoke returns, because by reference
     the passed Variants point into it. */
  VARIANT held[kArgs], passed[kArgs];
  for (UINT i = 0; i < count; ++i) {
    held[i] = args[i];
    /* DISPPARAMS wants the arguments in reverse. With four, the first goes to passed[3] and the
       last to passed[0]. */
    VARIANT *slot = &passed[count - 1 - i]; /* last to first */
    if (byReference) {
      VariantInit(slot);
      slot->vt = VT_BYREF | VT_VARIANT;
      slot->pvarVal = &held[i];
    } else {
      *slot = args[i];
    }
  }
  DISPPARAMS params = {passed, NULL, count, 0};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO error;
  memset(&error, 0, sizeof error);
  UINT argError = 0;
  const HRESULT hr = dispatch->lpVtbl->Invoke(dispatch, id, &IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                              &result, &error, &argError);
  /* The result and the error strings belong to the caller and are freed here; strings that were
     not set are null from the memset, which SysFreeString accepts. The arguments are plain copies
     of borrowed values and must not be cleared. */
  VariantClear(&result);
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrHelpFile);
  return hr;
}

/* Borrows the object without AddRef, so the Variant must not be passed to VariantClear, which
   would release a reference nobody took. */
static VARIANT objectArg(IDispatch *object) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = object;
  return v;
}

static VARIANT longArg(LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

/* Borrows the array as well: clearing this Variant would destroy the array main() shares among all
   the calls. */
static VARIANT arrayArg(SAFEARRAY *array) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_VARIANT;
  v.parray = array;
  return v;
}

static HRESULT invokeConnection(IDispatch *dispatch, SAFEARRAY *custom, BOOL byReference) {
  const VARIANT args[] = {objectArg(ideVBE()), longArg(kConnectAfterStartup), objectArg(ideAddIn()), arrayArg(custom)};
  return invoke(dispatch, kDispOnConnection, args, 4, byReference);
}

static HRESULT invokeDisconnection(IDispatch *dispatch, SAFEARRAY *custom, BOOL byReference) {
  const VARIANT args[] = {longArg(kDisconnectUserClosed), arrayArg(custom)};
  return invoke(dispatch, kDispOnDisconnection, args, 2, byReference);
}

static void expectDispatchNames(IDispatch *dispatch) {
  static const struct {
    const wchar_t *name;
    DISPID id;
  } kNames[] = {{L"OnConnection", kDispOnConnection},
                {L"OnDisconnection", kDispOnDisconnection},
                {L"OnAddInsUpdate", kDispOnAddInsUpdate},
                {L"OnStartupComplete", kDispOnStartupComplete},
                {L"OnBeginShutdown", kDispOnBeginShutdown}};
  for (size_t i = 0; i < sizeof kNames / sizeof *kNames; ++i) {
    LPOLESTR names[] = {(LPOLESTR)kNames[i].name};
    /* Starts as DISPID_UNKNOWN, so a call that answers S_OK without writing an identifier still
       fails the check. */
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = dispatch->lpVtbl->GetIDsOfNames(dispatch, &IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    check(hr == S_OK && id == kNames[i].id, "GetIDsOfNames(%ls): 0x%08lx, DISPID %ld", kNames[i].name,
          (unsigned long)hr, id);
  }
}

/* The first phase connects and disconnects by value. The second connects by reference and stays
   connected on purpose: clickThrough() needs the button, and disconnectThroughInvoke() ends the
   connection. */
static void connectThroughInvoke(const AddIn *addIn, Connection *c, SAFEARRAY *custom) {
  char name[128];
  snprintf(name, sizeof name, "%s: IDispatch::Invoke by value", addIn->name);
  phase(name);
  expectDispatchNames(c->dispatch);
  int from = callCount();
  checkResult(invokeConnection(c->dispatch, custom, FALSE), "OnConnection");
  expectConnected(addIn, from);
  const VARIANT customArg = arrayArg(custom);
  checkResult(invoke(c->dispatch, kDispOnStartupComplete, &customArg, 1, FALSE), "OnStartupComplete");
  from = callCount();
  checkResult(invokeDisconnection(c->dispatch, custom, FALSE), "OnDisconnection");
  expectDisconnected(from);

  snprintf(name, sizeof name, "%s: IDispatch::Invoke by reference", addIn->name);
  phase(name);
  from = callCount();
  checkResult(invokeConnection(c->dispatch, custom, TRUE), "OnConnection");
  expectConnected(addIn, from);
}

static BOOL readFile(const char *path, char *out, DWORD capacity, DWORD *length) {
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  const BOOL ok = ReadFile(file, out, capacity, length, NULL);
  CloseHandle(file);
  return ok;
}

/* Rebuilds the unformatted module text with CR LF after every line, the last one included, so
   "Option Explicit" takes 17 bytes. The lengths are compared before the bytes, so extra text at
   the end of the backup fails too. */
static void checkBackup(void) {
  static char expected[8192], written[8192];
  size_t at = 0;
  for (int i = 0; i < kClassCodeLines && at < sizeof expected; ++i)
    at += (size_t)snprintf(expected + at, sizeof expected - at, "%s\r\n", kClassCode[i]);
  DWORD length = 0;
  if (!check(readFile(backupPath, written, sizeof written, &length), "no backup at %s", backupPath)) return;
  check(length == at && memcmp(written, expected, at) == 0, "the backup is not the module's text before formatting");
}

static void clickThrough(const AddIn *addIn, HWND ideWindow) {
  char name[128];
  snprintf(name, sizeof name, "%s: its menu button clicked", addIn->name);
  phase(name);
  int steps = 0;
  const Step *road = addIn->formats ? formatterRoad(backupPath, &steps) : indexerRoad(&steps);
  /* Marked before the click, so that the expected calls come from the road and not from
     connecting. */
  const int from = callCount();
  /* Started before the click, so the driver is already set up if the add-in opens a window while
     the click is still being handled. */
  driveStart(road, steps, ideWindow);
  ideClickButton(1);
  driveRun(kRoadPatienceMs);
  driveStop();
  /* The indexer's road has no write-back, so the checks below are for the formatter alone. */
  if (!addIn->formats) return;
  const char *const calls[] = {"VBProject.Name",    "VBE.ActiveCodePane", "CodePane.CodeModule",
                               "CodeModule.Parent", "VBComponent.Name",   "VBComponent.IsDirty",
                               "VBComponent.Type",  "VBProject.FileName", "CodeModule.Lines("};
  expectCalls(from, calls, sizeof calls / sizeof *calls, "the formatter's road");
  /* The backup must still hold the raw text, while the module must now hold the formatted one. */
  checkBackup();
  checkCode(kFormattedClassCode, kFormattedClassCodeLines, "after the write-back");
  check(codeDeletedDeclarations() == 0,
        "the write-back deleted the declaration of a member with attributes %d times (the IDE drops them with it)",
        codeDeletedDeclarations());
  checkAttributes();
}

static void disconnectThroughInvoke(const AddIn *addIn, Connection *c, SAFEARRAY *custom) {
  char name[128];
  snprintf(name, sizeof name, "%s: disconnected through IDispatch::Invoke by reference", addIn->name);
  phase(name);
  const int from = callCount();
  checkResult(invokeDisconnection(c->dispatch, custom, TRUE), "OnDisconnection");
  expectDisconnected(from);
}

/* Gives kelmora.dll for Z:\out\kelmora.dll. Looking for backslashes alone is enough, as
   windowsPathOf() has turned the others. */
static const char *libraryName(void) {
  const char *slash = strrchr(library, '\\');
  return slash ? slash + 1 : library;
}

/* Whether COM lets the library go now: its DllCanUnloadNow, then unused
 * libraries freed. */
static void expectUnloads(void) {
  /* GetModuleHandleA adds no reference to the module, so this check does not itself keep the
     library loaded. */
  const HMODULE module = GetModuleHandleA(libraryName());
  if (!check(module != NULL, "%s is not loaded", libraryName())) return;
  typedef HRESULT(STDAPICALLTYPE * CanUnloadNow)(void);
  const CanUnloadNow canUnloadNow = (CanUnloadNow)(void (*)(void))GetProcAddress(module, "DllCanUnloadNow");
  if (!check(canUnloadNow != NULL, "no DllCanUnloadNow export")) return;
  const HRESULT hr = canUnloadNow();
  check(hr == S_OK, "DllCanUnloadNow answers 0x%08lx", (unsigned long)hr);
  /* A delay of 0 asks COM to free the library at once instead of after its usual wait, so the next
     line can look immediately. It searches by name again because `module` may no longer be valid. */
  CoFreeUnusedLibrariesEx(0, 0);
  check(GetModuleHandleA(libraryName()) == NULL, "%s stays loaded", libraryName());
}

/* Creates each class anew without connecting it. Every object is released before the unload check,
   which a live one would make fail. */
static void loadAgain(void) {
  phase("The library loads again");
  for (size_t i = 0; i < sizeof kAddIns / sizeof *kAddIns; ++i) {
    Connection c;
    create(&kAddIns[i], &c);
    releaseConnection(&c);
  }
  expectUnloads();
}

/* A new folder of the client's own in the temporary folder (a run that was
 * killed may have left one behind). */
static void setUpScratch(void) {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  BOOL made = FALSE;
  for (int n = 0; n < kScratchTries && !made; ++n) {
    /* GetTempPathA ends its path with a backslash, so none is added. Process 312 first tries
       kelmora-client-312-0; a name already taken makes CreateDirectoryA fail, and the number goes
       up, to 99 at most. */
    snprintf(scratch, sizeof scratch, "%skelmora-client-%lu-%d", temp, (unsigned long)GetCurrentProcessId(), n);
    made = CreateDirectoryA(scratch, NULL);
  }
  check(made, "cannot make a scratch folder in %s", temp);
  /* The road is given this path to save to, and checkBackup() and removeScratch() use the same
     one. */
  snprintf(backupPath, sizeof backupPath, "%s\\ClientClass_bak.cls", scratch);
}

static void removeScratch(void) {
  /* The save dialog made the folder it saved in the current one. */
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  SetCurrentDirectoryA(temp);
  /* The result is ignored, since there may be no backup if the road failed. What matters is the
     next call, which succeeds only on an empty folder. */
  DeleteFileA(backupPath);
  check(RemoveDirectoryA(scratch), "the scratch folder %s cannot be removed (%lu): it holds more than the backup",
        scratch, GetLastError());
}

static const char *reportPath(int argc, char **argv) {
  static const char kOption[] = "--gtest_output=xml:";
  /* sizeof counts the terminating zero, hence the - 1. The result points into argv, just behind
     the prefix. */
  for (int i = 1; i < argc; ++i)
    if (strncmp(argv[i], kOption, sizeof kOption - 1) == 0) return argv[i] + sizeof kOption - 1;
  return NULL;
}

static const char *libraryArgument(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    if (strncmp(argv[i], "--", 2) != 0) return argv[i];
  return NULL;
}

int main(int argc, char **argv) {
  const char *report = reportPath(argc, argv);
  const char *given = libraryArgument(argc, argv);
  /* Opened before the arguments are looked at, so that even a usage failure has a phase to belong
     to. */
  phase("Registration by regsvr32");
  if (!given) {
    fail("usage: independent_client [--gtest_output=xml:REPORT] LIBRARY");
    return 2;
  }
  windowsPathOf(given, library, sizeof library);
  /* Must come before any create(), as CLSIDFromProgID finds the classes through what registration
     writes. */
  check(regsvr32("/s") == 0, "regsvr32 /s %s failed", library);
  check(OleInitialize(NULL) == S_OK, "OleInitialize failed");
  setUpScratch();
  const HWND ideWindow = createIdeWindow();
  check(ideWindow != NULL, "no main window for the client's IDE");
  codeLoad(kClassCode, kClassCodeLines);
  for (int i = 0; i < kClassAttributeMembers; ++i)
    codeAttach(kClassAttributes[i].member, kClassAttributes[i].attributes, 2);
  char projectFile[MAX_PATH], classFile[MAX_PATH];
  snprintf(projectFile, sizeof projectFile, "%s\\ClientProject.vbp", scratch);
  snprintf(classFile, sizeof classFile, "%s\\ClientClass.cls", scratch);
  ideCreate(ideWindow, projectFile, classFile);

  /* An empty array of Variants, passed as the custom argument of every call for both add-ins and
     destroyed once after the loop. */
  SAFEARRAY *custom = SafeArrayCreateVector(VT_VARIANT, 0, 0);
  for (size_t i = 0; i < sizeof kAddIns / sizeof *kAddIns; ++i) {
    char name[128];
    snprintf(name, sizeof name, "%s: created by ProgID", kAddIns[i].name);
    phase(name);
    Connection c;
    /* An add-in that cannot be created skips its phases, but the references it did hand out are
       still released, and the next add-in gets its turn. */
    if (create(&kAddIns[i], &c)) {
      connectThroughVtables(&kAddIns[i], &c, custom);
      connectThroughInvoke(&kAddIns[i], &c, custom);
      clickThrough(&kAddIns[i], ideWindow);
      disconnectThroughInvoke(&kAddIns[i], &c, custom);
    }
    releaseConnection(&c);
  }
  SafeArrayDestroy(custom);

  phase("Every reference given back, and the library unloads");
  /* Comes after the loop has released both connections; an add-in object still held would keep
     DllCanUnloadNow from answering S_OK. */
  checkCounts();
  ideRelease();
  expectUnloads();
  loadAgain();

  phase("Unregistration by regsvr32");
  DestroyWindow(ideWindow);
  removeScratch();
  OleUninitialize();
  /* Comes last because loadAgain() still needs the ProgIDs. regsvr32 runs as a process of its own,
     so COM may already be closed here. */
  check(regsvr32("/s /u") == 0, "regsvr32 /s /u %s failed", library);

  /* Written after the last check, so the report includes unregistration. The exit code follows the
     recorded failures alone. */
  if (report && !writeReport(report)) printf("cannot write the report %s\n", report);
  printf("%d failures\n", failureCount());
  return failureCount() == 0 ? 0 : 1;
}
