/*
 * Turns an eclipse contact event into its label. The enum value is used as an index into a table
 * of message keys, and the key found there is looked up in the caller's messages. The keys point
 * at string literals, so the returned views stay valid for the whole run.
 */
#include "planning/eclipse_planner/core/eclipse_exposure_event.h"

#include <array>
#include <cstddef>

namespace orvane::planning {

std::string_view solarEventLabelKey(SolarEclipseExposureEvent event) {
  // The order must match the declaration of SolarEclipseExposureEvent: totalBegin has the value 3
  // and so picks the fourth entry. A reordered or added enumerator needs the same change here.
  static constexpr std::array<std::string_view, 9> kKeys = {
      "eclipse_exposure_event_solar_partial_begin",  "eclipse_exposure_event_solar_partial_greatest",
      "eclipse_exposure_event_solar_partial_end",    "eclipse_exposure_event_solar_total_begin",
      "eclipse_exposure_event_solar_total_greatest", "eclipse_exposure_event_solar_total_end",
      "eclipse_exposure_event_solar_annular_begin",  "eclipse_exposure_event_solar_annular_greatest",
      "eclipse_exposure_event_solar_annular_end",
  };
  return kKeys[static_cast<std::size_t>(event)];
}

std::string_view lunarEventLabelKey(LunarEclipseExposureEvent event) {
  // Follows the order of LunarEclipseExposureEvent in the same way. The index is not
  // range-checked, so the event must be a declared enumerator.
  static constexpr std::array<std::string_view, 9> kKeys = {
      "eclipse_exposure_event_lunar_penumbral_begin", "eclipse_exposure_event_lunar_penumbral_greatest",
      "eclipse_exposure_event_lunar_penumbral_end",   "eclipse_exposure_event_lunar_partial_begin",
      "eclipse_exposure_event_lunar_partial_greatest", "eclipse_exposure_event_lunar_partial_end",
      "eclipse_exposure_event_lunar_total_begin",     "eclipse_exposure_event_lunar_total_greatest",
      "eclipse_exposure_event_lunar_total_end",
  };
  return kKeys[static_cast<std::size_t>(event)];
}

std::string solarEventLabel(const base::MessageLookup& messages, SolarEclipseExposureEvent event) {
  return messages(solarEventLabelKey(event));
}

std::string lunarEventLabel(const base::MessageLookup& messages, LunarEclipseExposureEvent event) {
  return messages(lunarEventLabelKey(event));
}

}  // namespace orvane::planning
