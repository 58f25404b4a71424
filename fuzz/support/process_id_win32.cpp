/*
 * Gives the process's own id on Windows and tells whether another process has ended.
 */
#include "fuzz/support/process_id.h"

#include <windows.h>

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

}  // namespace kelmora::fuzz
