/*
 * Keeps the installed backend as a pointer in the session; nested ScopedBackend objects each put
 * back the one they found.
 */
#include "platform/forms/backend.h"

#include "platform/forms/headless/headless_backend.h"
#include "platform/forms/session.h"

namespace kelmora::forms {

namespace {
Backend*& installed() { return session().backend; }
}  // namespace

Backend& backend() {
  if (Backend* b = installed()) return *b;
  static HeadlessBackend fallback;
  return fallback;
}

// The mask drops icon and default button, so OK-only with an icon still answers OK.
VbMsgBoxResult closedBoxAnswer(int32_t buttons) { return (buttons & kMsgBoxButtonsMask) == vbOKOnly ? vbOK : vbCancel; }

ScopedBackend::ScopedBackend(Backend& b) : previous_(installed()) { installed() = &b; }
ScopedBackend::~ScopedBackend() { installed() = previous_; }

}  // namespace kelmora::forms
