#pragma once

#include <string>

namespace kelmora::core {

// Sets a variable of this process's environment (seen by getenv and by the
// programs it starts). On Windows an empty value removes the variable.
void setEnvironmentVariable(const char* name, const std::string& value);
void unsetEnvironmentVariable(const char* name);

}  // namespace kelmora::core
