#include "weather/space_weather/alert_range.h"

namespace orvane::weather {

platform::ValueNotifier<base::Duration>& spaceWeatherAlertRange() {
  static platform::ValueNotifier<base::Duration> range(base::Duration::days(7));
  return range;
}

}  // namespace orvane::weather
