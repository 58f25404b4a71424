/*
 * Builds the object tree an add-in sees when it is handed the IDE: projects, one component with
 * its code module, command bars and events. Each object type is a Kind with a table of members,
 * and each member pairs a name with a handler and a pointer passed to that handler. ideCreate must
 * run first to create the lasting objects; buttons and event sources are added later as the add-in
 * asks for them. ideClickButton sends a click to the sources made for a button, and ideRelease
 * gives up the client's own references.
 */
#include "ide_model.h"

#include <stdio.h>
#include <string.h>

#include "check.h"
#include "code_module.h"
#include "event_source.h"
#include "ide_object.h"

enum { kMaxButtons = 8, kMaxSources = 32, kTextLength = 4096, kButtonType = 1 };

static const char kProjectName[] = "ClientProject";
static const char kClassName[] = "ClientClass";
static const LONG kStandardExe = 0;
static const LONG kClassModule = 2;
static const WORD kSubscriptOutOfRange = 9;
static const WORD kInvalidCall = 5;
static const WORD kTypeMismatch = 13;

typedef struct {
  char caption[64];
} Button;

/* Static storage gives the fields constant addresses, which lets the member tables below point at
   them before any object exists. */
static struct {
  LONG mainWindowHandle;
  char projectFile[MAX_PATH];
  char classFile[MAX_PATH];
  char folder[MAX_PATH];
  IdeObject *vbe, *projects, *project, *components, *component, *codeModule, *codePane, *commandBars, *addIns,
      *barControls, *events, *window, *addIn;
  IdeObject *buttons[kMaxButtons];
  Button buttonState[kMaxButtons];
  /* buttonCount is how many buttons are on the bar now; buttonsMade is how many were ever added
     and only grows. The second one picks the buttonState slot. */
  int buttonCount, buttonsMade;
  IdeObject *sources[kMaxSources];
  int sourceCount;
} ide;

/* Shared by the code module's methods and overwritten by each call, so its content must not be
   relied on after the next one. */
static char text[kTextLength * 16];
static const BOOL kNotDirty = FALSE;
static const LONG kOne = 1;

/* The members below are methods or read-only properties: a write is no member. */
#define READ_ONLY(flags) \
  if (!reading(flags)) return DISP_E_MEMBERNOTFOUND

/* For readObject the value is the address of an ide field, not the object itself, because the
   fields are still NULL when this table is initialised and are filled in by ideCreate. */
static const Member kVbeMembers[] = {
    {"VBProjects", readObject, &ide.projects},     {"ActiveVBProject", readObject, &ide.project},
    {"ActiveCodePane", readObject, &ide.codePane}, {"CommandBars", readObject, &ide.commandBars},
    {"Events", readObject, &ide.events},           {"MainWindow", readObject, &ide.window},
    {"LastUsedPath", readText, ide.folder},        {"FullName", readText, "C:\\IDE\\VB6.EXE"},
};
static const Kind kVbe = {"VBE", kVbeMembers, sizeof kVbeMembers / sizeof *kVbeMembers, NULL};

/* Item(1) of a collection of one, `value` pointing at it. */
static HRESULT onlyItem(IdeObject *o, const void *value, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o;
  /* The macro returns from this function on a write, so nothing after it runs for a property put. */
  READ_ONLY(f);
  LONG index = 0;
  if (!argLong(p, 0, &index) || index != 1) return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  /* value is the address of the field, so the object is looked up at call time. */
  returnObject(r, *(IdeObject *const *)value);
  return S_OK;
}
static const Member kProjectsMembers[] = {{"Count", readLong, &kOne}, {"Item", onlyItem, &ide.project}};
/* The 2 is the number of rows in the table above. Unlike kVbe, which computes it, this and the
   later kinds need the number changed when a member is added or removed. */
static const Kind kProjects = {"VBProjects", kProjectsMembers, 2, NULL};

static const Member kProjectMembers[] = {{"Name", readText, kProjectName},
                                         {"Type", readLong, &kStandardExe},
                                         {"FileName", readText, ide.projectFile},
                                         {"IsDirty", readBool, &kNotDirty},
                                         {"VBComponents", readObject, &ide.components}};
static const Kind kProject = {"VBProject", kProjectMembers, 5, NULL};

static HRESULT componentsItem(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)v;
  READ_ONLY(f);
  LONG index = 0;
  char name[64] = "";
  const VARIANT *key = argument(p, 0);
  /* The type of the key alone decides how it is matched: the string "1" is compared with the class
     name and fails, and is not tried as an index. Names are compared without regard to case. */
  const BOOL byName = key && key->vt == VT_BSTR;
  const BOOL found = byName ? argText(p, 0, name, sizeof name) && _stricmp(name, kClassName) == 0
                            : argLong(p, 0, &index) && index == 1;
  if (!found) return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  returnObject(r, ide.component);
  return S_OK;
}
static const Member kComponentsMembers[] = {
    {"Count", readLong, &kOne}, {"Item", componentsItem, NULL}, {"Parent", readObject, &ide.project}};
static const Kind kComponents = {"VBComponents", kComponentsMembers, 3, NULL};

static HRESULT componentFileNames(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)v;
  READ_ONLY(f);
  LONG index = 0;
  if (!argLong(p, 0, &index) || index != 1) return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  returnText(r, ide.classFile);
  return S_OK;
}
static const Member kComponentMembers[] = {{"Name", readText, kClassName},
                                           {"Type", readLong, &kClassModule},
                                           {"IsDirty", readBool, &kNotDirty},
                                           {"FileNames", componentFileNames, NULL},
                                           {"CodeModule", readObject, &ide.codeModule},
                                           {"Collection", readObject, &ide.components}};
static const Kind kComponent = {"VBComponent", kComponentMembers, 6, NULL};

static HRESULT moduleCount(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)v, (void)p, (void)e;
  READ_ONLY(f);
  returnLong(r, codeCountOfLines());
  return S_OK;
}
static HRESULT moduleLines(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)v;
  READ_ONLY(f);
  LONG start = 0, count = 0;
  /* Short-circuiting means codeLines runs only when both arguments were read. It also refuses a
     count below 1, so asking for no lines raises the same error as a bad range. */
  if (!argLong(p, 0, &start) || !argLong(p, 1, &count) || !codeLines(start, count, text, sizeof text))
    return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  returnText(r, text);
  return S_OK;
}
static HRESULT moduleDelete(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)v, (void)r;
  READ_ONLY(f);
  /* One line is deleted when the second argument is left out. If it is given but cannot be read as
     a number, the call raises instead of falling back to 1. */
  LONG start = 0, count = 1;
  if (!argLong(p, 0, &start) || (argument(p, 1) && !argLong(p, 1, &count)) || !codeDeleteLines(start, count))
    return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  return S_OK;
}
/* InsertLines(line, text) and ReplaceLine(line, text), and what each raises. */
typedef struct {
  BOOL (*edit)(int line, const char *text);
  WORD error;
  const char *description;
} LineEdit;
static const LineEdit kInsert = {codeInsertLines, kInvalidCall, "Invalid procedure call or argument"};
static const LineEdit kReplace = {codeReplaceLine, kSubscriptOutOfRange, "Subscript out of range"};

static HRESULT moduleEdit(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)r;
  READ_ONLY(f);
  const LineEdit *edit = v;
  LONG line = 0;
  /* The line number and text are both read before the edit runs, so a bad argument leaves the
     module unchanged. */
  if (!argLong(p, 0, &line) || !argText(p, 1, text, sizeof text) || !edit->edit(line, text))
    return raiseError(e, edit->error, edit->description);
  return S_OK;
}
static const Member kModuleMembers[] = {
    {"Name", readText, kClassName},         {"Parent", readObject, &ide.component},
    {"CountOfLines", moduleCount, NULL},    {"Lines", moduleLines, NULL},
    {"DeleteLines", moduleDelete, NULL},    {"InsertLines", moduleEdit, &kInsert},
    {"ReplaceLine", moduleEdit, &kReplace}, {"CodePane", readObject, &ide.codePane}};
static const Kind kModule = {"CodeModule", kModuleMembers, 8, NULL};

static const Member kPaneMembers[] = {{"CodeModule", readObject, &ide.codeModule}};
static const Kind kPane = {"CodePane", kPaneMembers, 1, NULL};

static const Member kWindowMembers[] = {{"hWnd", readLong, &ide.mainWindowHandle}};
static const Kind kWindow = {"Window", kWindowMembers, 1, NULL};

static HRESULT barsItem(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)v;
  READ_ONLY(f);
  char name[64] = "";
  LONG index = 0;
  const VARIANT *key = argument(p, 0);
  /* A string key has to be the bar's name, in any case; other keys have to read as index 1. */
  const BOOL found = key && key->vt == VT_BSTR ? argText(p, 0, name, sizeof name) && _stricmp(name, "Add-Ins") == 0
                                               : argLong(p, 0, &index) && index == 1;
  /* Office's command bars raise for a bar they do not have. */
  if (!found) return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  returnObject(r, ide.addIns);
  return S_OK;
}
static const Member kBarsMembers[] = {{"Count", readLong, &kOne}, {"Item", barsItem, NULL}};
static const Kind kBars = {"CommandBars", kBarsMembers, 2, NULL};

static const Member kBarMembers[] = {{"Name", readText, "Add-Ins"}, {"Controls", readObject, &ide.barControls}};
static const Kind kBar = {"CommandBar", kBarMembers, 2, NULL};

/* CommandBarControl */

static int buttonIndexOf(const IdeObject *button) {
  /* Compares object pointers, not captions. A deleted button is no longer in the array and gives
     -1, even while the add-in still holds it. */
  for (int i = 0; i < ide.buttonCount; ++i)
    if (ide.buttons[i] == button) return i;
  return -1;
}

static HRESULT buttonCaption(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)v;
  /* The state is the button's own buttonState slot, which is not reused, so the caption can still
     be read after Delete. */
  Button *button = o->state;
  if (reading(f)) {
    returnText(r, button->caption);
    return S_OK;
  }
  VARIANT value;
  VariantInit(&value);
  const VARIANT *given = putValue(p);
  /* Other types are converted, so the number 5 becomes the caption "5". When the conversion fails,
     the old caption stays and the caller gets a type mismatch. */
  HRESULT hr = given ? VariantChangeType(&value, (VARIANT *)given, 0, VT_BSTR) : DISP_E_PARAMNOTFOUND;
  if (SUCCEEDED(hr))
    WideCharToMultiByte(CP_ACP, 0, value.bstrVal, -1, button->caption, sizeof button->caption, NULL, NULL);
  /* Runs on every path; VariantInit above makes it valid even when no value was given. */
  VariantClear(&value);
  return FAILED(hr) ? raiseError(e, kTypeMismatch, "Type mismatch") : S_OK;
}
static HRESULT buttonDelete(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)v;
  (void)p, (void)r;
  READ_ONLY(f);
  const int index = buttonIndexOf(o);
  /* A second Delete on the same button ends here, so the client's reference is dropped only once. */
  if (index < 0) return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  /* Closes the gap, so later buttons move down an index: with three buttons, deleting the first
     moves two pointers and the old second one becomes Item(1). */
  memmove(&ide.buttons[index], &ide.buttons[index + 1], (size_t)(ide.buttonCount - index - 1) * sizeof(IdeObject *));
  --ide.buttonCount;
  /* Only the client's own reference goes; those held by the add-in still count. It has to happen
     here because ideRelease walks just the buttons left on the bar. */
  countedDrop(&o->counted);
  return S_OK;
}
static const Member kButtonMembers[] = {{"Caption", buttonCaption, NULL}, {"Delete", buttonDelete, NULL}};
static const Kind kButton = {"CommandBarControl", kButtonMembers, 2, NULL};

/* CommandBarControls */

static HRESULT controlsCount(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)v;
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnLong(r, ide.buttonCount);
  return S_OK;
}
static HRESULT controlsItem(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)v;
  (void)o;
  READ_ONLY(f);
  LONG index = 0;
  if (!argLong(p, 0, &index) || index < 1 || index > ide.buttonCount)
    return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  returnObject(r, ide.buttons[index - 1]);
  return S_OK;
}
static HRESULT controlsAdd(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)v;
  (void)o;
  READ_ONLY(f);
  LONG type = kButtonType;
  if (argument(p, 0) && !argLong(p, 0, &type)) return raiseError(e, kTypeMismatch, "Type mismatch");
  /* The limit is on buttons ever made, so deleting one does not make room for another: after eight
     additions the next one raises. As buttonCount is never above buttonsMade, this test bounds the
     buttons array too. */
  if (type != kButtonType || ide.buttonsMade == kMaxButtons)
    return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  char label[32];
  snprintf(label, sizeof label, "CommandBarControl %d", ide.buttonsMade + 1);
  Button *state = &ide.buttonState[ide.buttonsMade++];
  /* An added button starts with an empty caption until the add-in sets one. */
  state->caption[0] = '\0';
  IdeObject *button = ideObjectNew(&kButton, state, label);
  ide.buttons[ide.buttonCount++] = button;
  returnObject(r, button);
  return S_OK;
}
static const Member kControlsMembers[] = {
    {"Count", controlsCount, NULL}, {"Item", controlsItem, NULL}, {"Add", controlsAdd, NULL}};
static const Kind kControls = {"CommandBarControls", kControlsMembers, 3, NULL};

/* Events */

static HRESULT eventsOfButton(IdeObject *o, const void *v, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)v;
  (void)o;
  READ_ONLY(f);
  /* The argument must be one of the client's own button objects, which is tested by comparing its
     kind's address with kButton. */
  IdeObject *button = ideObjectOf(argObject(p, 0));
  if (!button || button->kind != &kButton) return raiseError(e, kTypeMismatch, "Type mismatch");
  if (ide.sourceCount == kMaxSources) return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  char label[48];
  snprintf(label, sizeof label, "CommandBarEvents %d", ide.sourceCount + 1);
  /* Every call makes a new source, even for a button that already has one. The list keeps them
     all, up to kMaxSources, so that clicks and sink counts cover each. */
  IdeObject *source = eventSourceNew(button, label);
  ide.sources[ide.sourceCount++] = source;
  returnObject(r, source);
  return S_OK;
}
static const Member kEventsMembers[] = {{"CommandBarEvents", eventsOfButton, NULL}};
static const Kind kEvents = {"Events", kEventsMembers, 1, NULL};

static const Kind kAddIn = {"AddIn", NULL, 0, NULL};

/* The IDE's objects that live as long as it does, labelled by their kind. */
static const struct {
  /* Points at the field that ideCreate fills in and ideRelease reads, so a new lasting object
     needs a field in ide and a row here, and both loops then cover it. */
  IdeObject **object;
  const Kind *kind;
} kLasting[] = {{&ide.vbe, &kVbe},
                {&ide.projects, &kProjects},
                {&ide.project, &kProject},
                {&ide.components, &kComponents},
                {&ide.component, &kComponent},
                {&ide.codeModule, &kModule},
                {&ide.codePane, &kPane},
                {&ide.commandBars, &kBars},
                {&ide.addIns, &kBar},
                {&ide.barControls, &kControls},
                {&ide.events, &kEvents},
                {&ide.window, &kWindow},
                {&ide.addIn, &kAddIn}};

void ideCreate(HWND mainWindow, const char *projectFile, const char *classFile) {
  /* Windows keeps window handles within 32 significant bits even in 64-bit processes, so the
     handle fits the LONG that hWnd returns. */
  ide.mainWindowHandle = (LONG)(INT_PTR)mainWindow;
  snprintf(ide.projectFile, sizeof ide.projectFile, "%s", projectFile);
  snprintf(ide.classFile, sizeof ide.classFile, "%s", classFile);
  snprintf(ide.folder, sizeof ide.folder, "%s", projectFile);
  /* Cuts the path at its last backslash: "C:\\work\\a.vbp" becomes "C:\\work". A name without a
     backslash is left whole. */
  char *slash = strrchr(ide.folder, '\\');
  if (slash) *slash = '\0';
  for (size_t i = 0; i < sizeof kLasting / sizeof *kLasting; ++i)
    *kLasting[i].object = ideObjectNew(kLasting[i].kind, NULL, kLasting[i].kind->name);
}

IDispatch *ideVBE(void) { return dispatchOf(ide.vbe); }
IDispatch *ideAddIn(void) { return dispatchOf(ide.addIn); }

int ideButtonCount(void) { return ide.buttonCount; }

const char *ideButtonCaption(int index) {
  /* Indexes start at 1, as in controlsItem. One out of range gives an empty string, the same as a
     button with no caption yet. */
  return index >= 1 && index <= ide.buttonCount ? ((Button *)ide.buttons[index - 1]->state)->caption : "";
}

void ideClickButton(int index) {
  if (!check(index >= 1 && index <= ide.buttonCount, "no button %d to click", index)) return;
  logCall("(the user clicks %s)", ide.buttons[index - 1]->counted.label);
  /* Several sources can belong to the same button, so the search does not stop at the first match
     and each of them raises its own click. */
  for (int i = 0; i < ide.sourceCount; ++i)
    if (eventSourceControl(ide.sources[i]) == ide.buttons[index - 1]) eventSourceClick(ide.sources[i]);
}

int ideEventSinks(void) {
  int sinks = 0;
  /* Covers sources of deleted buttons too, since sources stay in the list, so a sink left advised
     on one still counts. */
  for (int i = 0; i < ide.sourceCount; ++i) sinks += eventSourceSinks(ide.sources[i]);
  return sinks;
}

int ideOtherSinks(void) {
  int sinks = 0;
  for (int i = 0; i < ide.sourceCount; ++i) sinks += eventSourceOtherSinks(ide.sources[i]);
  return sinks;
}

void ideRelease(void) {
  /* Needs ideCreate to have run, as each field is dereferenced. After these three loops own is 0
     on the objects dropped, and a later checkCounts reports any reference the add-in still holds
     on them. */
  for (size_t i = 0; i < sizeof kLasting / sizeof *kLasting; ++i) countedDrop(&(*kLasting[i].object)->counted);
  for (int i = 0; i < ide.buttonCount; ++i) countedDrop(&ide.buttons[i]->counted);
  for (int i = 0; i < ide.sourceCount; ++i) countedDrop(&ide.sources[i]->counted);
}
