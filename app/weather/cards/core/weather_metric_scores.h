#pragma once

#include <optional>
#include <utility>

#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The derived scores of the weather table's photography rows. Each is an
// integer 0..100, or none when an input it needs is missing. Rounding is half
// away from zero; wind speeds arrive in km/h and become m/s by dividing by 3.6.

// How fast the sky changes (larger is faster), from the cloud and
// precipitation changes against the neighbouring hours and the convective
// indices (CAPE, inhibition, lifted index); none without a precipitation.
std::optional<int> cloudInstabilityScore(const ForecastHour& hour);

// How vivid sunrise and sunset colours may be, from humidity, water vapour,
// fine and coarse particles, aerosol depth, air quality, visibility, pressure,
// boundary-layer height, precipitation probability and rain in the three
// hours before; none unless all ten inputs are present.
std::optional<int> colourVibrancyScore(const ForecastHour& hour);

// How clear distant subjects look through a long lens, from visibility, haze
// and wind; none without a visibility.
std::optional<int> telephotoClarityScore(const ForecastHour& hour);

// How likely aircraft leave lasting contrails, from the temperature,
// humidity and wind at 250 hPa; none when one is missing.
std::optional<int> contrailScore(const ForecastHour& hour);

// The process that forms a low fog.
enum class FogKind { radiation, advection, evaporation };

struct FogChance {
  FogKind kind = FogKind::radiation;
  int percent = 0;  // 0..100

  friend bool operator==(const FogChance&, const FogChance&) = default;
};

// The likeliest low fog of the hour and its chance; none without a
// temperature, dew point, humidity or wind, or when no kind can form (the
// Sun above 10°).
std::optional<FogChance> lowFogChance(const ForecastHour& hour);

// How bad a visibility is (metres → 0..100, 100 the worst), by bands of
// linear steps; above 25 km, or not a number, 0.
int visibilityBadness(double metres);

// The haze percent (0..100) of an aerosol optical depth, by bands of linear
// steps; above 1.5, or not a number, 100.
int aerosolHazePercent(double opticalDepth);

}  // namespace orvane::weather
