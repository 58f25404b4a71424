#pragma once

#include <ctime>

namespace kelmora::core {

// The calendar time of `when` in the user's time zone.
std::tm localTime(std::time_t when);

}  // namespace kelmora::core
