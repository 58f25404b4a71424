/*
 * Changes the process environment through setenv and unsetenv.
 */
#include <cstdlib>

#include "platform/core/environment.h"

namespace kelmora::core {

// The 1 replaces a value already set.
void setEnvironmentVariable(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

void unsetEnvironmentVariable(const char* name) { ::unsetenv(name); }

}  // namespace kelmora::core
