#include "weather/forecast/ui/verdict_color.h"

namespace orvane::weather {

QColor verdictColor(const platform::ui::ThemeColors& colors, ForecastVerdict verdict) {
  switch (verdict) {
    case ForecastVerdict::good:
      return colors.statusGood;
    case ForecastVerdict::fair:
      return colors.statusCaution;
    case ForecastVerdict::poor:
      return colors.statusBad;
    case ForecastVerdict::none:
      break;
  }
  return colors.dimText;
}

}  // namespace orvane::weather
