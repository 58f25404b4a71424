// The library registered and unregistered by the system's regsvr32.
#include <gtest/gtest.h>

#include "addin/host_contract.h"
#include "platform/core/registry_key_win32.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {
namespace {

// One class's expected registry text. The description is checked twice, as the default value of
// the CLSID key and as the Description of each add-in entry. The friendly name appears in the
// add-in lists only.
struct ClassKeys {
  std::wstring clsid;
  std::wstring progId;
  std::wstring description;
  std::wstring friendlyName;
};

// The ProgID is also the name of the class's subkey in every add-in list, so a change here moves
// all the keys the tests look for.
const ClassKeys kClasses[] = {
    {L"{62F4B4DF-0200-11D9-B84C-9DC4C37C905E}", L"Kelmora.CodeFormatter", L"Vantrel", L"Code Formatter"},
    {L"{07C23A6F-E632-4DEC-B20D-1FA0D767854A}", L"Kelmora.ContextHelpIndexer", L"VB6 Help Context ID Indexer",
     L"Help ID Indexer"},
};

const std::wstring kAddIns = L"Software\\Microsoft\\Visual Basic\\6.0\\Addins\\";
// The VBA editor's list of this build's bitness, and the other one's.
const std::wstring kVbaAddIns = L"Software\\Microsoft\\VBA\\VBE\\6.0\\Addins\\";
const std::wstring kVbaAddIns64 = L"Software\\Microsoft\\VBA\\VBE\\6.0\\Addins64\\";
// A pointer of 8 bytes means a 64-bit test program, which takes Addins64 as its own list and
// Addins as the other. This matches the library only while both are built for the same bitness.
const std::wstring& ownVbaList() { return sizeof(void*) == 8 ? kVbaAddIns64 : kVbaAddIns; }
const std::wstring& otherVbaList() { return sizeof(void*) == 8 ? kVbaAddIns : kVbaAddIns64; }

// Creates the key if it is missing, so a test can plant an entry that no registration wrote. A
// failed assertion here leaves this helper only, and the calling test goes on.
void setDword(const std::wstring& key, const wchar_t* name, DWORD value) {
  HKEY open = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &open, nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExW(open, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  ::RegCloseKey(open);
}

// Checks both directions of the lookup, from CLSID to ProgID and back, below the given root. The
// assertion on the server path ends this helper alone, and it guards the dereference after it.
void expectClassKeys(HKEY root, const ClassKeys& c) {
  const std::wstring key = L"Software\\Classes\\CLSID\\" + c.clsid;
  EXPECT_EQ(registryString(root, key), c.description);
  const auto server = registryString(root, key + L"\\InprocServer32");
  ASSERT_TRUE(server);
  // Compares the files and not the text, so another spelling of the same path still passes.
  EXPECT_TRUE(std::filesystem::equivalent(*server, addInLibrary()));
  EXPECT_EQ(registryString(root, key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
  EXPECT_EQ(registryString(root, key + L"\\ProgID"), c.progId);
  EXPECT_EQ(registryString(root, L"Software\\Classes\\" + c.progId + L"\\CLSID"), c.clsid);
}

// Goes through one full cycle. The lookups need the keys of the first call, so they must stay
// ahead of the unregistering call.
TEST(Regsvr32, RegistersAndUnregistersExactlyItsKeys) {
  ASSERT_EQ(regsvr32(false), 0);
  for (const auto& c : kClasses) {
    SCOPED_TRACE(std::string(c.progId.begin(), c.progId.end()));
    expectClassKeys(HKEY_CURRENT_USER, c);
    expectClassKeys(HKEY_LOCAL_MACHINE, c);  // Wine's COM reads only the machine's classes
    const std::wstring addIn = kAddIns + c.progId;
    EXPECT_EQ(registryString(HKEY_CURRENT_USER, addIn, L"FriendlyName"), c.friendlyName);
    EXPECT_EQ(registryString(HKEY_CURRENT_USER, addIn, L"Description"), c.description);
    // A first registration differs by host: 0 here keeps VB6 from loading the add-in by itself,
    // while the VBA entry below gets 3, loaded at start-up.
    EXPECT_EQ(registryDword(HKEY_CURRENT_USER, addIn, L"LoadBehavior"), 0u);
    EXPECT_EQ(registryDword(HKEY_CURRENT_USER, addIn, L"CommandLineSafe"), 0u);
    const std::wstring vba = ownVbaList() + c.progId;
    EXPECT_EQ(registryString(HKEY_CURRENT_USER, vba, L"FriendlyName"), c.friendlyName);
    EXPECT_EQ(registryString(HKEY_CURRENT_USER, vba, L"Description"), c.description);
    EXPECT_EQ(registryDword(HKEY_CURRENT_USER, vba, L"LoadBehavior"), 3u);
    EXPECT_FALSE(registryDword(HKEY_CURRENT_USER, vba, L"CommandLineSafe")) << "the VBA editor has no such value";
    EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, otherVbaList() + c.progId))
        << "an Office of the other bitness cannot load this library";
  }
  CLSID clsid{};
  // Asks COM itself and compares with the identifier compiled into the add-in, so the registry
  // text and the constant cannot drift apart unnoticed.
  ASSERT_EQ(::CLSIDFromProgID(L"Kelmora.CodeFormatter", &clsid), S_OK);
  EXPECT_EQ(clsid, addin::kCodeFormatterClsid);

  ASSERT_EQ(regsvr32(true), 0);
  for (const auto& c : kClasses) {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      EXPECT_FALSE(registryKeyExists(root, L"Software\\Classes\\CLSID\\" + c.clsid));
      EXPECT_FALSE(registryKeyExists(root, L"Software\\Classes\\" + c.progId));
    }
    EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, kAddIns + c.progId));
    EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, ownVbaList() + c.progId));
  }
  // Only the add-in's own subkeys may go. Deleting the parent list would drop the entries of other
  // add-ins too.
  EXPECT_TRUE(registryKeyExists(HKEY_CURRENT_USER, L"Software\\Microsoft\\Visual Basic\\6.0\\Addins"))
      << "the IDE's own list stays";
  EXPECT_TRUE(registryKeyExists(HKEY_LOCAL_MACHINE, L"Software\\Classes\\CLSID"));
}

TEST(Regsvr32, KeepsTheUsersLoadBehaviourWhenRegisteredAgain) {
  // The user's choice in each host's add-in manager: start-up in VB6, by hand in the VBA editor.
  struct Entry {
    std::wstring key;
    DWORD chosen;
  };
  // Each chosen value is the opposite of what a first registration writes (0 for VB6, 3 for VBA),
  // so a second registration that wrote its defaults again would show in both entries.
  const Entry entries[] = {{kAddIns + L"Kelmora.CodeFormatter", 3}, {ownVbaList() + L"Kelmora.CodeFormatter", 0}};
  ASSERT_EQ(regsvr32(false), 0);
  for (const auto& e : entries) setDword(e.key, L"LoadBehavior", e.chosen);
  ASSERT_EQ(regsvr32(false), 0);
  for (const auto& e : entries) EXPECT_EQ(registryDword(HKEY_CURRENT_USER, e.key, L"LoadBehavior"), e.chosen);
  // Unregistering removes the whole entry, the user's choice included.
  ASSERT_EQ(regsvr32(true), 0);
  for (const auto& e : entries) EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, e.key));
}

TEST(Regsvr32, LeavesTheOtherBitnessListAlone) {
  // The same add-in registered by the other bitness' build of the library.
  const std::wstring other = otherVbaList() + L"Kelmora.CodeFormatter";
  setDword(other, L"LoadBehavior", 3);
  ASSERT_EQ(regsvr32(false), 0);
  ASSERT_EQ(regsvr32(true), 0);
  EXPECT_EQ(registryDword(HKEY_CURRENT_USER, other, L"LoadBehavior"), 3u);
  // The first test expects this key to be absent, so leaving it behind would make a later run on
  // the same registry fail.
  EXPECT_TRUE(core::RegistryKey::removeTree(HKEY_CURRENT_USER, other));
}

}  // namespace
}  // namespace kelmora::wine
