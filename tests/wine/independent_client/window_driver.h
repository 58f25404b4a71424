#ifndef CLIENT_WINDOW_DRIVER_H
#define CLIENT_WINDOW_DRIVER_H

/* A user at the add-ins' native windows, by window messages only (a
 * button's click message, a dialog's OK), so a busy machine cannot lose
 * its input. Steps are performed from a timer of this thread, in whatever
 * message loop runs: the library's modal windows, its file dialog, its
 * waiting loops, or the client's own (driveRun). Each step waits until its
 * window is there and takes input; one that waits too long fails the run,
 * and every window the add-ins left open is then closed, so a wrong turn
 * fails instead of hanging. A message box no step expects fails the run and
 * is answered. */
#include <windows.h>

typedef struct {
  const char *what;
  /* The window to act on once it is there and takes input, else null. */
  HWND (*ready)(void);
  void (*act)(HWND target);
} Step;

/* Starts performing `steps` (kept by the caller); the add-ins' windows are
 * those owned by `ideWindow`. */
void driveStart(const Step *steps, int count, HWND ideWindow);
/* The client's own message loop until the steps are done or abandoned, for
 * at most `limitMs` (then they are abandoned). */
void driveRun(DWORD limitMs);
void driveStop(void);

HWND driverIdeWindow(void);
/* The visible window owned by the IDE's main window that has a visible
 * child with this text, or null. */
HWND addInWindowWith(const char *childText);
/* The visible child of `parent` with this text, or null. */
HWND childWithText(HWND parent, const char *text);
/* The visible child of `parent` whose text holds `part`, or null. */
HWND childWithTextPart(HWND parent, const char *part);
/* The first visible child of `parent` of this window class, or null. */
HWND childOfClass(HWND parent, const char *className);
/* The visible dialog (a message box, a file dialog) of this thread with this title, or null. */
HWND dialogTitled(const char *title);
/* Visible, enabled and in an enabled window. */
BOOL takesInput(HWND window);
/* The window's text as ANSI. */
void textOf(HWND window, char *out, int capacity);

#endif
