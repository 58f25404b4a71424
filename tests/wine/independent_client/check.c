/*
 * Keeps failures and logged calls in fixed tables and turns them into an XML report at the end. A
 * phase stores only the index of its first failure, so it owns the failures from there up to the
 * next phase's index. Calls are kept as text in the order made; a caller takes callCount() as a
 * mark before an action and passes it to expectCalls() or countCalls() to see only what came
 * after. The counters have no locking, so one thread is expected to use them.
 */
#include "check.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

enum { kMaxPhases = 64, kMaxFailures = 256, kMaxCalls = 4096, kLineLength = 512 };

typedef struct {
  char name[96];
  int firstFailure;
} Phase;

static Phase phases[kMaxPhases];
static int phaseCount;
static char failures[kMaxFailures][kLineLength];
/* Goes on counting past kMaxFailures, though only the first 256 texts are kept, so failureCount()
   stays exact. */
static int failuresSeen;
static char *calls[kMaxCalls];
static int callsSeen;

void phase(const char *name) {
  /* With the table full no phase is added, and later failures fall to the last one. */
  if (phaseCount == kMaxPhases) return;
  snprintf(phases[phaseCount].name, sizeof phases[phaseCount].name, "%s", name);
  phases[phaseCount].firstFailure = failuresSeen;
  ++phaseCount;
  printf("== %s\n", name);
}

static void failv(const char *format, va_list args) {
  char text[kLineLength];
  vsnprintf(text, sizeof text, format, args);
  printf("FAILED: %s\n", text);
  fflush(stdout);
  if (failuresSeen < kMaxFailures) memcpy(failures[failuresSeen], text, sizeof text);
  ++failuresSeen;
}

void fail(const char *format, ...) {
  va_list args;
  va_start(args, format);
  failv(format, args);
  va_end(args);
}

BOOL check(BOOL holds, const char *format, ...) {
  if (holds) return TRUE;
  va_list args;
  va_start(args, format);
  failv(format, args);
  va_end(args);
  return FALSE;
}

int failureCount(void) { return failuresSeen; }

void logCall(const char *format, ...) {
  char text[kLineLength];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  /* The first call too many records one failure and moves the count to 4097, so that later ones
     return silently below. callCount() hides this extra step. */
  if (callsSeen == kMaxCalls) {
    fail("more than %d calls on the IDE's objects", kMaxCalls);
    ++callsSeen;
    return;
  }
  if (callsSeen > kMaxCalls) return;
  calls[callsSeen] = _strdup(text);
  ++callsSeen;
}

int callCount(void) { return callsSeen < kMaxCalls ? callsSeen : kMaxCalls; }

const char *callAt(int index) { return index >= 0 && index < callCount() ? calls[index] : ""; }

/* Other calls may lie between the matches. With calls A, B, C, expecting A, C holds and expecting
   C, A fails. */
BOOL expectCalls(int from, const char *const *expected, int count, const char *what) {
  int at = from;
  for (int i = 0; i < count; ++i) {
    while (at < callCount() && !strstr(calls[at], expected[i])) ++at;
    if (at == callCount()) {
      fail("%s: no call %s (after call %d)", what, expected[i], from);
      return FALSE;
    }
    /* Steps past the match, so one call cannot serve two expected entries. */
    ++at;
  }
  return TRUE;
}

int countCalls(int from, const char *part) {
  int found = 0;
  for (int i = from; i < callCount(); ++i)
    if (strstr(calls[i], part)) ++found;
  return found;
}

static void writeEscaped(FILE *out, const char *text) {
  for (; *text; ++text) switch (*text) {
      case '&': fputs("&amp;", out); break;
      case '<': fputs("&lt;", out); break;
      case '>': fputs("&gt;", out); break;
      case '"': fputs("&quot;", out); break;
      default: fputc(*text, out);
    }
}

BOOL writeReport(const char *path) {
  FILE *out = fopen(path, "w");
  if (!out) return FALSE;
  int failedPhases = 0;
  for (int p = 0; p < phaseCount; ++p) {
    /* If this phase starts at 2 and the next at 5, it owns failures 2, 3 and 4; the last phase
       runs to the total. */
    const int end = p + 1 < phaseCount ? phases[p + 1].firstFailure : failuresSeen;
    if (end > phases[p].firstFailure) ++failedPhases;
  }
  fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  fprintf(out, "<testsuites tests=\"%d\" failures=\"%d\" errors=\"0\" name=\"IndependentClient\">\n", phaseCount,
          failedPhases);
  fprintf(out, "<testsuite name=\"IndependentClient\" tests=\"%d\" failures=\"%d\" errors=\"0\">\n", phaseCount,
          failedPhases);
  for (int p = 0; p < phaseCount; ++p) {
    fputs("<testcase classname=\"IndependentClient\" name=\"", out);
    writeEscaped(out, phases[p].name);
    fputs("\">\n", out);
    const int end = p + 1 < phaseCount ? phases[p + 1].firstFailure : failuresSeen;
    for (int f = phases[p].firstFailure; f < end && f < kMaxFailures; ++f) {
      fputs("<failure message=\"", out);
      writeEscaped(out, failures[f]);
      fputs("\"/>\n", out);
    }
    fputs("</testcase>\n", out);
  }
  fputs("<system-out>\n", out);
  for (int i = 0; i < callCount(); ++i) {
    writeEscaped(out, calls[i]);
    fputc('\n', out);
  }
  fputs("</system-out>\n</testsuite>\n</testsuites>\n", out);
  /* Buffered text may reach the disk only here, so a failed close means a failed report. */
  return fclose(out) == 0;
}
