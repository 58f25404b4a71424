/*
 * Fetches the system's message for a code and trims its end.
 */
#include "platform/core/system_message_win32.h"

#include "platform/core/windows_sdk.h"

namespace kelmora::core {

std::string systemMessage(uint32_t code) {
  char* buffer = nullptr;
  // The system allocates the buffer, so the call takes the pointer's address and LocalFree must
  // release it. Inserts such as %1 stay as they are, since no arguments are passed.
  const DWORD length =
      ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  if (length == 0 || !buffer) return {};
  std::string text(buffer, length);
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace kelmora::core
