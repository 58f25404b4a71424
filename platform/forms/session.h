#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/forms/services.h"

namespace kelmora::forms {

class Backend;
class Form;

// Process-wide state of the toolkit: one user-interface thread, so no locks.
struct Session {
  std::unordered_map<std::type_index, std::shared_ptr<Form>> defaults;
  std::vector<std::shared_ptr<Form>> loaded;
  std::vector<Form*> modal;
  std::weak_ptr<Form> active;
  Backend* backend = nullptr;  // installed by ScopedBackend
  ScreenObject screen;
};

Session& session();

// A library loaded into a host that carries its own copy of the toolkit (a
// module built with hidden symbols) calls this with the host's session(), so
// that both copies share one set of windows, one modal stack, one backend and
// one screen. Null goes back to this copy's own session.
void shareSession(Session* hostSession);

}  // namespace kelmora::forms
