#ifndef CLIENT_COUNTED_H
#define CLIENT_COUNTED_H

/* The reference count of one object the client hands out. Every counted
 * object is listed, and its memory is kept until the program ends, so that a
 * call after the last release is seen instead of crashing. */
#include <windows.h>

typedef struct Counted {
  char label[64];
  LONG refs; /* every reference */
  LONG own;  /* the client's own among them: 1 until it drops the object */
  BOOL dead; /* released to 0 */
} Counted;

/* Lists `counted` with one reference, the client's own. */
void countedStart(Counted *counted, const char *label);
ULONG countedAddRef(Counted *counted);
ULONG countedRelease(Counted *counted);
/* The client lets go of its own reference. */
void countedDrop(Counted *counted);
/* Fails unless the object is still alive (for a call made on it). */
BOOL countedAlive(const Counted *counted, const char *call);
/* Fails for every object whose count is not the client's own: a reference
 * the library took and did not give back, or gave back once too often. */
void checkCounts(void);

#endif
