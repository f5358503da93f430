#pragma once
// Date and time helpers of the scripts. The local epoch is 1970-01-01 00:00 taken as universal time and
// converted to local time.
#include <cstdint>
#include <string>

#include "util/DateTime.h"

namespace HuntGame {

class DateTimeTool {
 public:
  // Milliseconds (despite the name) from the epoch to now, in universal time, rounded to the nearest (halves
  // to even); 0 after an info line when that fails.
  static std::int64_t GetTimeStampSecond();
  // Whole milliseconds from the local epoch to time.
  static std::int64_t GetTimeSpan(const DateTime& time);
  // The local epoch plus span seconds (GetTimeSpan counts milliseconds: the two do not round-trip).
  static DateTime TimeSpanToDateTime(std::int64_t span);
  // TimeSpanToDateTime(span) as "MM/dd/yyyy HH:mm".
  static std::string GetTimeStr(std::int64_t span);
  // The local day of the month, 1..31.
  static int GetDateTime_Day();

  static DateTime LocalEpoch();
};

}  // namespace HuntGame
