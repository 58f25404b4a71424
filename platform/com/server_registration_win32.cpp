// Self-registration in the system registry:
//   <classes>\CLSID\{clsid}                 (default) description
//   <classes>\CLSID\{clsid}\InprocServer32  (default) library path, ThreadingModel "Apartment"
//   <classes>\CLSID\{clsid}\ProgID          (default) ProgID
//   <classes>\<ProgID>                      (default) description
//   <classes>\<ProgID>\CLSID                (default) {clsid}
// where <classes> is HKCU\Software\Classes, and HKLM\Software\Classes as well
// when the caller may write there (COM reads the merged view; some COM
// implementations read only the machine's). Each add-in class is also listed
// for the IDE's Add-In Manager under
//   HKCU\Software\Microsoft\Visual Basic\6.0\Addins\<ProgID>
// with FriendlyName, Description, LoadBehavior (kept when already listed)
// and CommandLineSafe 0 (the add-ins open windows), and for the VBA editor of
// Office under
//   HKCU\Software\Microsoft\VBA\VBE\6.0\Addins\<ProgID>    (32-bit library)
//   HKCU\Software\Microsoft\VBA\VBE\6.0\Addins64\<ProgID>  (64-bit library)
// with FriendlyName, Description and LoadBehavior (3, loaded at start-up, on
// first registration; kept when already listed). The editor reads only the
// user's list, and an Office loads only a library of its own bitness, so
// each build lists itself in its own bitness' list alone (public
// documentation of the VBA extensibility object model and the layout that
// public open-source add-ins for the VBA editor register).
#include <string>

#include "platform/com/server_exports.h"
#include "platform/core/ansi_text_win32.h"
#include "platform/core/registry_key_win32.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::com {

namespace {

using core::RegistryKey;

constexpr const wchar_t* kClassesKey = L"Software\\Classes";
constexpr const wchar_t* kAddInsKey = L"Software\\Microsoft\\Visual Basic\\6.0\\Addins";
#ifdef _WIN64
constexpr const wchar_t* kVbaAddInsKey = L"Software\\Microsoft\\VBA\\VBE\\6.0\\Addins64";
#else
constexpr const wchar_t* kVbaAddInsKey = L"Software\\Microsoft\\VBA\\VBE\\6.0\\Addins";
#endif
constexpr uint32_t kVbaLoadAtStartup = 3;

std::wstring wide(std::string_view text) { return core::wideFromAnsi(text); }

std::wstring clsidKey(const CLSID& clsid) { return std::wstring(kClassesKey) + L"\\CLSID\\" + wide(toString(clsid)); }
std::wstring progIdKey(std::string_view progId) { return std::wstring(kClassesKey) + L"\\" + wide(progId); }
std::wstring addInKey(std::string_view progId) { return std::wstring(kAddInsKey) + L"\\" + wide(progId); }
std::wstring vbaAddInKey(std::string_view progId) { return std::wstring(kVbaAddInsKey) + L"\\" + wide(progId); }

bool putDefault(HKEY root, const std::wstring& path, const std::wstring& value) {
  auto key = RegistryKey::create(root, path);
  return key && key->setString(L"", value);
}

bool putClass(HKEY root, const ServerClass& c, const std::wstring& library) {
  const std::wstring key = clsidKey(c.clsid);
  if (!putDefault(root, key, wide(c.description))) return false;
  auto server = RegistryKey::create(root, key + L"\\InprocServer32");
  if (!server || !server->setString(L"", library) || !server->setString(L"ThreadingModel", L"Apartment")) return false;
  return putDefault(root, key + L"\\ProgID", wide(c.progId)) &&
         putDefault(root, progIdKey(c.progId), wide(c.description)) &&
         putDefault(root, progIdKey(c.progId) + L"\\CLSID", wide(toString(c.clsid)));
}

// The ProgID key goes only while it still names this class.
bool dropClass(HKEY root, const ServerClass& c) {
  bool ok = RegistryKey::removeTree(root, clsidKey(c.clsid));
  const auto named = RegistryKey::open(root, progIdKey(c.progId) + L"\\CLSID");
  if (named && named->getString(L"") == wide(toString(c.clsid)))
    ok = RegistryKey::removeTree(root, progIdKey(c.progId)) && ok;
  return ok;
}

std::string_view friendlyName(const ServerClass& c) { return c.friendlyName.empty() ? c.description : c.friendlyName; }

bool putAddIn(const ServerClass& c) {
  auto key = RegistryKey::create(HKEY_CURRENT_USER, addInKey(c.progId));
  if (!key) return false;
  const uint32_t behavior = key->getDword(L"LoadBehavior").value_or(0);
  return key->setString(L"FriendlyName", wide(friendlyName(c))) &&
         key->setString(L"Description", wide(c.description)) && key->setDword(L"LoadBehavior", behavior) &&
         key->setDword(L"CommandLineSafe", 0);
}

bool putVbaAddIn(const ServerClass& c) {
  auto key = RegistryKey::create(HKEY_CURRENT_USER, vbaAddInKey(c.progId));
  if (!key) return false;
  const uint32_t behavior = key->getDword(L"LoadBehavior").value_or(kVbaLoadAtStartup);
  return key->setString(L"FriendlyName", wide(friendlyName(c))) &&
         key->setString(L"Description", wide(c.description)) && key->setDword(L"LoadBehavior", behavior);
}

// Whether the machine's class keys may be written: a probe of the key that
// registration would create first.
bool machineWritable(const ServerClass& first) {
  if (RegistryKey::open(HKEY_LOCAL_MACHINE, clsidKey(first.clsid))) {
    HKEY key = nullptr;
    const LSTATUS status = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, clsidKey(first.clsid).c_str(), 0, KEY_WRITE, &key);
    if (status == ERROR_SUCCESS) ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
  }
  if (!RegistryKey::create(HKEY_LOCAL_MACHINE, clsidKey(first.clsid))) return false;
  return RegistryKey::removeTree(HKEY_LOCAL_MACHINE, clsidKey(first.clsid));
}

bool unregisterAll(std::span<const ServerClass> classes) {
  bool ok = true;
  for (const auto& c : classes) {
    ok = dropClass(HKEY_CURRENT_USER, c) && ok;
    // A machine key the caller may not remove is someone else's registration to keep.
    if (machineWritable(c)) ok = dropClass(HKEY_LOCAL_MACHINE, c) && ok;
    if (!c.addIn) continue;
    ok = RegistryKey::removeTree(HKEY_CURRENT_USER, addInKey(c.progId)) && ok;
    ok = RegistryKey::removeTree(HKEY_CURRENT_USER, vbaAddInKey(c.progId)) && ok;
  }
  return ok;
}

}  // namespace

HRESULT serverRegister(std::span<const ServerClass> classes, const std::optional<TypeLibRegistration>&,
                       const void* libraryAddress) noexcept {
  try {
    const std::filesystem::path library = modulePath(libraryAddress);
    if (library.empty() || classes.empty()) return SELFREG_E_CLASS;
    const bool machine = machineWritable(classes.front());
    for (const auto& c : classes) {
      bool ok = putClass(HKEY_CURRENT_USER, c, library.wstring());
      if (ok && machine) ok = putClass(HKEY_LOCAL_MACHINE, c, library.wstring());
      if (ok && c.addIn) ok = putAddIn(c) && putVbaAddIn(c);
      if (!ok) {
        unregisterAll(classes);  // half a registration would name a library that cannot be created
        return SELFREG_E_CLASS;
      }
    }
    return S_OK;
  } catch (...) {
    return SELFREG_E_CLASS;  // out of memory: the result code is all a caller can be told
  }
}

HRESULT serverUnregister(std::span<const ServerClass> classes, const std::optional<TypeLibRegistration>&,
                         const void*) noexcept {
  try {
    return unregisterAll(classes) ? S_OK : SELFREG_E_CLASS;
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

}  // namespace kelmora::com
