/*
 * Holds the chart span shared by its users; it is never destroyed, so listeners can still detach
 * at exit.
 */
#include "weather/tides/tide_chart_span.h"

namespace orvane::weather {

platform::ValueNotifier<base::Duration>& tideChartSpan() {
  static auto* span = new platform::ValueNotifier<base::Duration>(base::Duration::days(1));
  return *span;
}

}  // namespace orvane::weather
