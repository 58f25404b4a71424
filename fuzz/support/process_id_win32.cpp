#include <windows.h>

#include "fuzz/support/process_id.h"

namespace kelmora::fuzz {

long currentProcessId() { return static_cast<long>(::GetCurrentProcessId()); }

bool processHasEnded(long id) {
  const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  // Another error, such as denied access, counts as still running.
  if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  // The zero timeout only polls; an ended process can still be opened while handles to it remain.
  const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  return ended;
}

// The user's temporary folder. Not /dev/shm, which under Wine is shared
// with Linux processes and with other Wine prefixes, whose process ids are
// their own.
std::filesystem::path defaultScratchParent() { return std::filesystem::temp_directory_path(); }

}  // namespace kelmora::fuzz
