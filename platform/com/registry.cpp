#include "platform/com/registry.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/core/ascii.h"
#include "platform/core/file_io.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/settings/config_folder.h"
#include "platform/settings/ini_document.h"

namespace kelmora::com {

namespace {

using settings::IniDocument;

constexpr std::string_view kProgIdKey = "ProgID\\";
constexpr std::string_view kClsidKey = "CLSID\\";
constexpr std::string_view kAddInsKey = "AddIns\\";
constexpr std::string_view kTypeLibKey = "TypeLib\\";

std::string progIdSection(std::string_view progId) { return std::string(kProgIdKey) + std::string(progId); }
std::string clsidSection(const CLSID& clsid) { return std::string(kClsidKey) + toString(clsid); }
std::string addInSection(std::string_view progId) { return std::string(kAddInsKey) + std::string(progId); }
std::string typeLibSection(const GUID& libid) { return std::string(kTypeLibKey) + toString(libid); }

[[noreturn]] void invalidArgument() {
  throw core::RuntimeError(core::err::kInvalidProcedureCall, "Invalid procedure call or argument");
}

void checkProgId(std::string_view progId) {
  if (!Registry::validProgId(progId)) invalidArgument();
}

// The whole text must be a decimal number that fits 32 bits: "3" gives 3, while "3x", "-1" and
// empty text give 0.
uint32_t parseBehavior(std::string_view text) {
  uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string textOf(const IniDocument& doc, std::string_view section, std::string_view key) {
  return doc.get(section, key).value_or("");
}

// The old ProgID is read before the new one is written over it, since the class section is the
// only link back to the old key. A change of letter case alone counts as the same name.
void putClass(IniDocument& doc, const ClassRegistration& r) {
  checkProgId(r.progId);
  const std::string section = clsidSection(r.clsid);
  // A class registered again under another ProgID leaves no stale ProgID key behind.
  if (const auto previous = doc.get(section, "ProgID"); previous && !core::equalsNoCase(*previous, r.progId)) {
    // The old ProgID may have been taken over by another class since, and its key must then stay.
    if (parseGuid(textOf(doc, progIdSection(*previous), "CLSID")) == r.clsid)
      doc.removeSection(progIdSection(*previous));
  }
  doc.set(progIdSection(r.progId), "CLSID", toString(r.clsid));
  doc.set(section, "ProgID", r.progId);
  doc.set(section, "Description", r.description);
  doc.set(section, "InprocServer32", core::pathText(r.libraryPath));
  doc.set(section, "ThreadingModel", r.threadingModel);
}

void dropClass(IniDocument& doc, const CLSID& clsid) {
  const std::string section = clsidSection(clsid);
  if (const auto progId = doc.get(section, "ProgID")) {
    if (parseGuid(textOf(doc, progIdSection(*progId), "CLSID")) == clsid) doc.removeSection(progIdSection(*progId));
  }
  doc.removeSection(section);
}

// With keepBehavior, a LoadBehavior already in the file wins over the entry's. If the file holds 0
// and the entry says 3, registerServer leaves 0 and registerAddIn writes 3. A new add-in gets the
// entry's value either way.
void putAddIn(IniDocument& doc, const AddInEntry& entry, bool keepBehavior) {
  checkProgId(entry.progId);
  const std::string section = addInSection(entry.progId);
  const bool listed = doc.get(section, "LoadBehavior").has_value();
  doc.set(section, "Description", entry.description);
  if (!(keepBehavior && listed)) doc.set(section, "LoadBehavior", std::to_string(entry.loadBehavior));
}

void putTypeLib(IniDocument& doc, const TypeLibRegistration& r) {
  const std::string section = typeLibSection(r.libid);
  doc.set(section, "Name", r.name);
  doc.set(section, "HelpString", r.helpString);
  doc.set(section, "Version", r.version);
  doc.set(section, "Path", core::pathText(r.path));
}

constexpr int32_t kInvalidFileFormat = 321;
constexpr std::string_view kNotRegistry = "Not a class registry file: ";
constexpr int kUpdateAttempts = 5;  // writers racing for one file this often in a row are not writers but a fault
constexpr std::array<std::string_view, 4> kSectionKinds = {kProgIdKey, kClsidKey, kAddInsKey, kTypeLibKey};

bool isRegistrySection(std::string_view line) {
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
  const std::string_view name = line.substr(1, line.size() - 2);
  for (const std::string_view kind : kSectionKinds)
    if (name.size() > kind.size() && core::equalsNoCase(name.substr(0, kind.size()), kind)) return true;
  return false;
}

// The shape the registry writes: registry sections holding Key=Value lines,
// nothing but comments before the first section. A project file or any
// other text is not.
bool hasRegistryShape(std::string_view bytes) {
  bool inSection = false;
  // Lines end as the INI reader ends them: CR, LF or CR LF.
  while (!bytes.empty()) {
    const size_t end = bytes.find_first_of("\r\n");
    // On a last line without a line end, `end` is npos and substr takes all that is left.
    const std::string_view line = bytes.substr(0, end);
    size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end != std::string_view::npos && bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
    bytes.remove_prefix(next);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      if (!isRegistrySection(line)) return false;
      inSection = true;
    } else if (!inSection || line.find('=') == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool isMissing(const core::RuntimeError& e) {
  return e.Number() == core::err::kFileNotFound || e.Number() == core::err::kPathNotFound;
}

}  // namespace

Registry::Registry(std::filesystem::path file, FolderCreation folders) : file_(std::move(file)), folders_(folders) {}

std::optional<std::string> Registry::readForUpdate(const std::filesystem::path& file) {
  core::FileSnapshot snapshot = snapshotForUpdate(file);
  if (!snapshot.existed) return std::nullopt;
  return std::move(snapshot.bytes);
}

core::FileSnapshot Registry::snapshotForUpdate(const std::filesystem::path& file) {
  try {
    core::FileSnapshot snapshot = core::readFileSnapshot(file);
    if (!hasRegistryShape(snapshot.bytes))
      throw core::RuntimeError(kInvalidFileFormat, std::string(kNotRegistry) + core::pathText(file));
    return snapshot;
  } catch (const core::RuntimeError& e) {
    if (!isMissing(e)) throw;  // never rewrite a file that could not be read
    return {{}, {}, false};
  }
}

// The allowed characters leave out backslashes, brackets and line breaks, so a valid ProgID can be
// put into a section name without changing its structure. Letters are compared as ASCII ranges, so
// the locale has no effect.
bool Registry::validProgId(std::string_view progId) {
  if (progId.empty() || progId.size() > 39) return false;
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!letter(progId.front())) return false;
  for (const char c : progId)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_') return false;
  return true;
}

// For lookups only: a writer starting from this empty document would replace a file that merely
// could not be read, which is why update goes through readForUpdate.
IniDocument Registry::load() const {
  try {
    return IniDocument::parse(core::readFileBytes(file_));
  } catch (const core::RuntimeError&) {
    return {};  // an unreadable registry has no classes; lookups then fail as "not registered"
  }
}

void Registry::update(const std::function<void(IniDocument&)>& change) {
  if (folders_ == FolderCreation::Create && file_.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) throw core::fileError(ec, core::pathText(file_.parent_path()));
  }
  // Another program's write between the read and the write is not lost: the
  // change is made again on what it wrote.
  for (int attempt = 1;; ++attempt) {
    const core::FileSnapshot before = snapshotForUpdate(file_);
    IniDocument doc = before.existed ? IniDocument::parse(before.bytes) : IniDocument();
    change(doc);
    try {
      core::writeFileAtomically(file_, doc.serialize(), before);
      return;
    } catch (const core::FileChangedError&) {
      if (attempt == kUpdateAttempts) throw;
    }
  }
}

// An invalid ProgID, an unlisted one and a malformed CLSID value all give nothing.
std::optional<CLSID> Registry::classIdOf(std::string_view progId) const {
  if (!validProgId(progId)) return std::nullopt;
  const auto text = load().get(progIdSection(progId), "CLSID");
  return text ? parseGuid(*text) : std::nullopt;
}

std::optional<ClassRegistration> Registry::classInfo(const CLSID& clsid) const {
  const IniDocument doc = load();
  const std::string section = clsidSection(clsid);
  // InprocServer32 decides whether the class counts as registered; other missing values read as
  // empty text.
  const auto library = doc.get(section, "InprocServer32");
  if (!library) return std::nullopt;
  ClassRegistration r;
  r.clsid = clsid;
  r.progId = textOf(doc, section, "ProgID");
  r.description = textOf(doc, section, "Description");
  r.libraryPath = core::pathFromText(*library);
  r.threadingModel = textOf(doc, section, "ThreadingModel");
  return r;
}

std::vector<AddInEntry> Registry::addIns() const {
  const IniDocument doc = load();
  std::vector<AddInEntry> list;
  for (const auto& section : doc.sections()) {
    if (!core::startsWithNoCase(section, kAddInsKey)) continue;
    const std::string progId = section.substr(kAddInsKey.size());
    if (!validProgId(progId)) continue;
    list.push_back({progId, textOf(doc, section, "Description"), parseBehavior(textOf(doc, section, "LoadBehavior"))});
  }
  return list;
}

std::optional<AddInEntry> Registry::addIn(std::string_view progId) const {
  for (auto& entry : addIns())
    if (core::equalsNoCase(entry.progId, progId)) return std::move(entry);
  return std::nullopt;
}

std::optional<TypeLibRegistration> Registry::typeLib(const GUID& libid) const {
  const IniDocument doc = load();
  const std::string section = typeLibSection(libid);
  const auto path = doc.get(section, "Path");
  if (!path) return std::nullopt;
  return TypeLibRegistration{libid, textOf(doc, section, "Name"), textOf(doc, section, "HelpString"),
                             textOf(doc, section, "Version"), core::pathFromText(*path)};
}

void Registry::registerClass(const ClassRegistration& registration) {
  update([&](IniDocument& doc) { putClass(doc, registration); });
}

void Registry::unregisterClass(const CLSID& clsid) {
  update([&](IniDocument& doc) { dropClass(doc, clsid); });
}

void Registry::registerAddIn(const AddInEntry& entry) {
  update([&](IniDocument& doc) { putAddIn(doc, entry, false); });
}

void Registry::unregisterAddIn(std::string_view progId) {
  update([&](IniDocument& doc) { doc.removeSection(addInSection(progId)); });
}

bool Registry::setAddInLoadBehavior(std::string_view progId, uint32_t loadBehavior) {
  if (!addIn(progId)) return false;
  update([&](IniDocument& doc) { doc.set(addInSection(progId), "LoadBehavior", std::to_string(loadBehavior)); });
  return true;
}

void Registry::registerTypeLib(const TypeLibRegistration& registration) {
  update([&](IniDocument& doc) { putTypeLib(doc, registration); });
}

void Registry::unregisterTypeLib(const GUID& libid) {
  update([&](IniDocument& doc) { doc.removeSection(typeLibSection(libid)); });
}

// One update covers all the keys, so an invalid ProgID in any class or add-in discards the whole
// registration, including the entries already put into the document.
void Registry::registerServer(const ServerRegistration& server) {
  update([&](IniDocument& doc) {
    for (const auto& c : server.classes) putClass(doc, c);
    for (const auto& a : server.addIns) putAddIn(doc, a, true);
    if (server.typeLib) putTypeLib(doc, *server.typeLib);
  });
}

// Entries are found by identifier alone: CLSID, ProgID and libid. The other fields of `server` are
// not compared with the file.
void Registry::unregisterServer(const ServerRegistration& server) {
  update([&](IniDocument& doc) {
    for (const auto& c : server.classes) dropClass(doc, c.clsid);
    for (const auto& a : server.addIns) doc.removeSection(addInSection(a.progId));
    if (server.typeLib) doc.removeSection(typeLibSection(server.typeLib->libid));
  });
}

// A variable set to empty text counts as unset; defaultRegistry applies the same test, and the two
// must agree for the folder rule to match the path.
std::filesystem::path defaultRegistryPath() {
  const char* named = std::getenv(kRegistryVariable);
  if (named && named[0] != '\0') return core::pathFromText(named);
  return settings::productConfigFolder() / "registry.ini";
}

Registry defaultRegistry() {
  // A file the user named lives where the user said; the product's own folder may be new.
  const char* named = std::getenv(kRegistryVariable);
  const bool ownFolder = named == nullptr || named[0] == '\0';
  return Registry(defaultRegistryPath(), ownFolder ? Registry::FolderCreation::Create : Registry::FolderCreation::None);
}

}  // namespace kelmora::com
