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

static struct {
  HWND mainWindow;
  char projectFile[MAX_PATH];
  char classFile[MAX_PATH];
  char folder[MAX_PATH];
  IdeObject *vbe, *projects, *project, *components, *component, *codeModule, *codePane, *commandBars, *addIns,
      *barControls, *events, *window, *addIn;
  IdeObject *buttons[kMaxButtons];
  Button buttonState[kMaxButtons];
  int buttonCount, buttonsMade;
  IdeObject *sources[kMaxSources];
  int sourceCount;
} ide;

static char text[kTextLength * 16];

/* A property read or a method call, not a write. */
static BOOL reading(WORD flags) { return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) == 0; }

#define READ_ONLY(flags) \
  if (!reading(flags)) return DISP_E_MEMBERNOTFOUND

/* VBE */

static HRESULT vbeProjects(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.projects);
  return S_OK;
}
static HRESULT vbeActiveProject(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.project);
  return S_OK;
}
static HRESULT vbeActivePane(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.codePane);
  return S_OK;
}
static HRESULT vbeCommandBars(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.commandBars);
  return S_OK;
}
static HRESULT vbeEvents(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.events);
  return S_OK;
}
static HRESULT vbeMainWindow(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.window);
  return S_OK;
}
static HRESULT vbeLastUsedPath(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnText(r, ide.folder);
  return S_OK;
}
static const Member kVbeMembers[] = {
    {"VBProjects", vbeProjects}, {"ActiveVBProject", vbeActiveProject}, {"ActiveCodePane", vbeActivePane},
    {"CommandBars", vbeCommandBars}, {"Events", vbeEvents}, {"MainWindow", vbeMainWindow},
    {"LastUsedPath", vbeLastUsedPath},
};
static const Kind kVbe = {"VBE", kVbeMembers, sizeof kVbeMembers / sizeof *kVbeMembers, NULL};

/* VBProjects */

static HRESULT projectsCount(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnLong(r, 1);
  return S_OK;
}
static HRESULT projectsItem(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o;
  READ_ONLY(f);
  LONG index = 0;
  if (!argLong(p, 0, &index) || index != 1) return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  returnObject(r, ide.project);
  return S_OK;
}
static const Member kProjectsMembers[] = {{"Count", projectsCount}, {"Item", projectsItem}};
static const Kind kProjects = {"VBProjects", kProjectsMembers, 2, NULL};

/* VBProject */

static HRESULT projectName(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnText(r, kProjectName);
  return S_OK;
}
static HRESULT projectType(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnLong(r, kStandardExe);
  return S_OK;
}
static HRESULT projectFileName(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnText(r, ide.projectFile);
  return S_OK;
}
static HRESULT notDirty(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnBool(r, FALSE);
  return S_OK;
}
static HRESULT projectComponents(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.components);
  return S_OK;
}
static const Member kProjectMembers[] = {{"Name", projectName},
                                         {"Type", projectType},
                                         {"FileName", projectFileName},
                                         {"IsDirty", notDirty},
                                         {"VBComponents", projectComponents}};
static const Kind kProject = {"VBProject", kProjectMembers, 5, NULL};

/* VBComponents */

static HRESULT componentsItem(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o;
  READ_ONLY(f);
  LONG index = 0;
  char name[64] = "";
  const VARIANT *key = argument(p, 0);
  const BOOL byName = key && key->vt == VT_BSTR;
  const BOOL found = byName ? argText(p, 0, name, sizeof name) && _stricmp(name, kClassName) == 0
                            : argLong(p, 0, &index) && index == 1;
  if (!found) return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  returnObject(r, ide.component);
  return S_OK;
}
static HRESULT componentsParent(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.project);
  return S_OK;
}
static const Member kComponentsMembers[] = {
    {"Count", projectsCount}, {"Item", componentsItem}, {"Parent", componentsParent}};
static const Kind kComponents = {"VBComponents", kComponentsMembers, 3, NULL};

/* VBComponent */

static HRESULT componentName(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnText(r, kClassName);
  return S_OK;
}
static HRESULT componentType(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnLong(r, kClassModule);
  return S_OK;
}
static HRESULT componentFileNames(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o;
  READ_ONLY(f);
  LONG index = 0;
  if (!argLong(p, 0, &index) || index != 1) return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  returnText(r, ide.classFile);
  return S_OK;
}
static HRESULT componentCodeModule(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.codeModule);
  return S_OK;
}
static const Member kComponentMembers[] = {{"Name", componentName},         {"Type", componentType},
                                           {"IsDirty", notDirty},           {"FileNames", componentFileNames},
                                           {"CodeModule", componentCodeModule}, {"Collection", projectComponents}};
static const Kind kComponent = {"VBComponent", kComponentMembers, 6, NULL};

/* CodeModule */

static HRESULT moduleParent(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.component);
  return S_OK;
}
static HRESULT moduleCount(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnLong(r, codeCountOfLines());
  return S_OK;
}
static HRESULT moduleLines(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o;
  READ_ONLY(f);
  LONG start = 0, count = 0;
  if (!argLong(p, 0, &start) || !argLong(p, 1, &count) || !codeLines(start, count, text, sizeof text))
    return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  returnText(r, text);
  return S_OK;
}
static HRESULT moduleDelete(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)r;
  READ_ONLY(f);
  LONG start = 0, count = 1;
  if (!argLong(p, 0, &start) || (argument(p, 1) && !argLong(p, 1, &count)) || !codeDeleteLines(start, count))
    return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  return S_OK;
}
static HRESULT moduleInsert(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)r;
  READ_ONLY(f);
  LONG line = 0;
  if (!argLong(p, 0, &line) || !argText(p, 1, text, sizeof text) || !codeInsertLines(line, text))
    return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  return S_OK;
}
static HRESULT moduleReplace(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)r;
  READ_ONLY(f);
  LONG line = 0;
  if (!argLong(p, 0, &line) || !argText(p, 1, text, sizeof text) || !codeReplaceLine(line, text))
    return raiseError(e, kSubscriptOutOfRange, "Subscript out of range");
  return S_OK;
}
static HRESULT modulePane(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.codePane);
  return S_OK;
}
static const Member kModuleMembers[] = {
    {"Name", componentName},        {"Parent", moduleParent},       {"CountOfLines", moduleCount},
    {"Lines", moduleLines},         {"DeleteLines", moduleDelete},  {"InsertLines", moduleInsert},
    {"ReplaceLine", moduleReplace}, {"CodePane", modulePane}};
static const Kind kModule = {"CodeModule", kModuleMembers, 8, NULL};

/* CodePane */

static const Member kPaneMembers[] = {{"CodeModule", componentCodeModule}};
static const Kind kPane = {"CodePane", kPaneMembers, 1, NULL};

/* Window */

static HRESULT windowHandle(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnLong(r, (LONG)(INT_PTR)ide.mainWindow);
  return S_OK;
}
static const Member kWindowMembers[] = {{"hWnd", windowHandle}};
static const Kind kWindow = {"Window", kWindowMembers, 1, NULL};

/* CommandBars */

static HRESULT barsItem(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o;
  READ_ONLY(f);
  char name[64] = "";
  LONG index = 0;
  const VARIANT *key = argument(p, 0);
  const BOOL found = key && key->vt == VT_BSTR ? argText(p, 0, name, sizeof name) && _stricmp(name, "Add-Ins") == 0
                                               : argLong(p, 0, &index) && index == 1;
  /* Office's command bars raise for a bar they do not have. */
  if (!found) return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  returnObject(r, ide.addIns);
  return S_OK;
}
static const Member kBarsMembers[] = {{"Count", projectsCount}, {"Item", barsItem}};
static const Kind kBars = {"CommandBars", kBarsMembers, 2, NULL};

/* CommandBar */

static HRESULT barName(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnText(r, "Add-Ins");
  return S_OK;
}
static HRESULT barControls(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnObject(r, ide.barControls);
  return S_OK;
}
static const Member kBarMembers[] = {{"Name", barName}, {"Controls", barControls}};
static const Kind kBar = {"CommandBar", kBarMembers, 2, NULL};

/* CommandBarControl */

static int buttonIndexOf(const IdeObject *button) {
  for (int i = 0; i < ide.buttonCount; ++i)
    if (ide.buttons[i] == button) return i;
  return -1;
}

static HRESULT buttonCaption(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  Button *button = o->state;
  if (reading(f)) {
    returnText(r, button->caption);
    return S_OK;
  }
  VARIANT value;
  VariantInit(&value);
  const VARIANT *given = putValue(p);
  HRESULT hr = given ? VariantChangeType(&value, (VARIANT *)given, 0, VT_BSTR) : DISP_E_PARAMNOTFOUND;
  if (SUCCEEDED(hr))
    WideCharToMultiByte(CP_ACP, 0, value.bstrVal, -1, button->caption, sizeof button->caption, NULL, NULL);
  VariantClear(&value);
  return FAILED(hr) ? raiseError(e, kTypeMismatch, "Type mismatch") : S_OK;
}
static HRESULT buttonDelete(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)p, (void)r;
  READ_ONLY(f);
  const int index = buttonIndexOf(o);
  if (index < 0) return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  memmove(&ide.buttons[index], &ide.buttons[index + 1], (size_t)(ide.buttonCount - index - 1) * sizeof(IdeObject *));
  --ide.buttonCount;
  countedDrop(&o->counted);
  return S_OK;
}
static const Member kButtonMembers[] = {{"Caption", buttonCaption}, {"Delete", buttonDelete}};
static const Kind kButton = {"CommandBarControl", kButtonMembers, 2, NULL};

/* CommandBarControls */

static HRESULT controlsCount(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o, (void)p, (void)e;
  READ_ONLY(f);
  returnLong(r, ide.buttonCount);
  return S_OK;
}
static HRESULT controlsItem(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o;
  READ_ONLY(f);
  LONG index = 0;
  if (!argLong(p, 0, &index) || index < 1 || index > ide.buttonCount)
    return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  returnObject(r, ide.buttons[index - 1]);
  return S_OK;
}
static HRESULT controlsAdd(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o;
  READ_ONLY(f);
  LONG type = kButtonType;
  if (argument(p, 0) && !argLong(p, 0, &type)) return raiseError(e, kTypeMismatch, "Type mismatch");
  if (type != kButtonType || ide.buttonsMade == kMaxButtons)
    return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  char label[32];
  snprintf(label, sizeof label, "CommandBarControl %d", ide.buttonsMade + 1);
  Button *state = &ide.buttonState[ide.buttonsMade++];
  state->caption[0] = '\0';
  IdeObject *button = ideObjectNew(&kButton, state, label);
  ide.buttons[ide.buttonCount++] = button;
  returnObject(r, button);
  return S_OK;
}
static const Member kControlsMembers[] = {{"Count", controlsCount}, {"Item", controlsItem}, {"Add", controlsAdd}};
static const Kind kControls = {"CommandBarControls", kControlsMembers, 3, NULL};

/* Events */

static HRESULT eventsOfButton(IdeObject *o, WORD f, DISPPARAMS *p, VARIANT *r, EXCEPINFO *e) {
  (void)o;
  READ_ONLY(f);
  IdeObject *button = ideObjectOf(argObject(p, 0));
  if (!button || button->kind != &kButton) return raiseError(e, kTypeMismatch, "Type mismatch");
  if (ide.sourceCount == kMaxSources) return raiseError(e, kInvalidCall, "Invalid procedure call or argument");
  char label[48];
  snprintf(label, sizeof label, "CommandBarEvents %d", ide.sourceCount + 1);
  IdeObject *source = eventSourceNew(button, label);
  ide.sources[ide.sourceCount++] = source;
  returnObject(r, source);
  return S_OK;
}
static const Member kEventsMembers[] = {{"CommandBarEvents", eventsOfButton}};
static const Kind kEvents = {"Events", kEventsMembers, 1, NULL};

static const Kind kAddIn = {"AddIn", NULL, 0, NULL};

void ideCreate(HWND mainWindow, const char *projectFile, const char *classFile) {
  ide.mainWindow = mainWindow;
  snprintf(ide.projectFile, sizeof ide.projectFile, "%s", projectFile);
  snprintf(ide.classFile, sizeof ide.classFile, "%s", classFile);
  snprintf(ide.folder, sizeof ide.folder, "%s", projectFile);
  char *slash = strrchr(ide.folder, '\\');
  if (slash) *slash = '\0';
  ide.vbe = ideObjectNew(&kVbe, NULL, "VBE");
  ide.projects = ideObjectNew(&kProjects, NULL, "VBProjects");
  ide.project = ideObjectNew(&kProject, NULL, "VBProject");
  ide.components = ideObjectNew(&kComponents, NULL, "VBComponents");
  ide.component = ideObjectNew(&kComponent, NULL, "VBComponent");
  ide.codeModule = ideObjectNew(&kModule, NULL, "CodeModule");
  ide.codePane = ideObjectNew(&kPane, NULL, "CodePane");
  ide.commandBars = ideObjectNew(&kBars, NULL, "CommandBars");
  ide.addIns = ideObjectNew(&kBar, NULL, "CommandBar");
  ide.barControls = ideObjectNew(&kControls, NULL, "CommandBarControls");
  ide.events = ideObjectNew(&kEvents, NULL, "Events");
  ide.window = ideObjectNew(&kWindow, NULL, "Window");
  ide.addIn = ideObjectNew(&kAddIn, NULL, "AddIn");
}

IDispatch *ideVBE(void) { return dispatchOf(ide.vbe); }
IDispatch *ideAddIn(void) { return dispatchOf(ide.addIn); }

int ideButtonCount(void) { return ide.buttonCount; }

const char *ideButtonCaption(int index) {
  return index >= 1 && index <= ide.buttonCount ? ((Button *)ide.buttons[index - 1]->state)->caption : "";
}

void ideClickButton(int index) {
  if (!check(index >= 1 && index <= ide.buttonCount, "no button %d to click", index)) return;
  logCall("(the user clicks %s)", ide.buttons[index - 1]->counted.label);
  for (int i = 0; i < ide.sourceCount; ++i)
    if (eventSourceControl(ide.sources[i]) == ide.buttons[index - 1]) eventSourceClick(ide.sources[i]);
}

int ideEventSinks(void) {
  int sinks = 0;
  for (int i = 0; i < ide.sourceCount; ++i) sinks += eventSourceSinks(ide.sources[i]);
  return sinks;
}

int ideOtherSinks(void) {
  int sinks = 0;
  for (int i = 0; i < ide.sourceCount; ++i) sinks += eventSourceOtherSinks(ide.sources[i]);
  return sinks;
}

void ideRelease(void) {
  IdeObject *const all[] = {ide.vbe,        ide.projects,    ide.project, ide.components, ide.component,
                            ide.codeModule, ide.codePane,    ide.commandBars, ide.addIns,  ide.barControls,
                            ide.events,     ide.window,      ide.addIn};
  for (size_t i = 0; i < sizeof all / sizeof *all; ++i) countedDrop(&all[i]->counted);
  for (int i = 0; i < ide.buttonCount; ++i) countedDrop(&ide.buttons[i]->counted);
  for (int i = 0; i < ide.sourceCount; ++i) countedDrop(&ide.sources[i]->counted);
}
