/*
 * Turns a live aircraft's raw figures into the texts and numbers of its sheet, keeping no state
 * between calls. Knots, feet and feet per minute are converted to km/h and metres before they
 * reach the shared formatters. Speed, height, course and vertical rate give an empty text when
 * there is nothing to show, which the sheet replaces with "—", while angularSizeText() returns the
 * dash itself.
 */
#include "map/selection/ui/aircraft/aircraft_sheet_values.h"

#include <cmath>
#include <cstdio>

#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "map/selection/ui/aircraft/ports.h"

namespace orvane::map {
namespace {

constexpr double kMetresPerFoot = 0.3048;
// 100 knots become 185.2 km/h.
constexpr double kKmhPerKnot = 1.852;

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text has to leave here, since there is no first character to cut from. Otherwise " AB1 "
  // finds 1 and 3 and keeps three characters.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string aircraftSpeedText(std::optional<double> knots) {
  // A speed of 0 counts as nothing to show, not as "0".
  if (!knots || !std::isfinite(*knots) || *knots <= 0) return {};
  return common::formatSpeed(*knots * kKmhPerKnot);
}

std::string aircraftHeightText(double metres) {
  // Also catches the 0 that aircraftAltitudeFeet() answers when no altitude is present.
  if (!std::isfinite(metres) || metres <= 0) return {};
  return common::formatHeightWhole(metres);
}

std::string formatAircraftTrack(std::optional<double> degrees) {
  if (!degrees || !std::isfinite(*degrees)) return {};
  // fmod keeps the sign of its input, so negative courses need the extra turn: -10 stays -10 and
  // becomes 350, while 725 becomes 5 and prints as "005°".
  double wrapped = std::fmod(*degrees, 360.0);
  if (wrapped < 0) wrapped += 360;
  char text[16];
  std::snprintf(text, sizeof text, "%03ld°", std::lround(wrapped));
  return text;
}

std::string formatVerticalRate(std::optional<double> feetPerMinute) {
  if (!feetPerMinute || !std::isfinite(*feetPerMinute) || *feetPerMinute == 0) return {};
  // Only the plus is added here; a descent reaches the formatter as a negative number. 1000 ft/min
  // is passed on as 304.8 m.
  return std::string(*feetPerMinute > 0 ? "+" : "") + common::formatHeightWhole(*feetPerMinute * kMetresPerFoot) +
         "/min";
}

double aircraftAltitudeFeet(const common::LiveAircraft& aircraft) {
  for (const auto& altitude : {aircraft.geometricAltitudeMsl, aircraft.geometricAltitude,
                               aircraft.barometricAltitudeQnh, aircraft.barometricAltitude}) {
    // Presence alone decides, so an altitude of 0 or below is still taken over the later ones.
    if (altitude) return *altitude;
  }
  return 0;
}

std::optional<common::LookAngles> aircraftLookAngles(const common::LiveAircraft& aircraft,
                                                     const std::optional<common::GeoPoint>& cameraPin) {
  if (!cameraPin) return std::nullopt;
  // Pressure altitudes are not used here, so the sheet can show an altitude and still have no look
  // angles.
  const auto feet = aircraft.geometricAltitudeMsl ? aircraft.geometricAltitudeMsl : aircraft.geometricAltitude;
  // Written as a negated comparison so that NaN is refused along with 0 and negative values.
  if (!feet || !(*feet > 0)) return std::nullopt;
  return common::lookAnglesTo(cameraPin->latitude, cameraPin->longitude, 0, aircraft.latitude, aircraft.longitude,
                              *feet * kMetresPerFoot);
}

std::string angularSizeText(const std::optional<common::LookAngles>& angles, std::optional<double> lengthMetres) {
  if (!angles || !lengthMetres || !(*lengthMetres > 0)) return "—";
  // Kilometres become metres to match the length.
  const double range = angles->slantRangeKm * 1000;
  if (!std::isfinite(range) || range <= 0) return "—";
  // Twice the angle of half the length: 40 m at 10 km gives about 13.75 arc minutes, shown as
  // "13.8′". At 200 km it is about 0.69, so the seconds branch shows "41″".
  const double arcMinutes = 2 * std::atan(*lengthMetres / 2 / range) * 180 / M_PI * 60;
  char text[32];
  if (arcMinutes >= 1) {
    std::snprintf(text, sizeof text, "%.1f′", arcMinutes);
  } else {
    std::snprintf(text, sizeof text, "%.0f″", arcMinutes * 60);
  }
  return text;
}

std::string aircraftSheetTitle(const common::LiveAircraft& aircraft, std::string_view fallback) {
  std::string title = trimmed(common::aircraftDisplayName(aircraft));
  if (title.empty()) title = std::string(fallback);
  const std::string origin = trimmed(aircraft.origin.value_or(""));
  const std::string destination = trimmed(aircraft.destination.value_or(""));
  // One known end is not enough; the route is left out unless both have text after trimming.
  if (!origin.empty() && !destination.empty()) title += "   " + origin + " → " + destination;
  return title;
}

std::string_view trackingFailureMessageKey(std::string_view code) {
  // The views point at string literals, so a returned key stays valid after the call.
  static constexpr std::pair<std::string_view, std::string_view> kKeys[] = {
      {"mount_disconnected", "rocket_auto_mount_disconnected"},
      {"mount_no_goto", "rocket_auto_mount_no_goto"},
      {"mount_no_variable_rate", "rocket_auto_mount_no_variable_rate"},
      {"mount_not_altaz", "rocket_auto_mount_not_altaz"},
      {"mount_rate_exceeded", "rocket_auto_mount_too_slow"},
      {"aircraft_below_horizon", "airplane_mount_tracking_below_horizon"},
      {"aircraft_lost", "airplane_mount_tracking_lost"},
      {"observer_unavailable", "airplane_mount_tracking_observer_missing"},
      {"mount_intercept_missed", "airplane_mount_tracking_intercept_missed"},
  };
  for (const auto& [known, key] : kKeys) {
    // Codes must match exactly; an empty or unknown one falls through to the general key.
    if (known == code) return key;
  }
  return "airplane_mount_tracking_failed";
}

std::vector<std::pair<std::string, std::string>> aircraftAltitudeSourceRows(const common::AppLocalizations& cards,
                                                                            const common::AppLocalizations& viviz,
                                                                            const common::LiveAircraft& aircraft) {
  // Stays empty when none of the three altitudes tested below is present.
  std::string source;
  if (aircraft.geometricAltitude) {
    source = cards.message("airplane_alt_source_geom");
  } else if (aircraft.barometricAltitudeQnh) {
    source = cards.message("airplane_alt_source_qnh");
  } else if (aircraft.barometricAltitude) {
    source = cards.message("airplane_alt_source_baro");
  }
  // The source row is added even when its value is empty, so the result has at least one row.
  std::vector<std::pair<std::string, std::string>> rows{{viviz.message("hmsel_altitude_source"), source}};
  const std::pair<const char*, std::optional<double>> altitudes[] = {
      {"airplane_alt_geom", aircraft.geometricAltitude},
      {"airplane_alt_geom_egm96", aircraft.geometricAltitudeMsl},
      {"airplane_alt_qnh", aircraft.barometricAltitudeQnh},
      {"airplane_alt_baro", aircraft.barometricAltitude},
  };
  for (const auto& [key, feet] : altitudes) {
    // Zero and negative altitudes get a row too, because only presence is tested.
    if (feet) rows.emplace_back(cards.message(key), common::formatHeightWhole(*feet * kMetresPerFoot));
  }
  return rows;
}

bool isTrackingAircraft(const AircraftInterceptView& intercept, const std::string& aircraftId) {
  // An intercept that follows another aircraft does not count. The sheet uses this test for both
  // the button's label and its tap, which keeps the two in agreement.
  return intercept.running && intercept.active && intercept.targetId == aircraftId;
}

}  // namespace orvane::map
