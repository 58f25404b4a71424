/*
 * Picks the backend from the session, else one headless backend built on first need. A scope
 * object saves the previous pointer and restores it, so scopes must end in reverse order.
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

// Only the address is stored, so the backend must outlive this object.
ScopedBackend::ScopedBackend(Backend& b) : previous_(installed()) { installed() = &b; }
ScopedBackend::~ScopedBackend() { installed() = previous_; }

}  // namespace kelmora::forms
