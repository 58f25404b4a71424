/*
 * Formats the date first and returns early at exactly midnight, otherwise appends a 12-hour clock
 * part; the current-time variant passes the local time through the same code.
 */
#include "indexfiles/general_date.h"

#include <cstdio>

#include "platform/core/local_time.h"

namespace kelmora::indexfiles {

std::string generalDateTime(const std::tm& when) {
  char buffer[64];
  int n = std::snprintf(buffer, sizeof buffer, "%d/%d/%d", when.tm_mon + 1, when.tm_mday, when.tm_year + 1900);
  std::string text(buffer, static_cast<size_t>(n));
  if (when.tm_hour == 0 && when.tm_min == 0 && when.tm_sec == 0) return text;
  // Hours 0 and 12 both leave remainder 0 and show as 12: hour 0 gives 12 AM, hour 13 gives 1 PM.
  const int hour12 = when.tm_hour % 12 == 0 ? 12 : when.tm_hour % 12;
  n = std::snprintf(buffer, sizeof buffer, " %d:%02d:%02d %s", hour12, when.tm_min, when.tm_sec,
                    when.tm_hour < 12 ? "AM" : "PM");
  return text.append(buffer, static_cast<size_t>(n));
}

std::string generalDateTimeNow() { return generalDateTime(core::localTime(std::time(nullptr))); }

}  // namespace kelmora::indexfiles
