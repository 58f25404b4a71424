/*
 * Gives the fuzz targets their property checks and their files on disk. A broken property goes
 * from check() to one handler held for the whole process, which prints and aborts unless
 * setViolationHandler has replaced it. Scratch files live in a folder named after the process ID,
 * created on the first scratchFile() call, which also clears folders left by ended processes.
 */
#include "fuzz/support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "fuzz/support/process_id.h"

namespace kelmora::fuzz {

namespace {

// Aborting makes libFuzzer treat the input as a crash and keep it. The length is passed to printf
// because a string_view need not end in a null character.
[[noreturn]] void abortOnViolation(std::string_view what) {
  std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// Returns a reference so that setViolationHandler can assign through it. The local static is set
// up on first use, whatever the order in which other globals are initialised.
ViolationHandler& violationHandler() {
  static ViolationHandler handler = abortOnViolation;
  return handler;
}

// TMPDIR when set (scripts/fuzz.sh points it at a folder it removes), else
// the platform's choice. Absolute, so that the paths the loader makes of
// member files compare equal.
std::filesystem::path scratchParent() {
  // An empty TMPDIR counts as unset; otherwise the scratch folder would depend on an empty path.
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') return std::filesystem::absolute(tmp);
  return std::filesystem::absolute(defaultScratchParent());
}

constexpr std::string_view kScratchPrefix = "kelmora-fuzz-";

// libFuzzer ends a run without running destructors, so each new process
// removes the folders of processes that are gone.
void removeStaleFolders(const std::filesystem::path& parent) {
  // With an error code, a parent that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(parent, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kScratchPrefix)) continue;
    const std::string digits = name.substr(kScratchPrefix.size());
    // Only a prefix followed by 1 to 9 digits is taken as a process folder, so "kelmora-fuzz-12a"
    // is left alone. Nine digits also keep std::stol in range where long has 32 bits.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    if (processHasEnded(std::stol(digits))) std::filesystem::remove_all(entry.path(), ec);
  }
}

// Owns the process's folder from construction to destruction. Copying is disabled because two
// owners would both remove it.
class ScratchFolder {
 public:
  ScratchFolder() : path_(scratchParent() / (std::string(kScratchPrefix) + std::to_string(currentProcessId()))) {
    removeStaleFolders(path_.parent_path());
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);  // best effort at exit; nothing left to report to
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

void setViolationHandler(ViolationHandler handler) { violationHandler() = handler; }

bool check(bool holds, std::string_view what) {
  // The result is returned for handlers that come back, so a caller can stop before using what the
  // failed check was about.
  if (!holds) violationHandler()(what);
  return holds;
}

std::string_view asText(const uint8_t* data, size_t size) {
  // Avoids building a view from a pointer that may be null when there is no data. The view does
  // not own the bytes.
  return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

std::filesystem::path scratchFile(std::string_view name) {
  static const ScratchFolder folder;
  return folder.path() / name;
}

void writeScratchFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the stream is tested, because buffered bytes may fail to reach the disk only at
  // this point.
  out.close();
  if (!out) throw std::runtime_error("cannot write the scratch file " + path.string());
}

std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, with no error.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace kelmora::fuzz
