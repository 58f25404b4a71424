#pragma once

#include <ctime>
#include <string>

namespace kelmora::indexfiles {

// A date and time in the general date form "M/D/YYYY h:mm:ss AM" (the time
// is left out at midnight), as the report and the project file show it.
std::string generalDateTime(const std::tm& when);

// The current local date and time in that form.
std::string generalDateTimeNow();

}  // namespace kelmora::indexfiles
