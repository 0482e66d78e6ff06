/*
 * Turns the Moon's position and light and an object's type, height, brightness and size into one
 * ranking score, and decides which objects compete. moonInterference gives the raw moonlight,
 * moonPenalty scales it by typeSensitivity and lifts it to per-type floors, and nightTargetScore
 * subtracts 42 times the result. No state is kept between calls, so samples can be judged in any
 * order.
 */
#include "planning/deep_sky/core/night_target_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvane::planning {

namespace {

bool isAnyOf(std::string_view type, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), type) != codes.end();
}

bool isBroadband(std::string_view type) { return isAnyOf(type, {"G", "GPair", "GTrpl", "GGroup", "RfN", "DrkN"}); }

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

}  // namespace

// At altitude 30°, illumination 0.8 and separation 50° the height is 0.45 + 0.55 × 0.5 = 0.725,
// the nearness 0.6 and the result 0.348.
double moonInterference(double moonAltitude, double illumination, double separation) {
  if (moonAltitude <= 0) return 0;  // false for NaN: a NaN altitude counts as up
  const double height = 0.45 + 0.55 * clamp01((moonAltitude + 5) / 70);
  return clamp01(clamp01(illumination) * clamp01((125 - separation) / 125) * height);
}

double moonTolerance(std::string_view type) {
  if (isBroadband(type)) return 0.46;
  if (isAnyOf(type, {"PN", "SNR"})) return 0.7;
  if (isAnyOf(type, {"HII", "EmN"})) return 0.88;
  if (type == "Cl+N") return 0.86;
  return 0.58;
}

double typeSensitivity(std::string_view type) {
  if (isBroadband(type)) return 1.35;
  if (isAnyOf(type, {"PN", "SNR"})) return 0.82;
  if (isAnyOf(type, {"HII", "EmN"})) return 0.42;
  if (type == "Cl+N") return 0.5;
  if (type == "Neb") return 0.9;
  return 1.0;
}

double moonPenalty(std::string_view type, double moonAltitude, double illumination, double separation) {
  const double p = clamp01(moonInterference(moonAltitude, illumination, separation) * typeSensitivity(type));
  // The floors below look only at illumination and separation, so without this return they would
  // penalise an object while the Moon is down.
  if (moonAltitude <= 0) return p;
  if (isBroadband(type)) {
    // The three broadband floors lie above the type's tolerance of 0.46, so a Moon that triggers
    // one exceeds it however small the computed product is.
    if (illumination >= 0.7) return std::max(p, 0.76);
    if (illumination >= 0.5 && separation < 120) return std::max(p, 0.58);
    if (illumination >= 0.3 && separation < 75) return std::max(p, 0.5);
    return p;
  }
  if (isAnyOf(type, {"HII", "EmN", "Cl+N"})) {
    if (illumination >= 0.7 && separation < 30) return std::max(p, 0.92);
    if (illumination >= 0.7 && separation < 45) return std::max(p, 0.72);
    return p;
  }
  if (isAnyOf(type, {"PN", "SNR"})) {
    if (illumination >= 0.7) return std::max(p, separation >= 90 ? 0.64 : 0.82);
    if (illumination >= 0.5 && separation < 75) return std::max(p, 0.7);
    return p;
  }
  return p;
}

MoonQuality moonQuality(double moonAltitude, double illumination, double separation) {
  if (moonAltitude <= 0 || illumination <= 0.15) return MoonQuality::good;
  // At illumination 0.45 a separation of 110° is good, 95° caution and 60° bad; at 0.3 the worst
  // outcome is caution.
  if ((illumination <= 0.35 && separation >= 75) || (illumination <= 0.5 && separation >= 105)) {
    return MoonQuality::good;
  }
  if (illumination > 0.35) return separation >= 90 ? MoonQuality::caution : MoonQuality::bad;
  return MoonQuality::caution;
}

double nightTargetScore(const common::DeepSkyObject& object, const NightTargetSample& sample) {
  const double magnitude = object.magnitude.value_or(12.0);
  const double size = object.majorAxis ? 1.7 * std::log(std::clamp(*object.majorAxis, 1.0, 180.0)) : 0.0;
  // One magnitude weighs as much as 7.5 / 0.9, about 8.3° of altitude; the size term ends near
  // 8.8, and the total may be negative.
  return 0.9 * sample.altitude - 7.5 * magnitude + 0.05 * sample.moonSeparation + size -
         42 * moonPenalty(object.type, sample.moonAltitude, sample.moonIllumination, sample.moonSeparation);
}

bool isNightTargetCandidate(const common::DeepSkyObject& object, double faintestMagnitude) {
  static constexpr std::array<std::string_view, 14> kTypes = {"G",   "GPair", "GTrpl", "GGroup", "Cl+N",
                                                               "OCl", "GCl",   "PN",    "HII",    "EmN",
                                                               "Neb", "RfN",   "DrkN",  "SNR"};
  if (std::find(kTypes.begin(), kTypes.end(), object.type) == kTypes.end()) return false;
  return object.magnitude.has_value() && *object.magnitude <= faintestMagnitude;
}

double horizonProfileAltitude(const std::vector<double>& profile, double azimuth) {
  if (profile.empty()) return 0;
  const auto n = static_cast<std::int64_t>(profile.size());
  double a = std::fmod(azimuth, 360.0);
  if (a < 0) a += 360.0;
  const double f = a / 360.0 * static_cast<double>(n);
  const double i = std::floor(f);
  const double w = f - i;
  // A tiny negative azimuth can round to exactly 360 above, making i equal to n; the modulo brings
  // it back to entry 0. With four entries, azimuth 315° blends entries 3 and 0 equally.
  const auto index = static_cast<std::int64_t>(i) % n;
  return profile[static_cast<std::size_t>(index)] * (1 - w) + profile[static_cast<std::size_t>((index + 1) % n)] * w;
}

int nightSampleSteps(std::int64_t spanMs) {
  const std::int64_t minutes = spanMs / 60000;
  // 60 minutes give 3 steps and 61 give 4; a span under a minute still gets 1.
  return static_cast<int>(std::max<std::int64_t>(1, (minutes + 19) / 20));
}

}  // namespace orvane::planning
