/*
 * Plays the source side of COM connection points for one control. eventSourceNew builds a Source
 * with two embedded points; a caller reaches a point through the container, by identifier or by
 * enumeration, and advise stores the sink's interface in a slot of that point. eventSourceClick
 * later walks the slots of the events point and invokes each sink found there. The container has
 * no count of its own and uses the source object's, while the points and enumerators each carry
 * one.
 */
#include "event_source.h"

#include <ocidl.h>
#include <olectl.h>
#include <stdio.h>
#include <string.h>

#include "check.h"
#include "extensibility.h"

enum { kMaxSinks = 8 };

typedef struct Source Source;

typedef struct {
  /* The interface must stay the first member here, and likewise in Source and PointEnum: the
     helpers below turn an interface pointer back into its struct by a plain cast, which holds only
     at offset 0. */
  IConnectionPoint iface;
  Counted counted;
  Source *source;
  const IID *iid;
  IUnknown *sinks[kMaxSinks]; /* the sink's answer for `iid`, by cookie - 1 */
} Point;

struct Source {
  IConnectionPointContainer container;
  IdeObject *object;
  IdeObject *control;
  Point events;
  Point other;
};

typedef struct {
  IEnumConnectionPoints iface;
  Counted counted;
  Source *source;
  ULONG position;
} PointEnum;

static Source *sourceOfContainer(IConnectionPointContainer *container) { return (Source *)container; }
static Point *pointOf(IConnectionPoint *iface) { return (Point *)iface; }
static PointEnum *enumOf(IEnumConnectionPoints *iface) { return (PointEnum *)iface; }

static const char *nameOf(const Point *point) {
  return point == &point->source->events ? "the command bar events point" : "the property notification point";
}

/* The container: its references are the source object's. */

static HRESULT STDMETHODCALLTYPE containerQueryInterface(IConnectionPointContainer *container, REFIID iid, void **out) {
  /* Queries go to the object's own dispatch interface, so the container and the object answer as
     one COM identity. */
  IDispatch *dispatch = dispatchOf(sourceOfContainer(container)->object);
  return dispatch->lpVtbl->QueryInterface(dispatch, iid, out);
}
static ULONG STDMETHODCALLTYPE containerAddRef(IConnectionPointContainer *container) {
  return countedAddRef(&sourceOfContainer(container)->object->counted);
}
static ULONG STDMETHODCALLTYPE containerRelease(IConnectionPointContainer *container) {
  return countedRelease(&sourceOfContainer(container)->object->counted);
}

/* Declared early because enumConnectionPoints and enumClone both call it, while its body needs
   kEnumVtbl, which in turn needs enumClone. */
static HRESULT newEnum(Source *source, ULONG position, IEnumConnectionPoints **out);

static HRESULT STDMETHODCALLTYPE enumConnectionPoints(IConnectionPointContainer *container,
                                                      IEnumConnectionPoints **out) {
  Source *source = sourceOfContainer(container);
  logCall("%s.EnumConnectionPoints", source->object->counted.label);
  if (!out) return E_POINTER;
  return newEnum(source, 0, out);
}

static HRESULT STDMETHODCALLTYPE findConnectionPoint(IConnectionPointContainer *container, REFIID iid,
                                                     IConnectionPoint **out) {
  Source *source = sourceOfContainer(container);
  /* A GUID in text form takes 38 characters with its braces, 39 with the terminator, so 40 is
     enough for both buffers. */
  wchar_t text[40] = L"";
  char ansi[40] = "";
  StringFromGUID2(iid, text, 40);
  WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, NULL, NULL);
  logCall("%s.FindConnectionPoint(%s)", source->object->counted.label, ansi);
  if (!out) return E_POINTER;
  *out = NULL;
  Point *point = IsEqualIID(iid, &kIidCommandBarEvents)      ? &source->events
                 : IsEqualIID(iid, &IID_IPropertyNotifySink) ? &source->other
                                                             : NULL;
  if (!point) return CONNECT_E_NOCONNECTION;
  *out = &point->iface;
  /* The reference handed to the caller is counted on the point, not on the source object, so each
     is checked separately. */
  countedAddRef(&point->counted);
  return S_OK;
}

static const IConnectionPointContainerVtbl kContainerVtbl = {containerQueryInterface, containerAddRef, containerRelease,
                                                             enumConnectionPoints, findConnectionPoint};

/* A connection point. */

static HRESULT STDMETHODCALLTYPE pointQueryInterface(IConnectionPoint *iface, REFIID iid, void **out) {
  if (!out) return E_POINTER;
  *out = NULL;
  if (!IsEqualIID(iid, &IID_IUnknown) && !IsEqualIID(iid, &IID_IConnectionPoint)) return E_NOINTERFACE;
  *out = iface;
  countedAddRef(&pointOf(iface)->counted);
  return S_OK;
}
static ULONG STDMETHODCALLTYPE pointAddRef(IConnectionPoint *iface) { return countedAddRef(&pointOf(iface)->counted); }
static ULONG STDMETHODCALLTYPE pointRelease(IConnectionPoint *iface) {
  return countedRelease(&pointOf(iface)->counted);
}

static HRESULT STDMETHODCALLTYPE getConnectionInterface(IConnectionPoint *iface, IID *iid) {
  if (!iid) return E_POINTER;
  *iid = *pointOf(iface)->iid;
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE getConnectionPointContainer(IConnectionPoint *iface, IConnectionPointContainer **out) {
  if (!out) return E_POINTER;
  Source *source = pointOf(iface)->source;
  *out = &source->container;
  /* The container shares the source object's count, so the reference given out here must be taken
     there; containerRelease gives it back in the same place. */
  countedAddRef(&source->object->counted);
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE advise(IConnectionPoint *iface, IUnknown *sink, DWORD *cookie) {
  Point *point = pointOf(iface);
  logCall("%s.Advise on %s", point->source->object->counted.label, nameOf(point));
  if (!sink || !cookie) return E_POINTER;
  *cookie = 0;
  IUnknown *answer = NULL;
  /* QueryInterface already returns a reference. The slot keeps that one, so there is no extra
     AddRef, and unadvise releases it. */
  if (FAILED(sink->lpVtbl->QueryInterface(sink, point->iid, (void **)&answer))) return CONNECT_E_CANNOTCONNECT;
  /* The first empty slot is taken and the cookie is its index plus 1, so slot 2 gives cookie 3 and
     0 can never name a connection. A slot emptied by unadvise is used again, and its cookie with
     it. */
  for (int i = 0; i < kMaxSinks; ++i)
    if (!point->sinks[i]) {
      point->sinks[i] = answer;
      *cookie = (DWORD)i + 1;
      return S_OK;
    }
  /* All slots are taken, so the reference from QueryInterface has to go back or the sink would
     keep a count nobody releases. */
  answer->lpVtbl->Release(answer);
  return CONNECT_E_ADVISELIMIT;
}

static HRESULT STDMETHODCALLTYPE unadvise(IConnectionPoint *iface, DWORD cookie) {
  Point *point = pointOf(iface);
  logCall("%s.Unadvise on %s", point->source->object->counted.label, nameOf(point));
  /* The range test comes first, since the cookie is the caller's number and is used as an index. A
     cookie that was already unadvised finds an empty slot and gets the same answer. */
  if (cookie < 1 || cookie > kMaxSinks || !point->sinks[cookie - 1]) return CONNECT_E_NOCONNECTION;
  IUnknown *sink = point->sinks[cookie - 1];
  /* The slot is emptied before Release because Release can run the sink's own code, which might
     call back into this point. */
  point->sinks[cookie - 1] = NULL;
  sink->lpVtbl->Release(sink);
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE enumConnections(IConnectionPoint *iface, IEnumConnections **out) {
  (void)iface;
  if (out) *out = NULL;
  return E_NOTIMPL;
}

static const IConnectionPointVtbl kPointVtbl = {
    pointQueryInterface,         pointAddRef, pointRelease, getConnectionInterface,
    getConnectionPointContainer, advise,      unadvise,     enumConnections};

/* The enumeration: the other point, then the events' point. */
enum { kListedPoints = 2 };

/* NULL past the last position is what ends the loop in enumNext. The number of positions answered
   here must agree with kListedPoints, which enumSkip compares against. */
static Point *listedPoint(Source *source, ULONG position) {
  return position == 0 ? &source->other : position == 1 ? &source->events : NULL;
}

static HRESULT STDMETHODCALLTYPE enumQueryInterface(IEnumConnectionPoints *iface, REFIID iid, void **out) {
  if (!out) return E_POINTER;
  *out = NULL;
  if (!IsEqualIID(iid, &IID_IUnknown) && !IsEqualIID(iid, &IID_IEnumConnectionPoints)) return E_NOINTERFACE;
  *out = iface;
  countedAddRef(&enumOf(iface)->counted);
  return S_OK;
}
static ULONG STDMETHODCALLTYPE enumAddRef(IEnumConnectionPoints *iface) {
  return countedAddRef(&enumOf(iface)->counted);
}
static ULONG STDMETHODCALLTYPE enumRelease(IEnumConnectionPoints *iface) {
  return countedRelease(&enumOf(iface)->counted);
}

static HRESULT STDMETHODCALLTYPE enumNext(IEnumConnectionPoints *iface, ULONG count, IConnectionPoint **points,
                                          ULONG *fetched) {
  PointEnum *e = enumOf(iface);
  if (!points) return E_POINTER;
  ULONG given = 0;
  /* The count is tested before the lookup, so position moves only for points really handed out.
     From position 0 with count 3, the caller gets two points, fetched is 2, position ends at 2 and
     the result is S_FALSE. */
  for (Point *point; given < count && (point = listedPoint(e->source, e->position)) != NULL; ++given, ++e->position) {
    points[given] = &point->iface;
    countedAddRef(&point->counted);
  }
  if (fetched) *fetched = given;
  return given == count ? S_OK : S_FALSE;
}

static HRESULT STDMETHODCALLTYPE enumSkip(IEnumConnectionPoints *iface, ULONG count) {
  PointEnum *e = enumOf(iface);
  /* Landing exactly on the end still succeeds: from position 1, skipping 1 gives 2 and S_OK, while
     skipping 2 gives 3 and S_FALSE, after which enumNext finds nothing. */
  e->position += count;
  return e->position <= kListedPoints ? S_OK : S_FALSE;
}

static HRESULT STDMETHODCALLTYPE enumReset(IEnumConnectionPoints *iface) {
  enumOf(iface)->position = 0;
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE enumClone(IEnumConnectionPoints *iface, IEnumConnectionPoints **out) {
  if (!out) return E_POINTER;
  /* The copy starts at the current position and then moves on its own, as each enumerator has its
     own position and count. */
  return newEnum(enumOf(iface)->source, enumOf(iface)->position, out);
}

static const IEnumConnectionPointsVtbl kEnumVtbl = {enumQueryInterface, enumAddRef, enumRelease, enumNext,
                                                    enumSkip,           enumReset,  enumClone};

static HRESULT newEnum(Source *source, ULONG position, IEnumConnectionPoints **out) {
  PointEnum *e = newObjectMemory(sizeof *e, "a connection point list");
  e->iface.lpVtbl = (IEnumConnectionPointsVtbl *)&kEnumVtbl;
  e->source = source;
  e->position = position;
  char label[64];
  snprintf(label, sizeof label, "the connection point list of %s", source->object->counted.label);
  /* Starts with refs and own at 1. Once own is cleared below, checkCounts expects refs to reach 0,
     so a list the caller never releases is reported. */
  countedStart(&e->counted, label);
  /* Handed over: the caller's reference is the one it was born with. */
  e->counted.own = 0;
  *out = &e->iface;
  return S_OK;
}

/* The source object. */

static void *sourceInterface(IdeObject *object, REFIID iid) {
  Source *source = object->state;
  /* No reference is taken here; the function only maps an identifier to the embedded interface, or
     to NULL for one it does not have. */
  return IsEqualIID(iid, &IID_IConnectionPointContainer) ? &source->container : NULL;
}

static const Kind kSourceKind = {"CommandBarEvents", NULL, 0, sourceInterface};

/* The sink slots are not set here, so the point relies on newObjectMemory giving zeroed memory.
   The iid is kept as a pointer and must stay valid as long as the point; both callers pass
   constants. */
static void startPoint(Point *point, Source *source, const IID *iid, const char *what) {
  point->iface.lpVtbl = (IConnectionPointVtbl *)&kPointVtbl;
  point->source = source;
  point->iid = iid;
  char label[64];
  snprintf(label, sizeof label, "%s of %s", what, source->object->counted.label);
  countedStart(&point->counted, label);
}

IdeObject *eventSourceNew(IdeObject *control, const char *label) {
  Source *source = newObjectMemory(sizeof *source, label);
  source->container.lpVtbl = (IConnectionPointContainerVtbl *)&kContainerVtbl;
  source->control = control;
  /* The object must exist before the points are started, because startPoint builds their labels
     from the object's label. */
  source->object = ideObjectNew(&kSourceKind, source, label);
  startPoint(&source->events, source, &kIidCommandBarEvents, "the command bar events point");
  startPoint(&source->other, source, &IID_IPropertyNotifySink, "the property notification point");
  return source->object;
}

IdeObject *eventSourceControl(const IdeObject *source) { return ((const Source *)source->state)->control; }

static int sinksOf(const Point *point) {
  int count = 0;
  for (int i = 0; i < kMaxSinks; ++i)
    if (point->sinks[i]) ++count;
  return count;
}

int eventSourceSinks(const IdeObject *source) { return sinksOf(&((const Source *)source->state)->events); }
int eventSourceOtherSinks(const IdeObject *source) { return sinksOf(&((const Source *)source->state)->other); }

void eventSourceClick(IdeObject *object) {
  Source *source = object->state;
  /* Slots are read one at a time, so a sink that an earlier sink's handler unadvises is no longer
     called. */
  for (int i = 0; i < kMaxSinks; ++i) {
    /* The cast holds because advise stored the sink's answer for the events interface, a
       dispinterface, whose layout is that of IDispatch. */
    IDispatch *sink = (IDispatch *)source->events.sinks[i];
    if (!sink) continue;
    /* Declared inside the loop so that each sink starts with both flags False, and a change made
       by one is not blamed on the next. */
    VARIANT_BOOL handled = VARIANT_FALSE, cancelDefault = VARIANT_FALSE;
    VARIANT args[3]; /* last to first: the control, handled, CancelDefault */
    VariantInit(&args[2]);
    args[2].vt = VT_DISPATCH;
    args[2].pdispVal = dispatchOf(source->control);
    VariantInit(&args[1]);
    args[1].vt = VT_BYREF | VT_BOOL;
    args[1].pboolVal = &handled;
    VariantInit(&args[0]);
    args[0].vt = VT_BYREF | VT_BOOL;
    args[0].pboolVal = &cancelDefault;
    DISPPARAMS params = {args, NULL, 3, 0};
    EXCEPINFO error;
    /* Zeroed so that the strings a sink leaves unset are NULL, which SysFreeString accepts. Those
       it does set belong to the caller of Invoke and are freed below. */
    memset(&error, 0, sizeof error);
    UINT argError = 0;
    const HRESULT hr = sink->lpVtbl->Invoke(sink, kDispClick, &IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                            NULL, &error, &argError);
    check(hr == S_OK, "Click on %s: the add-in's sink answered 0x%08lx", source->object->counted.label,
          (unsigned long)hr);
    check(handled == VARIANT_FALSE && cancelDefault == VARIANT_FALSE,
          "Click on %s: the add-in changed handled or CancelDefault", source->object->counted.label);
    SysFreeString(error.bstrSource);
    SysFreeString(error.bstrDescription);
    SysFreeString(error.bstrHelpFile);
  }
}
