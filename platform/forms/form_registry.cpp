/*
 * Holds the session behind the window registry: the one set by shareSession(), else a local one
 * made on first use. The queries and default slots here all go through session(), so switching it
 * switches them together.
 */
#include "platform/forms/form_registry.h"

#include "platform/forms/session.h"

namespace kelmora::forms {

namespace {
Session* shared = nullptr;
}

Session& session() {
  if (shared) return *shared;
  static Session own;
  return own;
}

void shareSession(Session* hostSession) { shared = hostSession; }

namespace detail {
std::shared_ptr<Form>& defaultInstanceSlot(std::type_index type) { return session().defaults[type]; }
}  // namespace detail

std::vector<std::shared_ptr<Form>> Forms() { return session().loaded; }

Form* activeForm() {
  Session& s = session();
  // The top modal window wins even if another was activated later.
  if (!s.modal.empty()) return s.modal.back();
  const auto active = s.active.lock();
  return active && active->IsLoaded() ? active.get() : nullptr;
}

const std::vector<Form*>& modalForms() { return session().modal; }

void releaseAllForms() {
  Session& s = session();
  // Move out first: destroying a form must not find itself in the lists.
  auto defaults = std::move(s.defaults);
  auto loaded = std::move(s.loaded);
  // A moved-from container has unspecified contents, so it is emptied explicitly.
  s.defaults.clear();
  s.loaded.clear();
  s.modal.clear();
  s.active.reset();
  loaded.clear();
  defaults.clear();
}

}  // namespace kelmora::forms
