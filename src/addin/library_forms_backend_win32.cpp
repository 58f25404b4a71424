#include "addin/library_forms_backend_win32.h"

#include <memory>

#include "addin/addin_connection.h"
#include "platform/forms/backend.h"
#include "platform/forms/headless/headless_backend.h"

namespace kelmora::addin {

namespace {

// The backend for windows inside the IDE's own process. Until the native
// Win32 backend joins, the headless one: its windows are models without a
// screen, and a box that nobody can answer fails the command that shows it.
std::unique_ptr<forms::Backend> newLibraryBackend() { return std::make_unique<forms::HeadlessBackend>(); }

}  // namespace

void useLibraryFormsBackend() {
  if (formsShared()) return;  // the host's session brings the host's backend
  static const std::unique_ptr<forms::Backend> backend = newLibraryBackend();
  static const forms::ScopedBackend installed(*backend);
}

}  // namespace kelmora::addin
