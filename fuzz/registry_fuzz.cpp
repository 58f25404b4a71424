// A class registry file of any content: every reader answers without failing,
// and what a writer registers (a class, an add-in, a type library, a server)
// reads back as registered, whatever else the file held.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/com/guid.h"
#include "platform/com/registry.h"
#include "platform/core/ascii.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "platform/settings/ini_document.h"

namespace {

namespace fs = std::filesystem;
namespace com = kelmora::com;
namespace st = kelmora::settings;
using kelmora::fuzz::check;

// Fallback identities for inputs that name no GUID, or whose choice byte is even.
constexpr com::CLSID kFixedClass = com::makeGuid("{6A1C2B3D-4E5F-4071-8293-A4B5C6D7E8F9}");
constexpr com::GUID kFixedLibrary = com::makeGuid("{0F1E2D3C-4B5A-4968-8776-655443322110}");

// What the file names: ProgIDs and GUIDs of its sections, and its values.
struct Names {
  // The three lists may hold duplicates and may be empty. Picker::from falls back to a fixed value
  // for an empty list.
  std::vector<std::string> progIds;
  std::vector<com::GUID> guids;
  std::vector<std::string> values;
};

// Parses the input with the same INI parser and collects names that are likely to hit existing
// entries, so that the later checks also write over what the file already holds.
Names namesOf(std::string_view input) {
  const st::IniDocument doc = st::IniDocument::parse(input);
  Names names;
  for (const std::string& section : doc.sections()) {
    const size_t slash = section.find('\\');
    // Sections without a backslash are skipped along with their values. The rest starts after the
    // first backslash, so "A\B\C" gives "B\C".
    if (slash == std::string::npos) continue;
    const std::string rest = section.substr(slash + 1);
    if (com::Registry::validProgId(rest)) names.progIds.push_back(rest);
    if (const auto guid = com::parseGuid(rest)) names.guids.push_back(*guid);
    for (const auto& [key, value] : doc.entries(section)) {
      names.values.push_back(value);
      // GUIDs are also taken from values, since an entry can refer to a class or library that has
      // no section of its own.
      if (const auto guid = com::parseGuid(value)) names.guids.push_back(*guid);
    }
  }
  return names;
}

// Picks the next choice from the input's first bytes.
class Picker {
 public:
  Picker(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Past the last byte it returns 0, which from() reads as "take the fallback".
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  // The low bit decides whether to use the list and the other bits select the item. With three
  // items, byte 7 is odd and 7 >> 1 = 3, so 3 % 3 picks items[0]; byte 6 is even and gives the
  // fallback. The result is a reference to one of the arguments, so a caller that passes a
  // temporary fallback must copy it within the same statement.
  template <class T>
  const T& from(const std::vector<T>& items, const T& otherwise) {
    // Read before the list is looked at, so each call uses one byte even when the list is empty
    // and the later choices keep their positions.
    const uint8_t b = next();
    return items.empty() || (b & 1) == 0 ? otherwise : items[(b >> 1) % items.size()];
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Calls the readers with names from the file itself. Finding nothing is a valid answer; a reader
// that throws, or that returns an entry under another identity, is not.
void readEverything(const com::Registry& registry, const Names& names) {
  for (const com::AddInEntry& a : registry.addIns()) {
    check(com::Registry::validProgId(a.progId), "a listed add-in has a valid ProgID");
    const auto again = registry.addIn(a.progId);
    check(again.has_value(), "a listed add-in is found by its ProgID");
  }
  for (const std::string& progId : names.progIds) {
    // The result is dropped on purpose: a ProgID may point to a class that is not registered, and
    // only the call's return matters.
    if (const auto clsid = registry.classIdOf(progId)) registry.classInfo(*clsid);
  }
  for (const com::GUID& guid : names.guids) {
    if (const auto info = registry.classInfo(guid)) check(info->clsid == guid, "a class is its CLSID's");
    if (const auto lib = registry.typeLib(guid)) check(lib->libid == guid, "a library is its LIBID's");
  }
}

// Registers, reads back through both the ProgID and the CLSID, then unregisters and tries both
// again. Both lookups must go, or the ProgID would still lead to a class that is no longer there.
void checkClass(com::Registry& registry, const com::ClassRegistration& r) {
  registry.registerClass(r);
  const auto id = registry.classIdOf(r.progId);
  check(id == r.clsid, "a registered ProgID names its class");
  const auto info = registry.classInfo(r.clsid);
  if (!check(info.has_value(), "a registered class is found")) return;
  check(info->progId == r.progId && info->description == r.description && info->libraryPath == r.libraryPath &&
            info->threadingModel == r.threadingModel,
        "a registered class reads back as registered");
  registry.unregisterClass(r.clsid);
  check(!registry.classInfo(r.clsid).has_value(), "an unregistered class is gone");
  check(!registry.classIdOf(r.progId).has_value(), "an unregistered class's ProgID is gone");
}

void checkAddIn(com::Registry& registry, const com::AddInEntry& entry) {
  registry.registerAddIn(entry);
  const auto found = registry.addIn(entry.progId);
  if (!check(found.has_value(), "a registered add-in is listed")) return;
  check(found->description == entry.description && found->loadBehavior == entry.loadBehavior,
        "a registered add-in reads back as registered");
  // XOR flips the connected bit, so the new value differs from the registered one whatever byte
  // was picked. A call that changed nothing would fail the next check.
  check(registry.setAddInLoadBehavior(entry.progId, entry.loadBehavior ^ com::kAddInConnected),
        "a listed add-in's load behaviour can be set");
  const auto changed = registry.addIn(entry.progId);
  check(changed && changed->loadBehavior == (entry.loadBehavior ^ com::kAddInConnected),
        "a set load behaviour reads back");
  // The entry still carries the original load behaviour, while the registry now holds the flipped
  // one. Finding the flipped value afterwards shows that a repeated registration does not
  // overwrite the setting.
  registry.registerServer({{}, {entry}, std::nullopt});
  const auto kept = registry.addIn(entry.progId);
  check(kept && kept->loadBehavior == (entry.loadBehavior ^ com::kAddInConnected),
        "registering a server again keeps the add-in's load behaviour");
  registry.unregisterAddIn(entry.progId);
  check(!registry.addIn(entry.progId).has_value(), "an unregistered add-in is not listed");
}

// The same cycle as for a class, keyed by LIBID alone: register, compare the fields, unregister,
// and expect the lookup to find nothing.
void checkTypeLib(com::Registry& registry, const com::TypeLibRegistration& r) {
  registry.registerTypeLib(r);
  const auto lib = registry.typeLib(r.libid);
  if (!check(lib.has_value(), "a registered type library is found")) return;
  check(lib->name == r.name && lib->helpString == r.helpString && lib->version == r.version && lib->path == r.path,
        "a registered type library reads back as registered");
  registry.unregisterTypeLib(r.libid);
  check(!registry.typeLib(r.libid).has_value(), "an unregistered type library is gone");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first 8 bytes steer the choices and the rest is the file's content, so changing a choice
  // leaves the file as it is. Shorter inputs are skipped.
  constexpr size_t kChoices = 8;
  if (size < kChoices) return 0;
  const std::string_view input = kelmora::fuzz::asText(data + kChoices, size - kChoices);
  const fs::path file = kelmora::fuzz::scratchFile("registry.ini");
  kelmora::fuzz::writeScratchFile(file, input);
  com::Registry registry(file);
  const Names names = namesOf(input);
  // Runs before the file is known to be a registry, because the readers must answer for any
  // content.
  readEverything(registry, names);

  // A file that is not a registry is refused by every writer and left as it was.
  try {
    // Called only to learn whether the writers would accept the file; the returned content is not
    // used.
    com::Registry::readForUpdate(file);
  } catch (const kelmora::core::RuntimeError& e) {
    check(e.Number() == 321, "only a file that is no registry is refused");
    try {
      registry.registerServer({{}, {{"Fuzz.Class", "Fuzz", 0}}, std::nullopt});
      check(false, "a file that is no registry is not rewritten");
    } catch (const kelmora::core::RuntimeError& refused) {
      check(refused.Number() == 321, "a writer refuses a file that is no registry with 321");
    }
    check(kelmora::core::readFileBytes(file) == input, "a refused file keeps its bytes");
    return 0;
  }

  // Bytes are spent in a fixed order: ProgID, text, path, class GUID, load behaviour, library
  // GUID. Members of a braced list are evaluated left to right, so the order holds inside the
  // initialisers too.
  Picker pick(data, kChoices);
  const std::string progId = pick.from(names.progIds, std::string("Fuzz.Class"));
  const std::string text = pick.from(names.values, std::string("Fuzz \"class\""));
  const std::string path = pick.from(names.values, std::string("/usr/lib/kelmora/fuzz.so"));
  com::ClassRegistration cls{pick.from(names.guids, kFixedClass), progId, text, path, "Apartment"};

  // What was in the file before must not matter: start each writer from it.
  checkClass(registry, cls);
  // Puts the original bytes back, dropping what the class check left behind. The registry object
  // stays the same while its file is replaced under it.
  kelmora::fuzz::writeScratchFile(file, input);
  checkAddIn(registry, {progId, text, static_cast<uint32_t>(pick.next())});
  kelmora::fuzz::writeScratchFile(file, input);
  checkTypeLib(registry, {pick.from(names.guids, kFixedLibrary), text, path, "2.1", path});

  // The other fields are ordinary, so the leading digit of "9Fuzz" is the reason for the refusal.
  try {
    registry.registerClass({kFixedClass, "9Fuzz", text, path, "Apartment"});
    check(false, "a ProgID that starts with a digit is refused");
  } catch (const kelmora::core::RuntimeError& e) {
    check(e.Number() == kelmora::core::err::kInvalidProcedureCall, "a refused ProgID raises error 5");
  }
  return 0;
}
