#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kelmora::forms {

class Form;

// Process-wide state of the toolkit: one user-interface thread, so no locks.
struct Session {
  std::unordered_map<std::type_index, std::shared_ptr<Form>> defaults;
  std::vector<std::shared_ptr<Form>> loaded;
  std::vector<Form*> modal;
  std::weak_ptr<Form> active;
};

Session& session();

}  // namespace kelmora::forms
