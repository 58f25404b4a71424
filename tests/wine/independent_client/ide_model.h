#ifndef CLIENT_IDE_MODEL_H
#define CLIENT_IDE_MODEL_H

/* The client's IDE, as the add-in reaches it by late binding from the VBE
 * that OnConnection hands it: one project of one class module (code_module.h),
 * active in a code pane; the Office command bars with an "Add-Ins" menu; the
 * events of its buttons (event_source.h); a main window. */
#include <windows.h>

/* `project` and `classFile` are the files the project and its class are
 * saved in (full paths); the add-ins' windows are owned by `mainWindow`. */
void ideCreate(HWND mainWindow, const char *projectFile, const char *classFile);
IDispatch *ideVBE(void);
/* The AddIn object an IDE passes as AddInInst. */
IDispatch *ideAddIn(void);

int ideButtonCount(void);
const char *ideButtonCaption(int index); /* from 1 */
/* A click on button `index`: Click on every event source handed out for it. */
void ideClickButton(int index);
/* Sinks advised on the event sources handed out so far: on the command bar
 * events points, and on the other points. */
int ideEventSinks(void);
int ideOtherSinks(void);

/* The client lets go of every object it made. */
void ideRelease(void);

#endif
