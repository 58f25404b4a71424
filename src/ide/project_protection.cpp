#include "ide/project_protection.h"

namespace kelmora::ide {

std::string lockedProjectMessage(std::string_view projectName) {
  return "The project " + std::string(projectName) +
         " is locked for viewing: its modules cannot be read, so it is left out. Unlock it with its "
         "password and try again.";
}

}  // namespace kelmora::ide
