/*
 * Makes a chain of folders one level at a time until its path is long enough, then writes, reads
 * and deletes in it, with each path passed to Win32 through extended. removeTree serves both the
 * destructor and a constructor that fails part-way, because no destructor runs for an object whose
 * constructor throws.
 */
#include "tests/support/deep_folder_win32.h"

#include <windows.h>

#include <stdexcept>

namespace kelmora::testing {

namespace fs = std::filesystem;

namespace {

// Win32 does not resolve relative parts, ".." or forward slashes behind this prefix, so the path
// is made absolute and normal first.
std::wstring extended(const fs::path& path) { return L"\\\\?\\" + fs::absolute(path).lexically_normal().native(); }

// Contents go before the folder itself, since RemoveDirectoryW takes only an empty one. Failures
// are not reported.
void removeTree(const fs::path& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((extended(folder) + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      // This test comes before the directory test because a link to a folder carries both
      // attributes and would otherwise be entered.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // A link goes, never what it leads to.
        if (!::RemoveDirectoryW(extended(folder / name).c_str())) ::DeleteFileW(extended(folder / name).c_str());
      } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTree(folder / name);
      } else {
        ::SetFileAttributesW(extended(folder / name).c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(extended(folder / name).c_str());
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(extended(folder).c_str());
}

}  // namespace

DeepFolder::DeepFolder(const fs::path& base, size_t longerThan) : base_(fs::absolute(base).lexically_normal()) {
  path_ = base_;
  // Each level up to 9 adds 28 characters with its separator: a base of 20 and a limit of 260 take
  // 9 levels and end at 272.
  for (int level = 1; path_.native().size() <= longerThan; ++level) {
    path_ /= L"a_folder_with_a_long_name_" + std::to_wstring(level);
    if (top_.empty()) top_ = path_;
    if (!::CreateDirectoryW(extended(path_).c_str(), nullptr)) {
      // The error is read before removeTree, whose own calls would overwrite it.
      const DWORD error = ::GetLastError();
      removeTree(top_);
      throw std::runtime_error("cannot make the deep folder: error " + std::to_string(error));
    }
  }
}

DeepFolder::~DeepFolder() { removeTree(top_); }

void DeepFolder::write(const fs::path& file, std::string_view bytes) const {
  const HANDLE h =
      ::CreateFileW(extended(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write a deep fixture");
  DWORD written = 0;
  const bool ok =
      ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  ::CloseHandle(h);
  // Thrown only now, so that the handle is already closed; a short write counts as a failure.
  if (!ok) throw std::runtime_error("cannot write a deep fixture");
}

std::string DeepFolder::read(const fs::path& file) const {
  const HANDLE h = ::CreateFileW(extended(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes;
  char buffer[4096];
  DWORD n = 0;
  while (::ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  ::CloseHandle(h);
  return bytes;
}

}  // namespace kelmora::testing
