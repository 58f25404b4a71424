#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/guid.h"
#include "platform/core/file_io.h"

namespace kelmora::settings {
class IniDocument;
}

namespace kelmora::com {

// A creatable class as self-registration records it.
struct ClassRegistration {
  CLSID clsid;
  std::string progId;                 // "Kelmora.CodeFormatter"
  std::string description;            // "Vantrel"
  std::filesystem::path libraryPath;  // the in-process server (InprocServer32)
  std::string threadingModel = "Apartment";
};

// Bits of an add-in's load behaviour, as the host's add-in manager remembers it.
inline constexpr uint32_t kAddInConnected = 1;      // loaded / connected now
inline constexpr uint32_t kAddInLoadOnStartup = 2;  // connect when the host starts
inline constexpr uint32_t kAddInCommandLine = 8;    // connect when the host runs from a command line

// One entry of the list that the host's add-in manager reads.
struct AddInEntry {
  std::string progId;
  std::string description;
  uint32_t loadBehavior = 0;
};

struct TypeLibRegistration {
  GUID libid;
  std::string name;  // "Kelmora"
  std::string helpString;
  std::string version = "1.0";
  std::filesystem::path path;
};

// What one library registers in one go (DllRegisterServer).
struct ServerRegistration {
  std::vector<ClassRegistration> classes;
  std::vector<AddInEntry> addIns;
  std::optional<TypeLibRegistration> typeLib;
};

// The per-user class registry: an INI file with one section per key
//
//   [ProgID\Kelmora.CodeFormatter]      CLSID={...}
//   [CLSID\{...}]                       ProgID=, Description=, InprocServer32=, ThreadingModel=
//   [AddIns\Kelmora.CodeFormatter]      Description=, LoadBehavior=<decimal>
//   [TypeLib\{...}]                     Name=, HelpString=, Version=, Path=
//
// Names match without regard to ASCII case. Readers never fail: a missing,
// unreadable or damaged file reads as far as it can (entries with a malformed
// GUID are ignored). Each writer is one atomic rewrite that raises
// RuntimeError on failure and leaves the previous file as it was; it refuses
// to rewrite a file that is not a registry (readForUpdate).
class Registry {
 public:
  // Whether a writer creates the file's missing folders.
  enum class FolderCreation { None, Create };
  explicit Registry(std::filesystem::path file, FolderCreation folders = FolderCreation::Create);
  const std::filesystem::path& file() const { return file_; }

  std::optional<CLSID> classIdOf(std::string_view progId) const;
  std::optional<ClassRegistration> classInfo(const CLSID& clsid) const;
  std::vector<AddInEntry> addIns() const;
  std::optional<AddInEntry> addIn(std::string_view progId) const;
  std::optional<TypeLibRegistration> typeLib(const GUID& libid) const;

  // Raises RuntimeError 5 for a ProgID that is not 1-39 letters, digits,
  // periods or underscores starting with a letter, and for texts with line breaks.
  void registerClass(const ClassRegistration& registration);
  void unregisterClass(const CLSID& clsid);  // also its ProgID key when that names this class
  void registerAddIn(const AddInEntry& entry);
  void unregisterAddIn(std::string_view progId);
  // Returns false (and writes nothing) when the add-in is not listed.
  bool setAddInLoadBehavior(std::string_view progId, uint32_t loadBehavior);
  void registerTypeLib(const TypeLibRegistration& registration);
  void unregisterTypeLib(const GUID& libid);

  // All of a library's keys in one rewrite. An add-in that is listed already
  // keeps its load behaviour, so re-registering does not forget the user's choice.
  void registerServer(const ServerRegistration& server);
  void unregisterServer(const ServerRegistration& server);

  static bool validProgId(std::string_view progId);

  // The bytes of an existing registry file, nothing for a missing one. Raises
  // 321 for a file that is not a class registry (anything but registry
  // sections of Key=Value lines, blank lines and ";" comments: a project
  // file, a system file) and the
  // reader's error for one that cannot be read, so that no writer replaces
  // a file it did not write.
  static std::optional<std::string> readForUpdate(const std::filesystem::path& file);

 private:
  // readForUpdate, and which file was read (or that there was none).
  static core::FileSnapshot snapshotForUpdate(const std::filesystem::path& file);

  settings::IniDocument load() const;
  void update(const std::function<void(settings::IniDocument&)>& change);

  std::filesystem::path file_;
  FolderCreation folders_;
};

// The environment variable that names the registry file (tests, the IDE host
// and `kelmora regsvr --registry` set it); when unset or empty the file is
// "registry.ini" in the product's configuration folder.
inline constexpr const char* kRegistryVariable = "KELMORA_REGISTRY";
std::filesystem::path defaultRegistryPath();
// The registry at defaultRegistryPath(); its folder is created only when it is
// the product's own, never for a file named through the variable.
Registry defaultRegistry();

}  // namespace kelmora::com
