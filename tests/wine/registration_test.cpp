// The library registered and unregistered by the system's regsvr32.
#include <gtest/gtest.h>

#include "addin/host_contract.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {
namespace {

// The texts expected in the registry for one class. The braces belong to `clsid`, because it
// serves both as a key name and as the value under the ProgID.
struct ClassKeys {
  std::wstring clsid;
  std::wstring progId;
  std::wstring description;
  std::wstring friendlyName;
};

const ClassKeys kClasses[] = {
    {L"{62F4B4DF-0200-11D9-B84C-9DC4C37C905E}", L"Kelmora.CodeFormatter", L"Vantrel", L"Code Formatter"},
    {L"{07C23A6F-E632-4DEC-B20D-1FA0D767854A}", L"Kelmora.ContextHelpIndexer", L"VB6 Help Context ID Indexer",
     L"Help ID Indexer"},
};

// Ends in a backslash so that a ProgID can be appended directly.
const std::wstring kAddIns = L"Software\\Microsoft\\Visual Basic\\6.0\\Addins\\";

// A failed ASSERT in here leaves only this helper, so the calling test goes on with its next
// check.
void expectClassKeys(HKEY root, const ClassKeys& c) {
  const std::wstring key = L"Software\\Classes\\CLSID\\" + c.clsid;
  EXPECT_EQ(registryString(root, key), c.description);
  const auto server = registryString(root, key + L"\\InprocServer32");
  ASSERT_TRUE(server);
  // Compares the files the two paths lead to, not their spelling, so another form of the same path
  // still passes. The assertion above guards the dereference.
  EXPECT_TRUE(std::filesystem::equivalent(*server, addInLibrary()));
  EXPECT_EQ(registryString(root, key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
  EXPECT_EQ(registryString(root, key + L"\\ProgID"), c.progId);
  EXPECT_EQ(registryString(root, L"Software\\Classes\\" + c.progId + L"\\CLSID"), c.clsid);
}

// Runs a whole cycle: register, check each key, unregister, then check that the library's keys are
// gone and the keys above them remain.
TEST(Regsvr32, RegistersAndUnregistersExactlyItsKeys) {
  ASSERT_EQ(regsvr32(false), 0);
  for (const auto& c : kClasses) {
    // Copies each wide character into a char, which is enough because the ProgIDs are plain ASCII.
    SCOPED_TRACE(std::string(c.progId.begin(), c.progId.end()));
    expectClassKeys(HKEY_CURRENT_USER, c);
    expectClassKeys(HKEY_LOCAL_MACHINE, c);  // Wine's COM reads only the machine's classes
    const std::wstring addIn = kAddIns + c.progId;
    EXPECT_EQ(registryString(HKEY_CURRENT_USER, addIn, L"FriendlyName"), c.friendlyName);
    EXPECT_EQ(registryString(HKEY_CURRENT_USER, addIn, L"Description"), c.description);
    // A first registration writes 0 here. The next test relies on that being different from the 3
    // it sets by hand.
    EXPECT_EQ(registryDword(HKEY_CURRENT_USER, addIn, L"LoadBehavior"), 0u);
    EXPECT_EQ(registryDword(HKEY_CURRENT_USER, addIn, L"CommandLineSafe"), 0u);
  }
  CLSID clsid{};
  // Asks COM itself to resolve the ProgID, so the keys are shown to work for the system and not
  // just to hold the expected text.
  ASSERT_EQ(::CLSIDFromProgID(L"Kelmora.CodeFormatter", &clsid), S_OK);
  EXPECT_EQ(clsid, addin::kCodeFormatterClsid);

  ASSERT_EQ(regsvr32(true), 0);
  for (const auto& c : kClasses) {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      EXPECT_FALSE(registryKeyExists(root, L"Software\\Classes\\CLSID\\" + c.clsid));
      EXPECT_FALSE(registryKeyExists(root, L"Software\\Classes\\" + c.progId));
    }
    EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, kAddIns + c.progId));
  }
  // Unregistering may remove the add-in's own subkeys but not the shared key that holds them.
  EXPECT_TRUE(registryKeyExists(HKEY_CURRENT_USER, L"Software\\Microsoft\\Visual Basic\\6.0\\Addins"))
      << "the IDE's own list stays";
  EXPECT_TRUE(registryKeyExists(HKEY_LOCAL_MACHINE, L"Software\\Classes\\CLSID"));
}

TEST(Regsvr32, KeepsTheUsersLoadBehaviourWhenRegisteredAgain) {
  ASSERT_EQ(regsvr32(false), 0);
  const std::wstring addIn = kAddIns + L"Kelmora.CodeFormatter";
  HKEY key = nullptr;
  // Opens the key without creating it, so this also fails if the registration above didn't write
  // it.
  ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, addIn.c_str(), 0, KEY_WRITE, &key), ERROR_SUCCESS);
  const DWORD startup = 3;
  ::RegSetValueExW(key, L"LoadBehavior", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&startup), sizeof startup);
  ::RegCloseKey(key);
  // Registering over existing keys must leave the 3 alone. Writing the first-time value again
  // would turn it back into 0.
  ASSERT_EQ(regsvr32(false), 0);
  EXPECT_EQ(registryDword(HKEY_CURRENT_USER, addIn, L"LoadBehavior"), 3u);
  // Unregistering removes the add-in's key even though a value in it was changed by hand, and
  // leaves nothing behind for other tests.
  ASSERT_EQ(regsvr32(true), 0);
  EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, addIn));
}

}  // namespace
}  // namespace kelmora::wine
