// The add-in library as the IDE meets it: registered by regsvr32, created by
// ProgID through COM, connected through IDTExtensibility or
// _IDTExtensibility2, by vtable and by IDispatch::Invoke.
#include <gtest/gtest.h>

#include <deque>

#include "addin/extensibility_interfaces_win32.h"
#include "addin/host_contract.h"
#include "ide/command_bars.h"
#include "platform/com/variant_win32.h"
#include "platform/settings/registry_settings_store_win32.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/wine/standin_ide.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {
namespace {

using addin::IDTExtensibility2Com;
using addin::IDTExtensibilityCom;
using formatter::testing::ProjectFixture;

// Asks for an interface and returns an empty pointer if it is refused. QueryInterface has already
// added a reference, so adopt takes that one over without adding another. The object must not be
// null.
template <class I>
com::ComPtr<I> query(IUnknown* object) {
  I* raw = nullptr;
  if (FAILED(object->QueryInterface(com::iidOf<I>(), reinterpret_cast<void**>(&raw)))) return {};
  return com::ComPtr<I>::adopt(raw);
}

class AddInLibrary : public ::testing::Test {
 protected:
  // The assertion ends a test whose registration failed before its body runs, since the ProgIDs
  // could not be relied on there.
  void SetUp() override { ASSERT_EQ(regsvr32(false), 0); }

  // Uses EXPECT because ASSERT cannot return from a function with a result. If creation fails, raw
  // stays null and the returned pointer is empty.
  com::ComPtr<IUnknown> create(const wchar_t* progId) {
    CLSID clsid{};
    EXPECT_EQ(::CLSIDFromProgID(progId, &clsid), S_OK);
    IUnknown* raw = nullptr;
    EXPECT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&raw)),
              S_OK);
    return com::ComPtr<IUnknown>::adopt(raw);
  }
  // The Code Formatter as a script caller reaches it.
  com::ComPtr<IDispatch> formatterDispatch() { return query<IDispatch>(create(L"Kelmora.CodeFormatter").get()); }
  // The tests' sign of a connection: connecting puts one button on the Add-Ins bar and
  // disconnecting takes it away.
  int32_t buttons() { return p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Count(); }
  std::string autoShow() {
    // The default "unset" tells a value that was never written from a stored "0".
    return settings::RegistrySettingsStore().GetSetting("Kelmora", "Settings", "AutoShow", "unset");
  }

  // Members are destroyed in reverse order. Declared first, the apartment outlives the COM pointer
  // in ide, which has to be released before COM is shut down.
  ComApartment apartment;
  ProjectFixture p;
  com::ComPtr<IDispatch> ide = standInVBE(p.vbe);
};

// A SAFEARRAY of no VARIANTs, as the IDE passes `custom`.
struct EmptyCustom {
  // A vector of length 0 is still a real array, not a null pointer, so the calls receive a valid
  // `custom` without elements.
  EmptyCustom() : array(::SafeArrayCreateVector(VT_VARIANT, 0, 0)) {}
  ~EmptyCustom() { ::SafeArrayDestroy(array); }
  // A named member because the interfaces take the address of the array pointer. This struct owns
  // the array and lends it to the calls.
  SAFEARRAY* array;
};

TEST_F(AddInLibrary, ConnectsThroughEitherInterfaceAndUnloads) {
  {
    // The inner scope ends before the unload check. An interface pointer still held at that point
    // would keep the library in memory.
    const auto formatter = create(L"Kelmora.CodeFormatter");
    ASSERT_TRUE(formatter);
    const auto vb = query<IDTExtensibilityCom>(formatter.get());
    const auto office = query<IDTExtensibility2Com>(formatter.get());
    const auto dispatch = query<IDispatch>(formatter.get());
    ASSERT_TRUE(vb && office && dispatch);
    // COM requires that asking any interface of an object for IUnknown gives the same pointer.
    // Different pointers would mean two separate objects.
    EXPECT_EQ(query<IUnknown>(office.get()).get(), query<IUnknown>(vb.get()).get()) << "one identity";

    EmptyCustom custom;
    ASSERT_EQ(vb->OnConnection(ide.get(), ide::kConnectAfterStartup, nullptr, &custom.array), S_OK);
    ASSERT_EQ(buttons(), 1);
    EXPECT_EQ(p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Item(1)->Caption(), "Code Formatter");
    EXPECT_EQ(vb->OnStartupComplete(&custom.array), S_OK);
    EXPECT_EQ(vb->OnAddInsUpdate(&custom.array), S_OK);
    EXPECT_EQ(vb->OnDisconnection(ide::kDisconnectUserClosed, &custom.array), S_OK);
    EXPECT_EQ(buttons(), 0);
    EXPECT_EQ(autoShow(), "0") << "written where VB's SaveSetting keeps it";

    const auto indexer = create(L"Kelmora.ContextHelpIndexer");
    const auto indexerOffice = query<IDTExtensibility2Com>(indexer.get());
    ASSERT_TRUE(indexerOffice);
    ASSERT_EQ(indexerOffice->OnConnection(ide.get(), ide::kConnectStartup, nullptr, &custom.array), S_OK);
    EXPECT_EQ(p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Item(1)->Caption(), "Help ID Indexer");
    EXPECT_EQ(indexerOffice->OnBeginShutdown(&custom.array), S_OK);
    EXPECT_EQ(indexerOffice->OnDisconnection(ide::kDisconnectHostShutdown, &custom.array), S_OK);
    EXPECT_EQ(buttons(), 0);
    // The same add-in object, disconnected above, is offered no application at all. It must refuse
    // without putting up a button.
    EXPECT_EQ(vb->OnConnection(nullptr, ide::kConnectAfterStartup, nullptr, &custom.array), E_INVALIDARG);
    EXPECT_EQ(buttons(), 0);
  }
  // Shows that the library is loaded under this name; without it, the last check would also pass
  // if the name were wrong. The delay of 0 then asks COM to free unused libraries at once instead
  // of after its usual wait.
  ASSERT_NE(::GetModuleHandleW(L"kelmora.dll"), nullptr);
  ::CoFreeUnusedLibrariesEx(0, 0);
  EXPECT_EQ(::GetModuleHandleW(L"kelmora.dll"), nullptr) << "nothing alive: the library unloads";
}

// One call of OnConnection through IDispatch::Invoke.
struct InvokeCall {
  std::vector<com::Variant> args;  // in declaration order
  // When filled, these ids belong to the first entries of the reversed argument array, as
  // DISPPARAMS lays them out.
  std::vector<DISPID> named = {};
};

// Builds the argument array last to first, as IDispatch expects: VBInst, mode, instance, custom
// become custom, instance, mode, VBInst. The raw entries are plain copies of the structures, so
// the Variants in call keep ownership and must live until Invoke returns. argError may be null.
HRESULT invoke(IDispatch& object, DISPID id, InvokeCall call, UINT* argError) {
  std::vector<VARIANT> raw;
  for (auto it = call.args.rbegin(); it != call.args.rend(); ++it) raw.push_back(it->raw());
  DISPPARAMS params{raw.data(), call.named.empty() ? nullptr : call.named.data(), static_cast<UINT>(raw.size()),
                    static_cast<UINT>(call.named.size())};
  com::Variant result;
  EXCEPINFO info{};
  return object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result.raw(), &info, argError);
}

// By reference, the variant points at the caller's own array pointer, which must outlive it. By
// value, it gets a copy, so that the caller's array and the variant's can be freed independently.
com::Variant customArray(SAFEARRAY*& array, bool byRef) {
  com::Variant v;
  v.raw().vt = VT_ARRAY | VT_VARIANT | (byRef ? VT_BYREF : 0);
  if (byRef) v.raw().pparray = &array;
  else {
    ::SafeArrayCopy(array, &v.raw().parray);
  }
  return v;
}

// i2 and i4 are the caller's storage for the two reference types. They must outlive the returned
// variant, and a second call with the same variables changes what an earlier reference reads. The
// types passed by value leave them alone.
com::Variant integer(VARTYPE type, int32_t value, int16_t& i2, LONG& i4) {
  com::Variant v;
  v.raw().vt = type;
  switch (type) {
    case VT_I2: v.raw().iVal = static_cast<int16_t>(value); break;
    case VT_UI1: v.raw().bVal = static_cast<uint8_t>(value); break;
    case VT_I4: v.raw().lVal = value; break;
    case VT_I2 | VT_BYREF:
      i2 = static_cast<int16_t>(value);
      v.raw().piVal = &i2;
      break;
    case VT_I4 | VT_BYREF:
      i4 = value;
      v.raw().plVal = &i4;
      break;
    // A type without a case here fails the test, so a new entry in a table of types needs its own
    // case.
    default: ADD_FAILURE() << "no such row type";
  }
  return v;
}

TEST_F(AddInLibrary, InvokeTakesConnectModeAsAnyIntegerType) {
  const auto dispatch = formatterDispatch();
  ASSERT_TRUE(dispatch);
  EmptyCustom custom;
  // Three integer types by value and two by reference. Each goes through a whole connect and
  // disconnect, so every turn starts without a button.
  const VARTYPE kTypes[] = {VT_I2, VT_I4, VT_UI1, VT_I2 | VT_BYREF, VT_I4 | VT_BYREF};
  for (const VARTYPE type : kTypes) {
    SCOPED_TRACE(type);
    int16_t i2 = 0;
    LONG i4 = 0;
    UINT argError = 99;
    // The array follows the mode's style: by reference for the two reference types, by value for
    // the rest. The disconnection below passes it by reference every time.
    ASSERT_EQ(invoke(*dispatch.get(), addin::kDispIdOnConnection,
                     {{com::Variant(ide.get()), integer(type, ide::kConnectAfterStartup, i2, i4), com::Variant(),
                       customArray(custom.array, (type & VT_BYREF) != 0)}},
                     &argError),
              S_OK);
    EXPECT_EQ(buttons(), 1);
    // Reuses i2 and i4. The connection call has returned, so its reference is no longer needed.
    ASSERT_EQ(invoke(*dispatch.get(), addin::kDispIdOnDisconnection,
                     {{integer(type, ide::kDisconnectUserClosed, i2, i4), customArray(custom.array, true)}}, &argError),
              S_OK);
    EXPECT_EQ(buttons(), 0);
  }
  // The three notifications are sent while nothing is connected and with no place for an argument
  // error, and must still succeed.
  for (DISPID id : {addin::kDispIdOnAddInsUpdate, addin::kDispIdOnStartupComplete, addin::kDispIdOnBeginShutdown})
    EXPECT_EQ(invoke(*dispatch.get(), id, {{customArray(custom.array, false)}}, nullptr), S_OK);
}

// A caller's variables: references (VT_BYREF) into values kept here for the
// length of a call, as VB and script callers pass variables.
class Variables {
 public:
  // A reference to a variable of the value's own type.
  com::Variant reference(const com::Variant& value) {
    // The value must not be a reference itself. VT_BYREF is a single bit added to the type, so
    // VT_I4 becomes VT_BYREF | VT_I4, but a second level cannot be expressed this way.
    VARIANT& held = hold(value);
    com::Variant ref;
    ref.raw().vt = static_cast<VARTYPE>(VT_BYREF | held.vt);
    ref.raw().byref = &held.lVal;  // every value lies at the start of the union
    return ref;
  }
  // A reference to a Variant variable holding the value.
  com::Variant variantReference(const com::Variant& value) {
    com::Variant ref;
    ref.raw().vt = VT_BYREF | VT_VARIANT;
    // Unlike reference(), this can be nested: the Variant pointed at may hold a reference of its
    // own.
    ref.raw().pvarVal = &hold(value);
    return ref;
  }

 private:
  VARIANT& hold(const com::Variant& value) { return held_.emplace_back(value).raw(); }
  // A vector would move its elements as it grows and leave the references handed out earlier
  // pointing at freed memory.
  std::deque<com::Variant> held_;  // stays where it is while it grows at the end
};

// How every argument of one call is passed.
enum class Passed { kByValue, kByReference, kInVariant, kReferenceInVariant, kVariantInVariant };

// Wraps one value in the chosen style, keeping every intermediate in vars. For kVariantInVariant
// the value is held first, then a reference to it, and the result refers to that second Variant,
// so the callee has two steps to follow. vars must live until the call is over.
com::Variant passed(Passed how, const com::Variant& value, Variables& vars) {
  switch (how) {
    case Passed::kByValue: return value;
    case Passed::kByReference: return vars.reference(value);
    case Passed::kInVariant: return vars.variantReference(value);
    case Passed::kReferenceInVariant: return vars.variantReference(vars.reference(value));
    case Passed::kVariantInVariant: return vars.variantReference(vars.variantReference(value));
  }
  // Reached only with a value outside the enumeration; the switch returns for every listed one.
  return value;
}

TEST_F(AddInLibrary, InvokeTakesEveryArgumentByValueOrByReference) {
  const auto dispatch = formatterDispatch();
  ASSERT_TRUE(dispatch);
  EmptyCustom custom;
  struct Row {
    const char* what;
    Passed how;
    // The integer type of both the connect mode and the remove mode, before the row's style of
    // passing is applied.
    VARTYPE modeType;
  };
  const Row rows[] = {
      {"by value", Passed::kByValue, VT_I4},
      {"by reference", Passed::kByReference, VT_I4},
      {"by reference, the modes as Integer", Passed::kByReference, VT_I2},
      {"Variant variables", Passed::kInVariant, VT_I4},
      {"Variant variables, the modes as Integer", Passed::kInVariant, VT_I2},
      {"Variants holding references, as a ByRef Variant parameter hands them on", Passed::kReferenceInVariant, VT_I4},
      {"a Variant variable's reference in another Variant", Passed::kVariantInVariant, VT_I2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // New for each row and alive through all three calls, since the arguments may point into it.
    Variables vars;
    const com::Variant array = customArray(custom.array, false);
    // Needed by integer()'s signature only. The rows use types passed by value, and any reference
    // is made by passed().
    int16_t i2 = 0;
    LONG i4 = 0;
    // An arbitrary mark that is no index of an argument here, so a write to it would show.
    UINT argError = 77;
    ASSERT_EQ(invoke(*dispatch.get(), addin::kDispIdOnConnection,
                     {{passed(row.how, com::Variant(ide.get()), vars),
                       passed(row.how, integer(row.modeType, ide::kConnectAfterStartup, i2, i4), vars),
                       passed(row.how, com::Variant(ide.get()), vars), passed(row.how, array, vars)}},
                     &argError),
              S_OK);
    EXPECT_EQ(buttons(), 1);
    ASSERT_EQ(invoke(*dispatch.get(), addin::kDispIdOnDisconnection,
                     {{passed(row.how, integer(row.modeType, ide::kDisconnectUserClosed, i2, i4), vars),
                       passed(row.how, array, vars)}},
                     &argError),
              S_OK);
    EXPECT_EQ(buttons(), 0);
    EXPECT_EQ(invoke(*dispatch.get(), addin::kDispIdOnStartupComplete, {{passed(row.how, array, vars)}}, &argError),
              S_OK);
    EXPECT_EQ(argError, 77u) << "untouched by calls that succeed";
  }
}

TEST_F(AddInLibrary, InvokeRefusesBrokenCallsAndDoesNothing) {
  const auto dispatch = formatterDispatch();
  ASSERT_TRUE(dispatch);
  EmptyCustom custom;
  Variables vars;
  const com::Variant vbe(ide.get());
  const com::Variant mode(ide::kConnectAfterStartup);
  // An IDispatch variant with a null pointer, which is VB's Nothing. It is accepted as the add-in
  // instance but refused as the application.
  const com::Variant nothing(static_cast<IDispatch*>(nullptr));
  const com::Variant array = customArray(custom.array, false);
  com::Variant nowhere;
  nowhere.raw().vt = VT_BYREF | VT_VARIANT;  // pvarVal null
  com::Variant loop;
  loop.raw().vt = VT_BYREF | VT_VARIANT;
  // Following references without a limit would never end here, so the call has to give up and
  // report a type mismatch. The variable must stay alive as long as the rows that point to it.
  loop.raw().pvarVal = &loop.raw();
  // rgvarg holds the arguments last to first: `custom` is 0, VBInst 3. A
  // refusal that is no type mismatch and no missing argument leaves puArgErr.
  struct Row {
    const char* what;
    InvokeCall call;
    HRESULT expected;
    UINT argError;
  };
  // With four arguments, the one declared at position i, counted from 0, has index 3 - i:
  // ConnectMode is at 1 and is reported as 2. Rows expecting 77 are refusals that blame no single
  // argument.
  const Row rows[] = {
      {"custom() omitted", {{vbe, mode, nothing, com::Variant::missing()}}, DISP_E_PARAMNOTFOUND, 0},
      {"custom() a Variant variable holding Missing",
       {{vbe, mode, nothing, vars.variantReference(com::Variant::missing())}},
       DISP_E_PARAMNOTFOUND,
       0},
      {"custom() not an array", {{vbe, mode, nothing, com::Variant(1)}}, DISP_E_TYPEMISMATCH, 0},
      {"custom() a Variant variable holding a number",
       {{vbe, mode, nothing, vars.variantReference(1)}},
       DISP_E_TYPEMISMATCH,
       0},
      {"AddInInst as text", {{vbe, mode, com::Variant("add-in"), array}}, DISP_E_TYPEMISMATCH, 1},
      {"AddInInst a reference to text",
       {{vbe, mode, vars.reference(com::Variant("add-in")), array}},
       DISP_E_TYPEMISMATCH,
       1},
      {"ConnectMode as text", {{vbe, com::Variant("0"), nothing, array}}, DISP_E_TYPEMISMATCH, 2},
      {"ConnectMode a Variant variable holding text",
       {{vbe, vars.variantReference(com::Variant("0")), nothing, array}},
       DISP_E_TYPEMISMATCH,
       2},
      {"ConnectMode omitted", {{vbe, com::Variant::missing(), nothing, array}}, DISP_E_PARAMNOTFOUND, 2},
      {"VBInst a Variant variable holding a number",
       {{vars.variantReference(1), mode, nothing, array}},
       DISP_E_TYPEMISMATCH,
       3},
      {"VBInst a reference to no Variant", {{nowhere, mode, nothing, array}}, DISP_E_TYPEMISMATCH, 3},
      {"VBInst a Variant that refers to itself", {{loop, mode, nothing, array}}, DISP_E_TYPEMISMATCH, 3},
      {"Application is Nothing", {{nothing, mode, nothing, array}}, E_INVALIDARG, 77},
      {"Application a reference to Nothing", {{vars.reference(nothing), mode, nothing, array}}, E_INVALIDARG, 77},
      {"Application a Variant variable holding Nothing",
       {{vars.variantReference(nothing), mode, nothing, array}},
       E_INVALIDARG,
       77},
      {"three arguments", {{vbe, mode, nothing}}, DISP_E_BADPARAMCOUNT, 77},
      {"named arguments", {{vbe, mode, nothing, array}, {0, 1, 2, 3}}, DISP_E_NONAMEDARGS, 77},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Set again for each row, so an index reported by an earlier refusal cannot pass for this
    // one's.
    UINT argError = 77;
    EXPECT_EQ(invoke(*dispatch.get(), addin::kDispIdOnConnection, row.call, &argError), row.expected);
    EXPECT_EQ(argError, row.argError);
    EXPECT_EQ(buttons(), 0) << "nothing was connected";
  }
  // The same arguments in good order do connect, so the refusals above came from what each row
  // changed. The connection is also needed by the next rows, which must leave it standing.
  ASSERT_EQ(invoke(*dispatch.get(), addin::kDispIdOnConnection, {{vbe, mode, nothing, array}}, nullptr), S_OK);
  // These calls have two arguments, so RemoveMode is reported as 1 and custom as 0.
  const Row disconnections[] = {
      {"RemoveMode as text", {{com::Variant("0"), array}}, DISP_E_TYPEMISMATCH, 1},
      {"RemoveMode a Variant variable holding Missing",
       {{vars.variantReference(com::Variant::missing()), array}},
       DISP_E_PARAMNOTFOUND,
       1},
      {"custom() a reference to a number", {{com::Variant(0), vars.reference(1)}}, DISP_E_TYPEMISMATCH, 0},
  };
  for (const auto& row : disconnections) {
    SCOPED_TRACE(row.what);
    UINT argError = 77;
    EXPECT_EQ(invoke(*dispatch.get(), addin::kDispIdOnDisconnection, row.call, &argError), row.expected);
    EXPECT_EQ(argError, row.argError);
    EXPECT_EQ(buttons(), 1) << "still connected";
  }
  // Ends the connection that the refused calls had to leave in place.
  EXPECT_EQ(invoke(*dispatch.get(), addin::kDispIdOnDisconnection, {{com::Variant(0), array}}, nullptr), S_OK);
  // The add-in's methods have the ids 1 to 5, as the names below show, so 42 belongs to none of
  // them.
  EXPECT_EQ(invoke(*dispatch.get(), 42, {{customArray(custom.array, false)}}, nullptr), DISP_E_MEMBERNOTFOUND);

  struct Name {
    const wchar_t* name;
    DISPID id;
  };
  // The mixed spellings check that names are matched without regard to case, as callers from VB
  // expect.
  for (const Name& n : {Name{L"OnConnection", 1}, Name{L"ondisconnection", 2}, Name{L"OnAddInsUpdate", 3},
                        Name{L"ONSTARTUPCOMPLETE", 4}, Name{L"OnBeginShutdown", 5}}) {
    DISPID id = 0;
    // GetIDsOfNames declares its names without const although they are input, hence the cast of
    // the literal.
    LPOLESTR names[] = {const_cast<LPOLESTR>(n.name)};
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, n.id);
  }
  // Starts at 0, which differs from DISPID_UNKNOWN (-1), so the last check shows that the call
  // itself wrote the result.
  DISPID unknown = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"Show")};
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &unknown), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(unknown, DISPID_UNKNOWN);
}

}  // namespace
}  // namespace kelmora::wine
