// What QueryInterface hands a COM caller on Windows: the add-in interfaces,
// never the library's own C++ class interfaces, whose slots a COM caller
// could not call.
#include <gtest/gtest.h>

#include "addin/extensibility_interfaces_win32.h"
#include "addin/host_contract.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {
namespace {

// Creates each listed add-in class by ProgID and asks it for interfaces in two ways:
// QueryInterface on a live object, and CoCreateInstance with the interface as the requested IID.
// Both must refuse the class interface paired with that ProgID, while the same object still
// answers the interfaces a host needs.
struct Case {
  const wchar_t* progId;
  IID classInterface;
};

const Case kCases[] = {
    {L"Kelmora.CodeFormatter", addin::ICodeFormatter::kIid},
    {L"Kelmora.ContextHelpIndexer", addin::IContextHelpIndexer::kIid},
};

TEST(ClassInterfaces, AreNotHandedToComCallers) {
  ComApartment apartment;
  ASSERT_EQ(regsvr32(false), 0);
  for (const Case& c : kCases) {
    CLSID clsid{};
    ASSERT_EQ(::CLSIDFromProgID(c.progId, &clsid), S_OK);
    IUnknown* object = nullptr;
    ASSERT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)),
              S_OK);
    // Starts as a non-null address, so the null check after the call proves that QueryInterface
    // wrote to it; a pointer that began as null would pass even if left alone.
    void* out = &object;
    EXPECT_EQ(object->QueryInterface(c.classInterface, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr) << "the out pointer is cleared";
    IUnknown* none = nullptr;
    EXPECT_EQ(
        ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, c.classInterface, reinterpret_cast<void**>(&none)),
        E_NOINTERFACE)
        << "nor by creating the class for it";
    for (const IID& answered : {addin::IDTExtensibilityCom::kIid, addin::IDTExtensibility2Com::kIid, IID_IDispatch,
                                addin::IHostedAddIn::kIid}) {
      IUnknown* found = nullptr;
      EXPECT_EQ(object->QueryInterface(answered, reinterpret_cast<void**>(&found)), S_OK);
      if (found) found->Release();
    }
    object->Release();
  }
}

}  // namespace
}  // namespace kelmora::wine
