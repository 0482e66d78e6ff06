/*
 * Holds the chosen day count in one function-local static, built on first use.
 */
#include "weather/space_weather/kp_history_days.h"

namespace orvane::weather {

platform::ValueNotifier<int>& kpHistoryDays() {
  static platform::ValueNotifier<int> days(1);
  return days;
}

void setKpHistoryDays(int days) { kpHistoryDays().setValue(days); }

}  // namespace orvane::weather
