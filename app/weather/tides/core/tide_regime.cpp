#include "weather/tides/core/tide_regime.h"

namespace orvane::weather {

TideRegime classifyTideRegime(double illuminatedPercent) {
  // Spring tides follow full and new Moon, neap tides the quarters.
  if (illuminatedPercent < 20 || illuminatedPercent > 80) return TideRegime::spring;
  if (illuminatedPercent > 40 && illuminatedPercent < 60) return TideRegime::neap;
  return TideRegime::between;
}

}  // namespace orvane::weather
