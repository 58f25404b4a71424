#include "platform/settings/settings_store.h"

#include <functional>
#include <system_error>
#include <utility>

#include "platform/core/ascii.h"
#include "platform/core/file_io.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/settings/config_folder.h"
#include "platform/settings/ini_document.h"

namespace kelmora::settings {

namespace {

constexpr std::string_view kExtension = ".ini";

bool validAppName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void checkNames(std::string_view appName, std::string_view section, std::string_view key, bool keyMayBeEmpty) {
  const bool keyOk = (keyMayBeEmpty && key.empty()) || IniDocument::validKey(key);
  if (!validAppName(appName) || !IniDocument::validSection(section) || !keyOk)
    throw core::RuntimeError(core::err::kInvalidProcedureCall, "Invalid procedure call or argument");
}

bool isMissing(const core::RuntimeError& e) {
  return e.Number() == core::err::kFileNotFound || e.Number() == core::err::kPathNotFound;
}

constexpr int kUpdateAttempts = 5;  // writers racing for one file this often in a row are not writers but a fault

// What a file that must be read before it is rewritten holds: a missing
// file is none, any other read failure is raised so that nothing is lost.
core::FileSnapshot readForUpdate(const std::filesystem::path& file) {
  try {
    return core::readFileSnapshot(file);
  } catch (const core::RuntimeError& e) {
    if (!isMissing(e)) throw;
    return {{}, {}, false};
  }
}

// Rewrites `file` with `change` made to its document; false when the change
// changes nothing, and nothing is written. Another program's write between
// the read and the write is not lost: the change is made again on it.
bool update(const std::filesystem::path& file, const std::function<bool(IniDocument&)>& change) {
  for (int attempt = 1;; ++attempt) {
    const core::FileSnapshot before = readForUpdate(file);
    IniDocument doc = before.existed ? IniDocument::parse(before.bytes) : IniDocument();
    if (!change(doc)) return false;
    try {
      core::writeFileAtomically(file, doc.serialize(), before);
      return true;
    } catch (const core::FileChangedError&) {
      if (attempt == kUpdateAttempts) throw;
    }
  }
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path SettingsStore::fileFor(std::string_view appName) const {
  const std::string name = std::string(appName) + std::string(kExtension);
  const std::filesystem::path exact = folder_ / core::pathFromText(name);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  // A folder that is missing or cannot be listed sets ec and ends the loop, leaving the exact
  // path. Among several names that differ only in case, the first one listed is used.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (core::equalsNoCase(core::pathText(it->path().filename()), name)) return it->path();
  return exact;
}

std::string SettingsStore::GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const {
  checkNames(appName, section, key, false);
  std::string bytes;
  try {
    bytes = core::readFileBytes(fileFor(appName));
  } catch (const core::RuntimeError&) {
    return std::string(defaultValue);  // a setting that cannot be read is an absent one
  }
  return IniDocument::parse(bytes).get(section, key).value_or(std::string(defaultValue));
}

void SettingsStore::SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                                std::string_view value) {
  checkNames(appName, section, key, false);
  if (!IniDocument::validValue(value))
    throw core::RuntimeError(core::err::kInvalidProcedureCall, "Invalid procedure call or argument");
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) throw core::fileError(ec, core::pathText(folder_));
  update(fileFor(appName), [&](IniDocument& doc) {
    doc.set(section, key, value);
    return true;
  });
}

bool SettingsStore::DeleteSetting(std::string_view appName, std::string_view section, std::string_view key) {
  checkNames(appName, section, key, true);
  return update(fileFor(appName),
                [&](IniDocument& doc) { return key.empty() ? doc.removeSection(section) : doc.remove(section, key); });
}

}  // namespace kelmora::settings
