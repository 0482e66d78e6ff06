/*
 * Holds the values the Sun page shares with other views. Each is a function-local static, built on
 * the first call, so all callers get the same object.
 */
#include "weather/sun_imagery/sun_page_notifiers.h"

namespace orvane::weather {

platform::ValueNotifier<base::Duration>& sunTimeWindow() {
  static platform::ValueNotifier<base::Duration> window(base::Duration::days(1));
  return window;
}

platform::ValueNotifier<std::optional<base::DateTime>>& shownSunFrameTime() {
  static platform::ValueNotifier<std::optional<base::DateTime>> time;
  return time;
}

platform::ValueNotifier<std::optional<base::DateTime>>& sunJumpRequest() {
  static platform::ValueNotifier<std::optional<base::DateTime>> time;
  return time;
}

// Keep these ascending: showSunAt takes the last as the longest and the first that is long enough
// as the best fit.
const std::array<base::Duration, 5>& sunTimeWindowChoices() {
  static const std::array<base::Duration, 5> choices = {base::Duration::hours(8), base::Duration::days(1),
                                                        base::Duration::days(2), base::Duration::days(4),
                                                        base::Duration::days(7)};
  return choices;
}

}  // namespace orvane::weather
