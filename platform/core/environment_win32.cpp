/*
 * Changes the environment through the C runtime's _putenv_s.
 */
#include <cstdlib>

#include "platform/core/environment.h"

namespace kelmora::core {

void setEnvironmentVariable(const char* name, const std::string& value) { ::_putenv_s(name, value.c_str()); }

// An empty value removes the variable.
void unsetEnvironmentVariable(const char* name) { ::_putenv_s(name, ""); }

}  // namespace kelmora::core
