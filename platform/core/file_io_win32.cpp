#include "platform/core/file_io.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/win32_error.h"
#include "platform/core/win32_path.h"
#include "platform/core/write_fault.h"

namespace kelmora::core {

namespace {

// Attributes an atomic write carries over to the new file; READONLY is never
// among them, since a read-only target is refused.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  bool close() {
    if (!valid()) return true;
    const bool ok = ::CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

[[noreturn]] void fail(int errnoValue, const std::filesystem::path& target) {
  throw fileError(errnoValue, pathText(target));
}

[[noreturn]] void failWin32(const std::filesystem::path& target) {
  throw win32FileError(::GetLastError(), pathText(target));
}

[[noreturn]] void failNotRegular(const std::filesystem::path& target) {
  throw RuntimeError(err::kPathFileAccess, "Not a regular file: " + pathText(target));
}

// Removes the temporary file unless released.
class TempFile {
 public:
  TempFile(HANDLE h, std::wstring path) : handle_(h), path_(std::move(path)) {}
  ~TempFile() {
    handle_.close();
    if (!path_.empty()) ::DeleteFileW(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  HANDLE handle() const { return handle_.get(); }
  const std::wstring& path() const { return path_; }
  bool close() { return handle_.close(); }
  void release() { path_.clear(); }

 private:
  Handle handle_;
  std::wstring path_;
};

// A short name, so that a target near the path-length limit still gets a temporary file.
std::wstring tempName(unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const unsigned value = (::GetCurrentProcessId() * 7919u + ::GetTickCount() + (counter++ << 8) + attempt) & 0xFFFFFFu;
  wchar_t name[16];
  ::wsprintfW(name, L"~k%06x.tmp", value);
  return name;
}

TempFile createTemp(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::wstring path = win32Path(folder / tempName(attempt));
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                   nullptr);
    if (h != INVALID_HANDLE_VALUE) return TempFile(h, std::move(path));
    if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) failWin32(target);
  }
  fail(EEXIST, target);
}

void writeAll(HANDLE h, std::string_view bytes, const std::filesystem::path& target) {
  while (!bytes.empty()) {
    if (const int e = injectedWriteFault(WriteStep::Write, target)) fail(e, target);
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(h, bytes.data(), chunk, &written, nullptr)) failWin32(target);
    bytes.remove_prefix(written);
  }
}

// The file that a final-path query names, without the extended prefix it adds.
std::filesystem::path finalPath(HANDLE h) {
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
  if (n >= buffer.size()) {
    buffer.resize(n + 1);
    n = ::GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
  }
  if (n == 0 || n >= buffer.size()) return {};
  buffer.resize(n);
  if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + buffer.substr(8);
  if (buffer.rfind(L"\\\\?\\", 0) == 0) return buffer.substr(4);
  return buffer;
}

// The file that writing `path` replaces: a symbolic link or other reparse
// point is written through, so the link stays and the file it names gets the
// bytes. A dangling link is replaced, as a missing file is created.
std::filesystem::path writeTarget(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  const DWORD attributes = ::GetFileAttributesW(win32Path(absolute).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return absolute;
  Handle h(::CreateFileW(win32Path(absolute).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h.valid()) return absolute;
  const std::filesystem::path real = finalPath(h.get());
  return real.empty() ? absolute : real;
}

// Refuses what an atomic replace must not touch, and answers the attributes
// the new file keeps (0 when the target does not exist yet).
DWORD checkedTargetAttributes(const std::filesystem::path& target) {
  const std::wstring native = win32Path(target);
  const DWORD attributes = ::GetFileAttributesW(native.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return 0;
    throw win32FileError(error, pathText(target));
  }
  if (isDevicePath(native)) failNotRegular(target);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) fail(EISDIR, target);
  if (attributes & FILE_ATTRIBUTE_READONLY) fail(EACCES, target);
  Handle h(::CreateFileW(native.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
  if (h.valid() && ::GetFileType(h.get()) != FILE_TYPE_DISK) failNotRegular(target);
  return attributes & kKeptAttributes;
}

// Whether the target still holds `expected`. A target gone since it was read
// is reported as gone (its folder may be too).
bool holdsBytes(const std::filesystem::path& target, std::string_view expected) {
  return readFileBytes(target) == expected;
}

}  // namespace

std::string readFileBytes(const std::filesystem::path& path) {
  const std::wstring native = win32Path(path);
  if (isDevicePath(native)) failNotRegular(path);
  const DWORD attributes = ::GetFileAttributesW(native.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) fail(EISDIR, path);
  Handle h(::CreateFileW(native.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.valid()) failWin32(path);
  // A pipe may never end, nor may a device such as NUL or CON.
  if (::GetFileType(h.get()) != FILE_TYPE_DISK) failNotRegular(path);
  std::string bytes;
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(h.get(), &size) && size.QuadPart > 0) bytes.reserve(static_cast<size_t>(size.QuadPart));
  char buffer[1 << 16];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(h.get(), buffer, sizeof buffer, &n, nullptr)) failWin32(path);
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  return bytes;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::optional<std::string_view> unchangedFrom) {
  const std::filesystem::path target = writeTarget(path);
  const DWORD kept = checkedTargetAttributes(target);
  if (const int e = injectedWriteFault(WriteStep::CreateTemp, target)) fail(e, target);
  TempFile temp = createTemp(target);

  writeAll(temp.handle(), bytes, target);
  if (const int e = injectedWriteFault(WriteStep::Flush, target)) fail(e, target);
  if (!::FlushFileBuffers(temp.handle())) failWin32(target);
  if (!temp.close()) failWin32(target);
  if (kept != 0 && !::SetFileAttributesW(temp.path().c_str(), kept)) failWin32(target);
  if (const int e = injectedWriteFault(WriteStep::Rename, target)) fail(e, target);
  if (unchangedFrom && !holdsBytes(target, *unchangedFrom)) throw FileChangedError(target);
  if (!::MoveFileExW(temp.path().c_str(), win32Path(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    failWin32(target);
  temp.release();
}

}  // namespace kelmora::core
