#ifndef CLIENT_IDE_OBJECT_H
#define CLIENT_IDE_OBJECT_H

/* An object of the client's IDE: IDispatch over a table of members, as the
 * IDE's objects answer late binding (names in any case, DISPIDs from 1 in
 * table order). Every call is written to the call log; a name the table
 * lacks fails the run, since the client implements exactly the members the
 * library uses. */
#include <windows.h>
#include <oleauto.h>

#include "counted.h"

typedef struct IdeObject IdeObject;

/* One member: a property read, a property write (`flags` says which) or a
 * method call, given the member's `value` (what a read-only property
 * gives, for the readers below). A failure is raised with raiseError. */
typedef HRESULT (*MemberCall)(IdeObject *self, const void *value, WORD flags, DISPPARAMS *params, VARIANT *result,
                              EXCEPINFO *error);

typedef struct {
  const char *name;
  MemberCall call;
  const void *value;
} Member;

/* Read-only properties: `value` points at an IdeObject* (the object it
 * names when read), a text, a LONG or a BOOL. */
HRESULT readObject(IdeObject *self, const void *value, WORD flags, DISPPARAMS *params, VARIANT *result,
                   EXCEPINFO *error);
HRESULT readText(IdeObject *self, const void *value, WORD flags, DISPPARAMS *params, VARIANT *result, EXCEPINFO *error);
HRESULT readLong(IdeObject *self, const void *value, WORD flags, DISPPARAMS *params, VARIANT *result, EXCEPINFO *error);
HRESULT readBool(IdeObject *self, const void *value, WORD flags, DISPPARAMS *params, VARIANT *result, EXCEPINFO *error);
/* A property read or a method call, not a write. */
BOOL reading(WORD flags);

typedef struct {
  const char *name;
  const Member *members;
  int memberCount;
  /* Interfaces besides IUnknown and IDispatch (may be null). */
  void *(*otherInterface)(IdeObject *self, REFIID iid);
} Kind;

struct IdeObject {
  IDispatch dispatch; /* first, so an IDispatch* of ours is an IdeObject* */
  Counted counted;
  const Kind *kind;
  void *state;
};

/* Memory for an object that is never freed (calls after its last release
 * are then seen, not crashes); the run ends when there is none. */
void *newObjectMemory(size_t size, const char *what);
/* A new object with the client's own reference. */
IdeObject *ideObjectNew(const Kind *kind, void *state, const char *label);
IDispatch *dispatchOf(IdeObject *object);
/* The object behind an interface the library hands back, if it is one of ours. */
IdeObject *ideObjectOf(IUnknown *unknown);

/* Positional argument `position` (0: the first declared), references
 * followed; null when not given or omitted. */
const VARIANT *argument(const DISPPARAMS *params, UINT position);
BOOL argLong(const DISPPARAMS *params, UINT position, LONG *out);
/* The text as the system's ANSI code page. */
BOOL argText(const DISPPARAMS *params, UINT position, char *out, int capacity);
IUnknown *argObject(const DISPPARAMS *params, UINT position);
/* The value of a property write. */
const VARIANT *putValue(const DISPPARAMS *params);

void returnLong(VARIANT *result, LONG value);
void returnBool(VARIANT *result, BOOL value);
void returnText(VARIANT *result, const char *ansi);
/* AddRefs the object; null is Nothing. */
void returnObject(VARIANT *result, IdeObject *object);

/* A run-time error of the IDE: VB's number and description. */
HRESULT raiseError(EXCEPINFO *error, WORD number, const char *description);

/* A VARIANT for the call log: 12, "text", &12, <CodeModule>... */
void describeVariant(const VARIANT *value, char *out, int capacity);

#endif
