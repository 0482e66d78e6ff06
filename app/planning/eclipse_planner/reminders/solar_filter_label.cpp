/*
 * Picks a filter's display name by testing the stop number first, then four known ids, and last a
 * name built from the stop count.
 */
#include "planning/eclipse_planner/reminders/solar_filter_label.h"

#include "common/format/value_formatters.h"

namespace orvane::planning {

std::string solarFilterLabel(const common::AppLocalizations& messages, const ExposureFilter& filter) {
  if (filter.ndStopNumber) {
    return messages.formatMessage("eclipse_exposure_filter_stops", {{"n", std::int64_t{*filter.ndStopNumber}}});
  }
  if (filter.id == "none") return messages.message("text_no_filter");
  if (filter.id == "baader_photo") return messages.message("eclipse_exposure_filter_baader_photo");
  if (filter.id == "baader_visual") return messages.message("eclipse_exposure_filter_baader_visual");
  if (filter.id == "solar") return messages.message("eclipse_exposure_filter_solar");
  // This suffix is fixed text rather than a localized message, unlike the branches above.
  return common::formatNumberTrimmed(filter.stops) + "-stop";
}

}  // namespace orvane::planning
