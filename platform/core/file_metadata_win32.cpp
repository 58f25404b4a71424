#include <windows.h>

#include "platform/core/file_metadata.h"
#include "platform/core/path_text.h"
#include "platform/core/win32_error.h"
#include "platform/core/win32_path.h"

namespace kelmora::core {

namespace {

// What a write carries over to the new file; READONLY is never among them,
// since a read-only target is refused.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

void keepFileMetadata(const WriteTarget& target, OpenFile& temp) {
  const DWORD attributes = ::GetFileAttributesW(win32Path(target.path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw win32FileError(::GetLastError(), pathText(target.path));
  const DWORD kept = attributes & kKeptAttributes;
  if (kept == 0) return;
  FILE_BASIC_INFO basic{};  // times of 0 stay as they are
  basic.FileAttributes = kept;
  if (!::SetFileInformationByHandle(reinterpret_cast<HANDLE>(temp.handle().get()), FileBasicInfo, &basic, sizeof basic))
    throw win32FileError(::GetLastError(), pathText(target.path));
}

}  // namespace kelmora::core
