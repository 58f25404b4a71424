/*
 * Plays a list of steps against the windows of the current thread, from a 50 ms thread timer whose
 * callback is tick. On a tick, the current step's ready() looks for its window, sweep answers
 * dialogs other than that one, and act() runs once the window has stayed ready. The finders run a
 * Windows enumeration with a Search record that the callback fills in. The shared state sits in
 * drive, so one run at a time is possible: driveStart first, then a message loop such as driveRun,
 * then driveStop. A step or run that takes too long switches drive to abandoned, after which ticks
 * only close windows.
 */
#include "window_driver.h"

#include <stdio.h>
#include <string.h>

#include "check.h"

enum { kTickMs = 50, kStepPatienceMs = 60000, kAbandonPatienceMs = 15000, kSettleTicks = 2 };

static struct {
  const Step *steps;
  int count, next;
  HWND ide;
  UINT_PTR timer;
  DWORD since;    /* when the current step began to wait */
  int readyTicks; /* ticks in a row the current step's window was ready */
  BOOL abandoned, ticking;
} drive;

typedef struct {
  const char *text;
  const char *className;
  HWND owner;
  HWND found;
  BOOL part; /* the text need only be held */
} Search;

/* A null window gives an empty string. The terminator is written before anything else, so capacity
   must be at least 1. */
void textOf(HWND window, char *out, int capacity) {
  out[0] = '\0';
  if (window) GetWindowTextA(window, out, capacity);
}

/* Compares the class name if the search has one, else the text. Returning FALSE ends the
   enumeration, so the first visible match wins. */
static BOOL CALLBACK matchChild(HWND window, LPARAM data) {
  Search *search = (Search *)data;
  if (!IsWindowVisible(window)) return TRUE;
  char text[256];
  if (search->className) GetClassNameA(window, text, sizeof text);
  else textOf(window, text, sizeof text);
  const char *wanted = search->className ? search->className : search->text;
  if (search->part ? !strstr(text, wanted) : strcmp(text, wanted) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

/* The parent is tested because EnumChildWindows with a null parent would go through the top-level
   windows instead. Grandchildren are searched too. */
HWND childWithText(HWND parent, const char *text) {
  Search search = {text, NULL, NULL, NULL, FALSE};
  if (parent) EnumChildWindows(parent, matchChild, (LPARAM)&search);
  return search.found;
}

HWND childWithTextPart(HWND parent, const char *part) {
  Search search = {part, NULL, NULL, NULL, TRUE};
  if (parent) EnumChildWindows(parent, matchChild, (LPARAM)&search);
  return search.found;
}

HWND childOfClass(HWND parent, const char *className) {
  Search search = {NULL, className, NULL, NULL, FALSE};
  if (parent) EnumChildWindows(parent, matchChild, (LPARAM)&search);
  return search.found;
}

static BOOL CALLBACK matchOwned(HWND window, LPARAM data) {
  Search *search = (Search *)data;
  if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != search->owner) return TRUE;
  if (!childWithText(window, search->text)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND addInWindowWith(const char *childText) {
  Search search = {childText, NULL, drive.ide, NULL, FALSE};
  EnumThreadWindows(GetCurrentThreadId(), matchOwned, (LPARAM)&search);
  return search.found;
}

static BOOL isDialog(HWND window) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  return strcmp(name, "#32770") == 0;
}

static BOOL CALLBACK matchDialog(HWND window, LPARAM data) {
  Search *search = (Search *)data;
  char title[256];
  textOf(window, title, sizeof title);
  if (!IsWindowVisible(window) || !isDialog(window) || strcmp(title, search->text) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

HWND dialogTitled(const char *title) {
  Search search = {title, NULL, NULL, NULL, FALSE};
  EnumThreadWindows(GetCurrentThreadId(), matchDialog, (LPARAM)&search);
  return search.found;
}

/* The root is checked as well: a modal dialog disables its owner window, while the buttons inside
   that owner still count as enabled themselves. */
BOOL takesInput(HWND window) {
  if (!window || !IsWindowVisible(window) || !IsWindowEnabled(window)) return FALSE;
  const HWND root = GetAncestor(window, GA_ROOT);
  return root && IsWindowEnabled(root);
}

HWND driverIdeWindow(void) { return drive.ide; }

static BOOL CALLBACK collectStatic(HWND window, LPARAM data) {
  char name[16] = "", text[256];
  GetClassNameA(window, name, sizeof name);
  textOf(window, text, sizeof text);
  char *all = (char *)data;
  /* 512 is the size of the buffer in sweepWindow. The 3 is for the " / " separator, and the strict
     comparison leaves room for the terminator; a text that does not fit is left out. */
  if (_stricmp(name, "Static") == 0 && text[0] && strlen(all) + strlen(text) + 3 < 512) {
    if (all[0]) strcat(all, " / ");
    strcat(all, text);
  }
  return TRUE;
}

/* Presses the first button a dialog has of OK, Yes, Cancel. */
static void answer(HWND dialog) {
  static const int kButtons[] = {IDOK, IDYES, IDCANCEL};
  for (size_t i = 0; i < sizeof kButtons / sizeof *kButtons; ++i)
    if (GetDlgItem(dialog, kButtons[i])) {
      /* Posted, not sent, so the timer callback returns before the dialog acts on the click. */
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kButtons[i], BN_CLICKED), (LPARAM)GetDlgItem(dialog, kButtons[i]));
      return;
    }
  PostMessageA(dialog, WM_CLOSE, 0, 0);
}

typedef struct {
  HWND expected;
  BOOL closeAddIns; /* also close the add-ins' own windows */
  int found;
} Sweep;

static BOOL CALLBACK sweepWindow(HWND window, LPARAM data) {
  Sweep *sweep = (Sweep *)data;
  if (!IsWindowVisible(window) || window == sweep->expected) return TRUE;
  if (isDialog(window)) {
    char title[128], texts[512] = "";
    textOf(window, title, sizeof title);
    EnumChildWindows(window, collectStatic, (LPARAM)texts);
    if (!drive.abandoned) fail("a box no step expected: \"%s\": %s", title, texts);
    answer(window);
    ++sweep->found;
  } else if (sweep->closeAddIns && GetWindow(window, GW_OWNER) == drive.ide) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    ++sweep->found;
  }
  return TRUE;
}

/* Answers the boxes no step expects (and, once abandoned, closes the
 * add-ins' windows); how many were found. */
static int sweep(HWND expected) {
  Sweep s = {expected, drive.abandoned, 0};
  EnumThreadWindows(GetCurrentThreadId(), sweepWindow, (LPARAM)&s);
  return s.found;
}

/* Restarting the clock gives the closing of windows its own 15 s, however long the failed step had
   waited. */
static void abandon(void) {
  drive.abandoned = TRUE;
  drive.since = GetTickCount();
}

static void CALLBACK tick(HWND window, UINT message, UINT_PTR id, DWORD now) {
  (void)window, (void)message, (void)id;
  /* act() or a sent message may run a message loop that delivers this timer again; ticking turns
     such nested calls away. No later step can run until act() returns, so an act must not wait for
     one. */
  if (drive.ticking || drive.next == drive.count) return;
  drive.ticking = TRUE;
  if (drive.abandoned) {
    /* Until the add-ins' windows are gone, or they will not go. */
    if (sweep(NULL) == 0 || now - drive.since > kAbandonPatienceMs) drive.next = drive.count;
  } else {
    const Step *step = &drive.steps[drive.next];
    const HWND target = step->ready();
    /* Runs after ready(), so that the box the step is waiting for is spared. */
    sweep(target);
    /* One miss starts the count again: ready, missing, ready gives 1, and only a second ready tick
       in a row reaches kSettleTicks. */
    drive.readyTicks = target ? drive.readyTicks + 1 : 0;
    if (drive.readyTicks >= kSettleTicks) {
      logCall("(the user: %s)", step->what);
      step->act(target);
      ++drive.next;
      drive.readyTicks = 0;
      drive.since = now;
    } else if (now - drive.since > kStepPatienceMs) {
      fail("the user waited %d s in vain for %s", kStepPatienceMs / 1000, step->what);
      abandon();
    }
  }
  drive.ticking = FALSE;
}

void driveStart(const Step *steps, int count, HWND ideWindow) {
  drive.steps = steps;
  drive.count = count;
  drive.next = 0;
  drive.ide = ideWindow;
  drive.since = GetTickCount();
  drive.readyTicks = 0;
  drive.abandoned = FALSE;
  /* Without a window, the timer's messages go to the thread's queue, and any loop that dispatches
     them calls tick. */
  drive.timer = SetTimer(NULL, 0, kTickMs, tick);
  check(drive.timer != 0, "no timer for the user's steps");
}

void driveRun(DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (drive.next < drive.count) {
    /* Testing abandoned keeps the failure from being reported on every pass. The timer's messages
       wake GetMessageA, so the limit is looked at even when nothing else happens. */
    if (GetTickCount() - start > limitMs && !drive.abandoned) {
      fail("the user's steps took more than %lu s", (unsigned long)(limitMs / 1000));
      abandon();
    }
    MSG message;
    const BOOL got = GetMessageA(&message, NULL, 0, 0);
    if (got == 0 || got == -1) {
      fail("the client's message loop ended (%d)", got);
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void driveStop(void) {
  if (drive.timer) KillTimer(NULL, drive.timer);
  drive.timer = 0;
}
