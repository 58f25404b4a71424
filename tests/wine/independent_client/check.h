#ifndef CLIENT_CHECK_H
#define CLIENT_CHECK_H

/* What the client found: its checks grouped in phases (each a test case of
 * the report), and the log of every call the library made on the IDE's
 * objects. */
#include <windows.h>

/* Starts the next phase; later failures belong to it. */
void phase(const char *name);
/* Records a failure of the current phase (printf-style) and prints it. */
void fail(const char *format, ...) __attribute__((format(printf, 1, 2)));
/* Records a failure unless `holds`; returns `holds`. */
BOOL check(BOOL holds, const char *format, ...) __attribute__((format(printf, 2, 3)));
int failureCount(void);

/* One line of the call log (printf-style). */
void logCall(const char *format, ...) __attribute__((format(printf, 1, 2)));
int callCount(void);
const char *callAt(int index);
/* Whether the calls from `from` on hold each of `expected` (substrings), in
 * that order; a failure names the first one missing. */
BOOL expectCalls(int from, const char *const *expected, int count, const char *what);
/* How many calls from `from` on hold `part`. */
int countCalls(int from, const char *part);

/* Writes the report in the test runner's XML form (test cases, failures, the
 * call log as the output); FALSE when it cannot be written. */
BOOL writeReport(const char *path);

#endif
