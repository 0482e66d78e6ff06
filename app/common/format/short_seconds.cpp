#include "common/format/short_seconds.h"

#include <cmath>

#include "base/number_text.h"
#include "common/format/value_formatters.h"
#include "common/l10n/locale_helpers.h"

namespace orvane::common::inline format {

std::string formatShortSeconds(std::string_view localeName, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return "—";
  const double tenths = std::round(seconds * 10) / 10;
  if (tenths < 60 && tenths != std::trunc(tenths)) {
    return base::fixedTextTiesAway(tenths, 1) + durationUnitLabels(localeName).second;
  }
  return formatDurationHms(localeName, seconds);
}

}  // namespace orvane::common::format
