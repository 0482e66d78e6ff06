#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/geodesy.h"
#include "common/geo/live_aircraft.h"
#include "common/l10n/app_localizations.h"

namespace orvane::map {

// The texts and figures the aircraft sheet shows for a live aircraft.

// The ground speed (knots) in the user's speed unit when it is finite and
// above 0, else "".
std::string aircraftSpeedText(std::optional<double> knots);
// Whole metres or feet when the height (metres) is finite and above 0, else "".
std::string aircraftHeightText(double metres);
// A course as three digits and "°" ("007°"); "" when missing or not finite.
std::string formatAircraftTrack(std::optional<double> degrees);
// A vertical rate (feet per minute) as "+" for a climb, the rate in whole
// metres or feet and "/min"; "" for none, 0 or a value that is not finite.
std::string formatVerticalRate(std::optional<double> feetPerMinute);

// The flight altitude in feet: the first present of the EGM96, WGS-84,
// pressure-corrected and pressure altitudes, 0 without any.
double aircraftAltitudeFeet(const common::LiveAircraft& aircraft);

// The look angles from the camera pin (height 0) to the aircraft at its
// geometric altitude (EGM96, else WGS-84); none without the pin or a
// positive altitude.
std::optional<common::LookAngles> aircraftLookAngles(const common::LiveAircraft& aircraft,
                                                     const std::optional<common::GeoPoint>& cameraPin);

// The angle the aircraft spans: arc minutes with one decimal and "′" from 1′,
// else whole arc seconds and "″"; "—" without look angles or length, or
// when the length or the slant range is not above 0.
std::string angularSizeText(const std::optional<common::LookAngles>& angles, std::optional<double> lengthMetres);

// The sheet's title: the display name (or `fallback` when it is empty), with
// "   origin → destination" when both are known.
std::string aircraftSheetTitle(const common::LiveAircraft& aircraft, std::string_view fallback);

// The card message key of a tracking failure's code; any other code gives
// "airplane_mount_tracking_failed".
std::string_view trackingFailureMessageKey(std::string_view code);

// The rows of the altitude-source block as (label, value): the source first
// ("Geometric", "Pressure-corrected", "Barometric" or ""), then one row per
// present altitude, in whole metres or feet.
std::vector<std::pair<std::string, std::string>> aircraftAltitudeSourceRows(const common::AppLocalizations& cards,
                                                                            const common::AppLocalizations& viviz,
                                                                            const common::LiveAircraft& aircraft);

}  // namespace orvane::map
