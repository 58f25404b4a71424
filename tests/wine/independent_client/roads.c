/*
 * Walks the add-in's windows along two fixed sequences of steps, one for the formatter and one for
 * the indexer. Each step pairs a function that gives a window once the awaited state is reached,
 * and null until then, with a function that acts on that window. formatterRoad must run before its
 * steps do, since it stores the path that chooseBackup types.
 */
#include "roads.h"

#include <stdio.h>
#include <string.h>

#include "check.h"

static const char kCaption[] = "Vantrel [ClientProject]";
static const char kNext[] = "&Next   >>";
static const char kFormat[] = "&Format Code";
static char backup[MAX_PATH];

static HWND formatterWindow(void) { return addInWindowWith(kFormat); }

/* Null covers both a button that is absent and one that does not take input yet. */
static HWND buttonThatTakesInput(HWND window, const char *caption) {
  const HWND button = childWithText(window, caption);
  return takesInput(button) ? button : NULL;
}

/* Posted, not sent: a sent click would return only after its handler, which may be running a modal
   dialog. */
static void press(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

static void checkCaption(HWND button) {
  char caption[128];
  textOf(GetAncestor(button, GA_ROOT), caption, sizeof caption);
  check(strcmp(caption, kCaption) == 0, "the window's caption is \"%s\"", caption);
}

static HWND nextReady(void) { return buttonThatTakesInput(addInWindowWith(kNext), kNext); }
static void next(HWND button) {
  checkCaption(button);
  press(button);
}

static HWND selectReady(void) { return buttonThatTakesInput(formatterWindow(), "&Select ..."); }
static void askForBackup(HWND button) {
  checkCaption(button);
  press(button);
}

static HWND saveDialogReady(void) {
  const HWND dialog = dialogTitled("Save As");
  return takesInput(GetDlgItem(dialog, IDOK)) ? dialog : NULL;
}
static void chooseBackup(HWND dialog) {
  /* The name box is the dialog's first edit control (in its combo box). */
  const HWND name = childOfClass(dialog, "Edit");
  char proposed[MAX_PATH];
  textOf(name, proposed, sizeof proposed);
  check(strcmp(proposed, "ClientClass_bak.cls") == 0, "the backup proposed is \"%s\"", proposed);
  SetWindowTextA(name, backup);
  /* The same notification the dialog gets from a click on its OK button. It is posted after the
     name is set, so the dialog reads the new path. */
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
}

static HWND formatReady(void) { return buttonThatTakesInput(formatterWindow(), kFormat); }

/* The run is over once its Stop button is gone. */
static HWND addReady(void) {
  const HWND window = formatterWindow();
  return childWithText(window, "S&top") ? NULL : buttonThatTakesInput(window, "&Add to Module");
}

/* Waiting for this message keeps the window open until the write-back is reported. */
static HWND closeReady(void) {
  const HWND window = formatterWindow();
  return childWithTextPart(window, "Formatted code written to the code module..")
             ? buttonThatTakesInput(window, "&Close")
             : NULL;
}

/* A ready function must give a window to succeed, so the IDE's own window stands for "all closed";
   the step's action ignores it. */
static HWND formatterGone(void) { return addInWindowWith(kNext) || formatterWindow() ? NULL : driverIdeWindow(); }
static void nothing(HWND window) { (void)window; }

static const Step kFormatterRoad[] = {
    {"the selection window's \"&Next   >>\"", nextReady, next},
    {"the formatter's \"&Select ...\"", selectReady, askForBackup},
    {"the save dialog", saveDialogReady, chooseBackup},
    {"\"&Format Code\"", formatReady, press},
    {"\"&Add to Module\"", addReady, press},
    {"\"&Close\" after the write-back", closeReady, press},
    {"the formatter's windows closed", formatterGone, nothing},
};

/* The path is copied, so the caller's buffer may go. The table is static and not to be freed. */
const Step *formatterRoad(const char *backupPath, int *count) {
  snprintf(backup, sizeof backup, "%s", backupPath);
  *count = sizeof kFormatterRoad / sizeof *kFormatterRoad;
  return kFormatterRoad;
}

static const char kJustExit[] = "&Nothing .. Just Exit";

static HWND justExitReady(void) { return buttonThatTakesInput(addInWindowWith(kJustExit), kJustExit); }
static HWND startWindowGone(void) { return addInWindowWith(kJustExit) ? NULL : driverIdeWindow(); }

static const Step kIndexerRoad[] = {
    {"the indexer's \"&Nothing .. Just Exit\"", justExitReady, press},
    {"the indexer's start window closed", startWindowGone, nothing},
};

const Step *indexerRoad(int *count) {
  *count = sizeof kIndexerRoad / sizeof *kIndexerRoad;
  return kIndexerRoad;
}
