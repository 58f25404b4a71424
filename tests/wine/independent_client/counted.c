/*
 * Keeps two numbers for each object: refs moves with every AddRef and Release, while own changes
 * only when the client lets go. The two are equal exactly when nobody else holds a reference,
 * which checkCounts tests for each listed object, before or after the drops.
 */
#include "counted.h"

#include <stdio.h>

#include "check.h"

enum { kMaxCounted = 512 };

static Counted *listed[kMaxCounted];
static int listedCount;

void countedStart(Counted *counted, const char *label) {
  snprintf(counted->label, sizeof counted->label, "%s", label);
  counted->refs = 1;
  counted->own = 1;
  counted->dead = FALSE;
  if (listedCount < kMaxCounted) listed[listedCount++] = counted;
  else fail("more than %d objects handed out", kMaxCounted);
}

ULONG countedAddRef(Counted *counted) {
  if (counted->dead) fail("AddRef on %s after its last release", counted->label);
  return (ULONG)++counted->refs;
}

ULONG countedRelease(Counted *counted) {
  if (counted->refs <= 0) {
    fail("%s released once more than it was referenced", counted->label);
    return 0;
  }
  if (--counted->refs == 0) counted->dead = TRUE;
  return (ULONG)counted->refs;
}

void countedDrop(Counted *counted) {
  /* A repeated drop, or one on an object whose own was set to 0 at handover, releases nothing. */
  if (counted->own == 0) return;
  counted->own = 0;
  countedRelease(counted);
}

BOOL countedAlive(const Counted *counted, const char *call) {
  return check(!counted->dead, "%s called on %s after its last release", call, counted->label);
}

void checkCounts(void) {
  for (int i = 0; i < listedCount; ++i)
    check(listed[i]->refs == listed[i]->own, "%s: %ld references where the client holds %ld", listed[i]->label,
          listed[i]->refs, listed[i]->own);
}
