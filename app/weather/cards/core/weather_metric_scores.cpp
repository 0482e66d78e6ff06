/*
 * Turns one forecast hour into the photography scores and the fog chance. The scores blended from
 * factors map their inputs through step or piecewise-linear functions to a factor of about 0 to 1,
 * add these up by weight and turn the sum into a clamped integer. Inputs a score cannot do without
 * are checked first and give none; others fall back to a neutral or zero value. Two scores also
 * follow the hour's links to its neighbours. The two band functions work on a bare number, and the
 * telephoto score builds on the haze one.
 */
#include "weather/cards/core/weather_metric_scores.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {
namespace {

constexpr double kKmhPerMetrePerSecond = 3.6;

// Clamps before the cast, so a huge value cannot overflow the int.
int clampedScore(double value) { return static_cast<int>(std::clamp(value, 0.0, 100.0)); }

// Truncates toward zero after clamping, as the blended scores do.
int truncatedScore(double fraction) { return clampedScore(std::trunc(fraction * 100)); }

int roundedScore(double value) { return clampedScore(std::round(value)); }

// Upper edges belong to the lower step: a change of 8 gives 0.2, 8.5 gives 0.4.
double instabilityCloudStep(double change) {
  if (change <= 2) return 0;
  if (change <= 8) return 0.2;
  if (change <= 15) return 0.4;
  if (change <= 25) return 0.6;
  if (change <= 35) return 0.8;
  return 1;
}

// Here an edge belongs to the higher step: a change of exactly 0.3 gives 0.5.
double instabilityPrecipitationStep(double change) {
  if (change < 0.1) return 0;
  if (change < 0.3) return 0.3;
  if (change < 0.7) return 0.5;
  if (change < 1.2) return 0.7;
  return 1;
}

// A missing value gives 0, less than the 0.1 of a present value below 100.
double capeFactor(std::optional<double> cape) {
  if (!cape) return 0;
  const double v = *cape;
  if (v < 100) return 0.1;
  if (v < 500) return 0.3;
  if (v < 1000) return 0.5;
  if (v < 1500) return 0.7;
  if (v < 2500) return 0.9;
  return 1;
}

// The input is negative, and the nearer to zero, the larger the factor; exactly -25 already falls
// to 0.6.
double inhibitionFactor(std::optional<double> cin) {
  if (!cin) return 0;
  const double v = *cin;
  if (v > -25) return 0.9;
  if (v > -75) return 0.6;
  if (v > -125) return 0.3;
  if (v > -200) return 0.1;
  return 0;
}

double liftedIndexFactor(std::optional<double> index) {
  if (!index) return 0;
  const double v = *index;
  if (v < -8) return 1;
  if (v < -6) return 0.9;
  if (v < -4) return 0.7;
  if (v < -2) return 0.5;
  if (v < 0) return 0.3;
  if (v < 2) return 0.1;
  return 0;
}

double humidityFactor(double h) {
  if (h <= 40) return 1;
  if (h <= 60) return 0.7 + (40 - h) / 20 * 0.3;
  if (h <= 80) return 0.4 + (60 - h) / 20 * 0.3;
  return 0;
}

double waterVapourFactor(double v) {
  if (v <= 15) return 1;
  if (v <= 25) return 0.7 + (15 - v) / 10 * 0.3;
  if (v <= 40) return 0.4 + (25 - v) / 15 * 0.3;
  return 0;
}

// A middle range scores best: 1 from 10 to 30, down to 0.5 at 5 and at 50, and 0 outside. For
// example 40 gives 1 - 10 / 20 * 0.5 = 0.75.
double fineParticleFactor(double a) {
  if (a >= 10 && a <= 30) return 1;
  if (a > 30 && a <= 50) return 1 - (a - 30) / 20 * 0.5;
  if (a >= 5 && a < 10) return 0.5 + (a - 5) / 5 * 0.5;
  return 0;
}

double coarseParticleFactor(double m) {
  if (m >= 20 && m <= 60) return 1;
  if (m > 60 && m <= 100) return 1 - (m - 60) / 40 * 0.5;
  if (m >= 10 && m < 20) return 0.5 + (m - 10) / 10 * 0.5;
  return 0;
}

double aerosolFactor(double t) {
  if (t >= 0.15 && t <= 0.4) return 1;
  if (t > 0.4 && t <= 0.6) return 1 - (t - 0.4) / 0.2 * 0.5;
  if (t >= 0.05 && t < 0.15) return 0.5 + (t - 0.05) / 0.1 * 0.5;
  return 0;
}

// The divisor 50.0 keeps the division fractional, as q is an int: 75 gives 0.75, where an integer
// division would give 1.
double airQualityFactor(int q) {
  if (q <= 50) return 1;
  if (q <= 100) return 1 - (q - 50) / 50.0 * 0.5;
  if (q <= 150) return 0.3 + (100 - q) / 50.0 * 0.2;
  return 0;
}

double visibilityFactor(double km) {
  if (km >= 25) return 1;
  if (km >= 10) return 0.5 + (km - 10) / 15 * 0.5;
  return 0;
}

// Not limited below: a very high pressure pulls the score down.
double pressureFactor(double p) {
  // 1040 gives 0.8 and 1080 gives 0; beyond that the factor is negative.
  if (p >= 1015 && p <= 1030) return 1;
  if (p > 1030) return 1 - (p - 1030) / 10 * 0.2;
  if (p >= 1005) return 0.5 + (p - 1005) / 10 * 0.5;
  return 0;
}

double boundaryLayerFactor(double h) {
  if (h >= 1000) return 1;
  if (h >= 500) return 0.5 + (h - 500) / 500 * 0.5;
  return 0;
}

double precipitationProbabilityFactor(double r) {
  if (r <= 10) return 1;
  if (r <= 30) return 0.5 + (30 - r) / 20 * 0.5;
  return 0;
}

// Rain of more than 1 mm in one of the three hours before washes the air.
bool washedByRecentRain(const ForecastHour& hour) {
  // Stops early when the chain of earlier hours is shorter than three. An hour without a
  // precipitation is passed over but still uses up one of the three steps.
  const ForecastHour* before = hour.previous.get();
  for (int i = 0; i < 3 && before; ++i, before = before->previous.get()) {
    if (before->precipitation && *before->precipitation > 1) return true;
  }
  return false;
}

// The whole points covered between the start of a band and m: bandStep(300, 100, 400, 10) is 200 /
// 400 * 10 = 5.
int bandStep(double m, double from, double width, double steps) {
  return static_cast<int>(std::round((m - from) / width * steps));
}

}  // namespace

std::optional<int> cloudInstabilityScore(const ForecastHour& hour) {
  if (!hour.precipitation) return std::nullopt;
  const double c = std::round(hour.cloudTotal);
  const std::optional<double> cp =
      hour.previous ? std::optional<double>(std::round(hour.previous->cloudTotal)) : std::nullopt;
  const std::optional<double> cn = hour.next ? std::optional<double>(std::round(hour.next->cloudTotal)) : std::nullopt;
  // A missing neighbour adds no change, yet the sum is still halved: cloud 50 after 20 with no
  // next hour gives 30 / 2 = 15, so a step of 0.4.
  const double cloudChange = ((cp ? std::abs(c - *cp) : 0) + (cn ? std::abs(*cn - c) : 0)) / 2;
  const double t = instabilityCloudStep(cloudChange);

  const double p = *hour.precipitation;
  const auto neighbourPrecipitation = [](const ForecastHour* neighbour) -> std::optional<double> {
    return neighbour ? neighbour->precipitation : std::nullopt;
  };
  const std::optional<double> pp = neighbourPrecipitation(hour.previous.get());
  const std::optional<double> pn = neighbourPrecipitation(hour.next.get());
  const double precipitationChange = ((pp ? std::abs(p - *pp) : 0) + (pn ? std::abs(*pn - p) : 0)) / 2;
  const double precipitationStep = instabilityPrecipitationStep(precipitationChange);

  const double d = capeFactor(hour.cape);
  const double e = inhibitionFactor(hour.convectiveInhibition);
  const double f = liftedIndexFactor(hour.liftedIndex);
  // A clear, dry hour with weak convective indices scores exactly 0, with a missing neighbour
  // taken as clear. This also drops rain next door: 5 mm in the hour before would otherwise make
  // the precipitation step 1 and the score at least 25.
  if (cp.value_or(0) == 0 && c == 0 && cn.value_or(0) == 0 && p == 0 && d <= 0.1 && e == 0 && f <= 0.1) return 0;
  // The weights add up to 1. Steps of 0.4 and 0 with factors 0.5, 0 and 0.5 give 0.1 + 0.125 +
  // 0.0625 = 0.2875, truncated to 28.
  return truncatedScore(0.25 * t + 0.25 * precipitationStep + 0.25 * d + 0.125 * e + 0.125 * f);
}

std::optional<int> colourVibrancyScore(const ForecastHour& hour) {
  const std::optional<double> vapour = hour.variables.value("total_column_integrated_water_vapour");
  const std::optional<double> pressure = hour.variables.value("pressure_msl");
  if (!hour.humidity || !vapour || !hour.pm2_5 || !hour.pm10 || !hour.aerosolOpticalDepth || !hour.usAqi ||
      !hour.visibilityKm || !pressure || !hour.boundaryLayerHeight || !hour.precipitationProbability) {
    return std::nullopt;
  }
  // Rounded before the bands, so 40.4 counts as 40 and still gives 1.
  const double w = humidityFactor(std::round(*hour.humidity));
  const double c = waterVapourFactor(*vapour);
  const double a = fineParticleFactor(*hour.pm2_5);
  const double m = coarseParticleFactor(*hour.pm10);
  const double d = aerosolFactor(*hour.aerosolOpticalDepth);
  const double f = airQualityFactor(*hour.usAqi);
  const double g = visibilityFactor(*hour.visibilityKm);
  const double n = pressureFactor(*pressure);
  const double q = boundaryLayerFactor(*hour.boundaryLayerHeight);
  const double r = precipitationProbabilityFactor(std::round(*hour.precipitationProbability));
  const double washed = washedByRecentRain(hour) ? 1 : 0;
  // The weights add up to 1.05; the clamp keeps the score at most 100.
  return truncatedScore(0.1 * w + 0.1 * c + 0.15 * a + 0.1 * m + 0.25 * d + 0.05 * f + 0.1 * g + 0.05 * n +
                        0.05 * q + 0.02 * r + 0.08 * washed);
}

std::optional<int> telephotoClarityScore(const ForecastHour& hour) {
  if (!hour.visibilityKm) return std::nullopt;
  // Saturates at 100 from 30 km on.
  const double v = roundedScore(*hour.visibilityKm / 30 * 100);
  // Missing haze or wind counts as a fairly good 80, so 15 km alone gives (80 + 50 + 80) / 3 = 70.
  const double a = hour.aerosolOpticalDepth ? 100 - aerosolHazePercent(*hour.aerosolOpticalDepth) : 80;
  // Falls evenly with the wind: 27 km/h is 7.5 m/s and gives 50, and 54 km/h or more gives 0.
  const double s = hour.windSpeed ? roundedScore(100 - *hour.windSpeed / kKmhPerMetrePerSecond / 15 * 100) : 80;
  return roundedScore((a + v + s) / 3);
}

std::optional<int> contrailScore(const ForecastHour& hour) {
  const std::optional<double> temperature = hour.variables.value("temperature_250hPa");
  const std::optional<double> humidity = hour.variables.value("relative_humidity_250hPa");
  const std::optional<double> windKmh = hour.variables.value("wind_speed_250hPa");
  if (!temperature || !humidity || !windKmh) return std::nullopt;
  const double t = *temperature;
  const double h = *humidity;
  const double w = *windKmh / kKmhPerMetrePerSecond;
  // Values out of range score 0 instead of none, which is kept for missing inputs.
  if (h < 0 || h > 100 || w < 0) return 0;
  if (t > -39 - (h - 100) * 0.2) return 0;
  const double g = t <= -60 ? 1 : t <= -55 ? 0.9 : t <= -50 ? 0.8 : t <= -45 ? 0.6 : t <= -40 ? 0.4 : 0.2;
  const double l = h >= 80 ? 1 : h >= 70 ? 0.8 : h >= 60 ? 0.6 : h >= 50 ? 0.4 : 0.2;
  // Moderate wind counts most, but at most 0.8. An hour that gets this far therefore scores from
  // 20 (all three at 0.2) to 93 (2.8 / 3).
  const double o = w > 30 ? 0.2 : w > 20 ? 0.4 : w > 10 ? 0.8 : w > 5 ? 0.6 : 0.4;
  return roundedScore((g + l + o) / 3 * 100);
}

std::optional<FogChance> lowFogChance(const ForecastHour& hour) {
  if (!hour.temperature || !hour.dewPoint || !hour.humidity || !hour.windSpeed) return std::nullopt;
  const double u = *hour.windSpeed / kKmhPerMetrePerSecond;
  const double sun = hour.sunAltitude;
  // A missing layer height becomes 0, which rules out advection fog below but not the other kinds.
  const double layer = hour.boundaryLayerHeight.value_or(0);
  const double e = std::clamp(std::round(*hour.humidity) / 100, 0.0, 1.0);
  // The signed spread d decides whether evaporation fog applies; s, never below 0, feeds the
  // formulas.
  const double d = *hour.temperature - *hour.dewPoint;
  const double s = std::max(0.0, d);
  const auto percent = [](double x) { return static_cast<int>(std::trunc(std::clamp(x, 0.0, 1.0) * 100)); };

  // k is how near the air is to saturation: 1 at a spread of 0, falling to 0
  // at the spread where this kind of fog no longer forms.
  std::optional<FogChance> best;
  if (u <= 2 && sun <= 10) {
    // A spread of 1 with 95 % humidity gives exp(-1) * 0.95 = 0.349, so 34 %. From 2.5 on the
    // result is radiation fog at 0 %, not none.
    const double k = s <= 0 ? 1 : s >= 2.5 ? 0 : std::exp(-s);
    best = FogChance{FogKind::radiation, percent(k * e)};
  }
  if (u >= 1.5 && u <= 10 && sun <= 10 && layer >= 200) {
    const double k = s <= 0 ? 1 : s >= 3 ? 0 : std::exp(-s / 1.5);
    const FogChance advection{FogKind::advection, percent(k * e * std::max(0.0, 1 - u / 10))};
    // The comparison is strict, so on a tie the kind tested earlier stays.
    if (!best || advection.percent > best->percent) best = advection;
  }
  if (d >= 2 && sun <= 10) {
    // Unlike the other kinds, this one grows with the spread, up to 6, and wind of 8 m/s or more
    // brings it to 0. A spread of 3, 85 % humidity and 2 m/s give 0.5 * 0.85 * 0.75 = 0.319, so 31
    // %.
    const FogChance evaporation{FogKind::evaporation, percent(std::min(s / 6, 1.0) * e * std::max(0.0, 1 - u / 8))};
    if (!best || evaporation.percent > best->percent) best = evaporation;
  }
  return best;
}

// Neighbouring bands meet at their edges, so a change to one band's base or step count must be
// carried into the next. 1500 m gives 75 - round(7.5) = 67.
int visibilityBadness(double m) {
  if (std::isnan(m)) return 0;
  if (m <= 100) return 100;
  if (m <= 500) return 100 - bandStep(m, 100, 400, 10);
  if (m <= 1000) return 90 - bandStep(m, 500, 500, 15);
  if (m <= 2000) return 75 - bandStep(m, 1000, 1000, 15);
  if (m <= 4000) return 60 - bandStep(m, 2000, 2000, 20);
  if (m <= 10000) return 40 - bandStep(m, 4000, 6000, 20);
  if (m <= 20000) return 20 - bandStep(m, 10000, 10000, 15);
  if (m <= 25000) return 5 - bandStep(m, 20000, 5000, 5);
  return 0;
}

// Each middle band adds 20 points to the base where the one before ended: 0.6 gives 40 +
// round(6.67) = 47. The telephoto score subtracts this from 100 and relies on the 0..100 range.
int aerosolHazePercent(double t) {
  if (t <= 0.1) return 0;
  if (t <= 0.3) return bandStep(t, 0.1, 0.2, 20);
  if (t <= 0.5) return 20 + bandStep(t, 0.3, 0.2, 20);
  if (t <= 0.8) return 40 + bandStep(t, 0.5, 0.3, 20);
  if (t <= 1.2) return 60 + bandStep(t, 0.8, 0.4, 20);
  if (t <= 1.5) return 80 + bandStep(t, 1.2, 0.3, 20);
  return 100;  // deeper, or not a number
}

}  // namespace orvane::weather
