/*
 * Answers late-bound calls on the client's IDE objects from their tables of members. getIDsOfNames
 * turns a name into its table index plus one; invoke turns that DISPID back into the member, logs
 * the call and passes it to the member's function. Those functions take their arguments out of
 * DISPPARAMS through argument and its relatives, and fill the result through the return helpers,
 * which accept a null result. Objects made by ideObjectNew share one function table, which also
 * serves to recognise them when they come back as plain interface pointers.
 */
#include "ide_object.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check.h"

static IdeObject *asObject(IDispatch *dispatch) { return (IdeObject *)dispatch; }

static HRESULT STDMETHODCALLTYPE queryInterface(IDispatch *dispatch, REFIID iid, void **out) {
  if (!out) return E_POINTER;
  IdeObject *object = asObject(dispatch);
  *out = NULL;
  /* Both identities answer with the same pointer, as COM requires for comparing objects through
     IUnknown. */
  if (IsEqualIID(iid, &IID_IUnknown) || IsEqualIID(iid, &IID_IDispatch)) *out = dispatch;
  else if (object->kind->otherInterface) *out = object->kind->otherInterface(object, iid);
  if (!*out) return E_NOINTERFACE;
  /* The reference is taken on the object's own count, also when otherInterface supplied the
     pointer. */
  countedAddRef(&object->counted);
  return S_OK;
}

static ULONG STDMETHODCALLTYPE addRef(IDispatch *dispatch) { return countedAddRef(&asObject(dispatch)->counted); }
static ULONG STDMETHODCALLTYPE release(IDispatch *dispatch) { return countedRelease(&asObject(dispatch)->counted); }

/* A count of 0 tells the caller there is no type information, which leaves it with GetIDsOfNames
   and Invoke. */
static HRESULT STDMETHODCALLTYPE getTypeInfoCount(IDispatch *dispatch, UINT *count) {
  (void)dispatch;
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE getTypeInfo(IDispatch *dispatch, UINT index, LCID lcid, ITypeInfo **info) {
  (void)dispatch, (void)index, (void)lcid;
  if (info) *info = NULL;
  return DISP_E_BADINDEX;
}

static HRESULT STDMETHODCALLTYPE getIDsOfNames(IDispatch *dispatch, REFIID iid, LPOLESTR *names, UINT count, LCID lcid,
                                               DISPID *ids) {
  (void)iid, (void)lcid;
  IdeObject *object = asObject(dispatch);
  if (!names || !ids || count == 0) return E_INVALIDARG;
  /* Every id starts unknown, so a failed lookup and the names after the first leave a defined
     value behind. */
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  char name[128] = "";
  WideCharToMultiByte(CP_ACP, 0, names[0], -1, name, sizeof name, NULL, NULL);
  if (!countedAlive(&object->counted, name)) return E_UNEXPECTED;
  /* A match in the third row gives DISPID 3. The loop runs on after a match, so of two rows with
     the same name the later one would win. */
  for (int m = 0; m < object->kind->memberCount; ++m)
    if (_stricmp(name, object->kind->members[m].name) == 0) ids[0] = m + 1;
  if (ids[0] == DISPID_UNKNOWN) {
    fail("the library asked %s for %s, which the client's IDE does not have", object->counted.label, name);
    return DISP_E_UNKNOWNNAME;
  }
  /* Names after the first are parameter names, which the tables do not hold. A request for two
     names therefore reports failure, even though ids[0] is filled in. */
  return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

/* Writes the call as label.member(arguments) = value. snprintf returns the length the full text
   would have needed, so `at` can pass `capacity` when the text is cut; the comparisons in and
   after the loop stop further writes then. */
static void describeCall(const IdeObject *object, const Member *member, WORD flags, const DISPPARAMS *params, char *out,
                         int capacity) {
  int at = snprintf(out, (size_t)capacity, "%s.%s", object->counted.label, member->name);
  const BOOL isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  /* The value of a property write travels as a named argument: with cArgs 2 and cNamedArgs 1, one
     positional argument is left. */
  const UINT positional = params ? params->cArgs - params->cNamedArgs : 0;
  if (positional > 0) {
    at += snprintf(out + at, (size_t)(capacity - at), "(");
    for (UINT i = 0; i < positional && at < capacity; ++i) {
      char arg[96];
      /* Arguments are stored last to first: of three, i = 0 reads rgvarg[2]. */
      describeVariant(&params->rgvarg[params->cArgs - 1 - i], arg, sizeof arg);
      at += snprintf(out + at, (size_t)(capacity - at), "%s%s", i ? ", " : "", arg);
    }
    if (at < capacity) at += snprintf(out + at, (size_t)(capacity - at), ")");
  }
  if (isPut && at < capacity) {
    char value[96] = "?";
    if (putValue(params)) describeVariant(putValue(params), value, sizeof value);
    snprintf(out + at, (size_t)(capacity - at), " = %s", value);
  }
}

static HRESULT STDMETHODCALLTYPE invoke(IDispatch *dispatch, DISPID id, REFIID iid, LCID lcid, WORD flags,
                                        DISPPARAMS *params, VARIANT *result, EXCEPINFO *error, UINT *argError) {
  (void)iid, (void)lcid, (void)argError;
  IdeObject *object = asObject(dispatch);
  /* DISPIDs start at 1, so 0 (the default member) and the negative standard ids are refused here. */
  if (id < 1 || id > object->kind->memberCount) return DISP_E_MEMBERNOTFOUND;
  const Member *member = &object->kind->members[id - 1];
  char call[400];
  /* The text is made before the check that the object is alive, so a call on a dead object is
     logged and named too. */
  describeCall(object, member, flags, params, call, sizeof call);
  logCall("%s", call);
  if (!countedAlive(&object->counted, call)) return E_UNEXPECTED;
  /* A member that sets no result thus leaves VT_EMPTY. */
  if (result) VariantInit(result);
  return member->call(object, member->value, flags, params, result, error);
}

/* The entries are positional and must keep the order of IDispatchVtbl. */
static const IDispatchVtbl kDispatchVtbl = {queryInterface, addRef,        release, getTypeInfoCount,
                                            getTypeInfo,    getIDsOfNames, invoke};

/* Never returns null, so callers use the memory unchecked; it comes zeroed. */
void *newObjectMemory(size_t size, const char *what) {
  void *memory = calloc(1, size);
  if (!memory) {
    fail("out of memory for %s", what);
    ExitProcess(1);
  }
  return memory;
}

IdeObject *ideObjectNew(const Kind *kind, void *state, const char *label) {
  IdeObject *object = newObjectMemory(sizeof *object, label);
  object->dispatch.lpVtbl = (IDispatchVtbl *)&kDispatchVtbl;
  object->kind = kind;
  object->state = state;
  countedStart(&object->counted, label);
  return object;
}

IDispatch *dispatchOf(IdeObject *object) { return object ? &object->dispatch : NULL; }

/* Reads the function table through the pointer, so it must point at a live interface. An interface
   with another table gives null. */
IdeObject *ideObjectOf(IUnknown *unknown) {
  /* Ours by the table of functions: the library hands back what it was given. */
  return unknown && (const void *)unknown->lpVtbl == (const void *)&kDispatchVtbl ? asObject((IDispatch *)unknown)
                                                                                  : NULL;
}

/* With cArgs 3 and cNamedArgs 1, position 0 is rgvarg[2], position 1 is rgvarg[1] and position 2
   is null. Only references to a VARIANT are followed; other by-reference types reach the caller as
   they are. */
const VARIANT *argument(const DISPPARAMS *params, UINT position) {
  if (!params || position >= params->cArgs - params->cNamedArgs) return NULL;
  const VARIANT *arg = &params->rgvarg[params->cArgs - 1 - position];
  while (arg && arg->vt == (VT_BYREF | VT_VARIANT)) arg = arg->pvarVal;
  /* An omitted optional argument arrives as an error value with this code, and counts as not
     given. */
  if (!arg || (arg->vt == VT_ERROR && arg->scode == DISP_E_PARAMNOTFOUND)) return NULL;
  return arg;
}

/* The argument as `type`, in `out` (cleared by the caller). */
static BOOL argAs(const DISPPARAMS *params, UINT position, VARTYPE type, VARIANT *out) {
  const VARIANT *arg = argument(params, position);
  VariantInit(out);
  /* The conversion goes into a separate VARIANT, so the caller's argument keeps its type; the text
     "12" can be read as the number 12. */
  return arg && SUCCEEDED(VariantChangeType(out, (VARIANT *)arg, 0, type));
}

/* `out` keeps its old value when the argument is missing or does not convert. */
BOOL argLong(const DISPPARAMS *params, UINT position, LONG *out) {
  VARIANT value;
  const BOOL ok = argAs(params, position, VT_I4, &value);
  if (ok) *out = value.lVal;
  VariantClear(&value);
  return ok;
}

/* A missing argument leaves `out` untouched. Text too long for the buffer gives FALSE and an empty
   `out`, not a shortened text. */
BOOL argText(const DISPPARAMS *params, UINT position, char *out, int capacity) {
  VARIANT value;
  BOOL ok = argAs(params, position, VT_BSTR, &value);
  if (ok) {
    const int length =
        WideCharToMultiByte(CP_ACP, 0, value.bstrVal, (int)SysStringLen(value.bstrVal), out, capacity - 1, NULL, NULL);
    /* A conversion result of 0 means failure, except for an empty string, where it is the right
       length. */
    ok = length >= 0 && (length > 0 || SysStringLen(value.bstrVal) == 0);
    out[ok ? length : 0] = '\0';
  }
  VariantClear(&value);
  return ok;
}

/* The pointer is borrowed: no reference is added. A missing argument and one that is not an object
   both give null. */
IUnknown *argObject(const DISPPARAMS *params, UINT position) {
  const VARIANT *arg = argument(params, position);
  if (!arg) return NULL;
  switch (arg->vt) {
    case VT_DISPATCH: return (IUnknown *)arg->pdispVal;
    case VT_DISPATCH | VT_BYREF: return (IUnknown *)*arg->ppdispVal;
    case VT_UNKNOWN: return arg->punkVal;
    case VT_UNKNOWN | VT_BYREF: return *arg->ppunkVal;
    default: return NULL;
  }
}

/* Named arguments come first in rgvarg, so the value being written is at index 0. */
const VARIANT *putValue(const DISPPARAMS *params) {
  if (!params || params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) return NULL;
  return &params->rgvarg[0];
}

/* Tests for the absence of the write flags, because a late-bound caller may send method and
   property-get together: 1 | 2 passes, 4 does not. */
BOOL reading(WORD flags) { return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) == 0; }

HRESULT readObject(IdeObject *object, const void *value, WORD flags, DISPPARAMS *params, VARIANT *result,
                   EXCEPINFO *error) {
  (void)object, (void)params, (void)error;
  if (!reading(flags)) return DISP_E_MEMBERNOTFOUND;
  /* `value` is the address of a pointer, followed at each read, so a constant table can name an
     object created later. */
  returnObject(result, *(IdeObject *const *)value);
  return S_OK;
}

HRESULT readText(IdeObject *object, const void *value, WORD flags, DISPPARAMS *params, VARIANT *result,
                 EXCEPINFO *error) {
  (void)object, (void)params, (void)error;
  if (!reading(flags)) return DISP_E_MEMBERNOTFOUND;
  returnText(result, value);
  return S_OK;
}

HRESULT readLong(IdeObject *object, const void *value, WORD flags, DISPPARAMS *params, VARIANT *result,
                 EXCEPINFO *error) {
  (void)object, (void)params, (void)error;
  if (!reading(flags)) return DISP_E_MEMBERNOTFOUND;
  returnLong(result, *(const LONG *)value);
  return S_OK;
}

HRESULT readBool(IdeObject *object, const void *value, WORD flags, DISPPARAMS *params, VARIANT *result,
                 EXCEPINFO *error) {
  (void)object, (void)params, (void)error;
  if (!reading(flags)) return DISP_E_MEMBERNOTFOUND;
  returnBool(result, *(const BOOL *)value);
  return S_OK;
}

void returnLong(VARIANT *result, LONG value) {
  if (!result) return;
  result->vt = VT_I4;
  result->lVal = value;
}

void returnBool(VARIANT *result, BOOL value) {
  if (!result) return;
  result->vt = VT_BOOL;
  /* VARIANT_TRUE is -1, so a BOOL of 1 cannot be stored as it is. */
  result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void returnText(VARIANT *result, const char *ansi) {
  if (!result) return;
  /* The length counts the terminating null: "abc" gives 4. The string is allocated for 3, and
     SysAllocStringLen adds room for the terminator that the second conversion writes. */
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi, -1, NULL, 0);
  result->vt = VT_BSTR;
  result->bstrVal = SysAllocStringLen(NULL, (UINT)(length - 1));
  MultiByteToWideChar(CP_ACP, 0, ansi, -1, result->bstrVal, length);
}

void returnObject(VARIANT *result, IdeObject *object) {
  if (!result) return;
  result->vt = VT_DISPATCH;
  result->pdispVal = dispatchOf(object);
  /* This reference belongs to the result; clearing the VARIANT releases it. */
  if (object) countedAddRef(&object->counted);
}

/* Error number 9 gives the scode 0x800A0009. The two strings pass to the caller, which frees them. */
HRESULT raiseError(EXCEPINFO *error, WORD number, const char *description) {
  if (!error) return DISP_E_EXCEPTION;
  /* Leaves wCode at 0, as it must be when scode carries the error. */
  memset(error, 0, sizeof *error);
  const int length = MultiByteToWideChar(CP_ACP, 0, description, -1, NULL, 0);
  error->bstrDescription = SysAllocStringLen(NULL, (UINT)(length - 1));
  MultiByteToWideChar(CP_ACP, 0, description, -1, error->bstrDescription, length);
  error->bstrSource = SysAllocString(L"IndependentClient");
  /* VB's own errors travel as the automation error of their number. */
  error->scode = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number);
  return DISP_E_EXCEPTION;
}

void describeVariant(const VARIANT *value, char *out, int capacity) {
  const size_t size = (size_t)capacity;
  if (value->vt & VT_BYREF) {
    if (value->vt == (VT_BYREF | VT_VARIANT)) {
      char inner[80];
      describeVariant(value->pvarVal, inner, sizeof inner);
      snprintf(out, size, "&%s", inner);
    } else {
      VARIANT copy;
      VariantInit(&copy);
      char inner[80] = "?";
      /* VariantCopyInd follows the reference, so the recursive call sees a plain value; "?" stays
         when the copy fails. */
      if (SUCCEEDED(VariantCopyInd(&copy, (VARIANT *)value))) describeVariant(&copy, inner, sizeof inner);
      VariantClear(&copy);
      snprintf(out, size, "&%s", inner);
    }
    return;
  }
  switch (value->vt) {
    case VT_I2: snprintf(out, size, "%d", value->iVal); return;
    case VT_I4: snprintf(out, size, "%ld", value->lVal); return;
    case VT_BOOL: snprintf(out, size, "%s", value->boolVal ? "True" : "False"); return;
    case VT_EMPTY: snprintf(out, size, "Empty"); return;
    case VT_ERROR: snprintf(out, size, "<missing>"); return;
    case VT_BSTR: {
      char text[60] = "";
      WideCharToMultiByte(CP_ACP, 0, value->bstrVal ? value->bstrVal : L"", -1, text, sizeof text, NULL, NULL);
      /* A text that fills the buffer is left without a terminator by the conversion. */
      text[sizeof text - 1] = '\0';
      snprintf(out, size, "\"%s\"", text);
      return;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      /* pdispVal and punkVal share their storage, so one read serves both types. */
      const IdeObject *object = ideObjectOf((IUnknown *)value->punkVal);
      snprintf(out, size, "<%s>", object ? object->counted.label : value->punkVal ? "object" : "Nothing");
      return;
    }
    default: snprintf(out, size, "vt %d", value->vt);
  }
}
