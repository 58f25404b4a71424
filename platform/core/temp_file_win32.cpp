#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cwctype>
#include <string>
#include <utility>

#include "platform/core/temp_file.h"
#include "platform/core/win32_error.h"
#include "platform/core/win32_path.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

constexpr std::wstring_view kPrefix = L"~k";
constexpr std::wstring_view kSuffix = L".tmp";
constexpr size_t kDigits = 6;
constexpr int kNameAttempts = 100;

// A short name, so that a target near the path-length limit still gets a temporary file.
std::wstring freshName(unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const unsigned value = (::GetCurrentProcessId() * 7919u + ::GetTickCount() + (counter++ << 8) + attempt) & 0xFFFFFFu;
  wchar_t name[16];
  ::wsprintfW(name, L"~k%06x.tmp", value);
  return name;
}

}  // namespace

// Always named on Windows. Shared with no one while it is written, so that
// another process cannot take it for one left by a kill; closed once sealed.
int TempFile::create(std::shared_ptr<const Folder> folder, bool, TempFile& temp) {
  TempFile made;
  made.folder_ = std::move(folder);
  for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::wstring name = freshName(attempt);
    const HANDLE h =
        ::CreateFileW(win32Path(made.folder_->path() / name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return errnoForWin32Error(error);
    }
    made.file_ = OpenFile(OsHandle(reinterpret_cast<intptr_t>(h)));
    made.name_ = name;
    temp = std::move(made);
    return 0;
  }
  return EEXIST;
}

void TempFile::discard() {
  if (!name_.empty() && !kept_ && folder_) {
    if (file_.valid()) folder_->removeHeld(name_, file_);
    else folder_->remove(name_);
  }
  file_.close();
  name_.clear();
}

int TempFile::giveName() { return 0; }

int TempFile::replace(const fs::path& leaf) {
  // Windows renames no file that is open without sharing its deletion.
  if (const int e = file_.close()) return e;
  if (const int e = folder_->rename(name_, leaf)) return e;
  name_.clear();
  return 0;
}

bool isTempName(const fs::path& leaf) {
  const std::wstring& name = leaf.native();
  if (name.size() != kPrefix.size() + kDigits + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix))
    return false;
  for (size_t i = kPrefix.size(); i < kPrefix.size() + kDigits; ++i)
    if (!std::iswxdigit(name[i])) return false;
  return true;
}

}  // namespace kelmora::core
