/*
 * Models how bright the Moon is during a lunar eclipse, as EV100. A time becomes the shadow's
 * geometry at the Moon, the geometry becomes a covered fraction of the disc or a point's distance
 * from the shadow's axis, and tables turn those into EV for the scene, the limbs and the dark
 * side. These values leave out the atmosphere; its loss is subtracted only when a keyframe is
 * built.
 */
#include "planning/eclipse_planner/core/lunar_brightness_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/eclipse_shadow.h"
#include "astronomy/sky/atmospheric_extinction.h"

namespace orvane::planning {
namespace {

constexpr double kMoonRadiusSquared = kMoonRadiusKm * kMoonRadiusKm;
constexpr double kMoonDiscArea = std::numbers::pi * kMoonRadiusSquared;
// A point outside the penumbra, and how much the penumbra dims it at most.
constexpr double kUnshadowedEv = 15.0;
constexpr double kPenumbraDimmingEv = 1.4;

}  // namespace

// Works on a sorted copy, so entries may come in any order, but the table must hold at least one.
double interpolateEvTable(double x, std::span<const EvTableEntry> table) {
  std::vector<EvTableEntry> sorted(table.begin(), table.end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (x <= sorted.front().first) return sorted.front().second;
  if (x >= sorted.back().first) return sorted.back().second;
  for (std::size_t j = 0; j + 1 < sorted.size(); ++j) {
    const auto [k0, e0] = sorted[j];
    const auto [k1, e1] = sorted[j + 1];
    // A coverage of 0.45 in kLunarPartialEvTable lies halfway between 0.3 and 0.6 and gives 12.6 −
    // 0.5 = 12.1.
    if (k0 <= x && x <= k1) return e0 + (x - k0) / (k1 - k0) * (e1 - e0);
  }
  // Only a NaN x gets here: it lies between no keys.
  return sorted.back().second;
}

// Here `a` is the distance between the centres and `d` the shadow's radius. The cases run from
// discs apart, through partial overlap, to the Moon wholly inside.
LunarCoverage lunarCoverage(double a, double d) {
  constexpr double r = kMoonRadiusKm;
  if (a >= d + r) return {};
  if (a > d - r) {
    // `alpha` and `beta` are half the angles that the shared chord spans at the Moon's and the
    // shadow's centre. The clamps keep rounding from pushing acos outside its domain, which would
    // give NaN.
    const double alpha = std::acos(std::clamp((a * a + kMoonRadiusSquared - d * d) / (2 * a * r), -1.0, 1.0));
    const double beta = std::acos(std::clamp((a * a + d * d - kMoonRadiusSquared) / (2 * a * d), -1.0, 1.0));
    const double q = std::max(0.0, (-a + r + d) * (a + r - d) * (a - r + d) * (a + r + d));
    // The overlap is the two circular sectors less the kite between the centres and the crossing
    // points, counted twice otherwise; its area is half the root of `q`.
    const double overlap = kMoonRadiusSquared * alpha + d * d * beta - 0.5 * std::sqrt(q);
    return {std::clamp(overlap / kMoonDiscArea, 0.0, 1.0), std::nullopt};
  }
  // With a shadow radius of 4600 km the inner limit is 2862.6 km, so a distance of 1431.3 km gives
  // depth 0.5.
  const double depth = d - r > 0 ? std::clamp(1 - a / (d - r), 0.0, 1.0) : 1.0;
  return {1.0, depth};
}

ShadowAtMoon shadowAtMoon(std::int64_t timeMs) {
  const astro::ShadowInfo shadow = astro::vivizShadow(astro::astroTimeFromEpochMillis(timeMs));
  return {shadow.axisDistance, shadow.umbraRadius, shadow.penumbraRadius};
}

double umbralCoverageAt(std::int64_t timeMs) {
  const ShadowAtMoon shadow = shadowAtMoon(timeMs);
  return lunarCoverage(shadow.axisDistanceKm, shadow.umbraRadiusKm).fraction;
}

double lunarSceneEv(const ShadowAtMoon& shadow) {
  const double c = lunarCoverage(shadow.axisDistanceKm, shadow.umbraRadiusKm).fraction;
  if (c <= 0) return 13.6;
  if (c >= 1) return 3.6;
  // The last table step is steep: a coverage of 0.975 gives 6.1, midway between 8.6 and 3.6.
  return interpolateEvTable(c, kLunarPartialEvTable);
}

double lunarSceneEv(std::int64_t timeMs) { return lunarSceneEv(shadowAtMoon(timeMs)); }

double shadowPointEv(double a, double u, double p) {
  if (a >= p) return kUnshadowedEv;
  if (a > u) {
    const double x = std::clamp((p - a) / (p - u), 0.0, 1.0);
    // The smooth curve is flat at both edges of the penumbra. Halfway in it gives 15 − 0.7 = 14.3,
    // and at the umbra's edge 13.6, the first entry of kUmbralDepthEvTable, so the EV does not
    // jump there.
    return kUnshadowedEv - kPenumbraDimmingEv * x * x * (3 - 2 * x);
  }
  return interpolateEvTable(std::clamp((u - a) / kMoonDiameterKm, 0.0, 2.0), kUmbralDepthEvTable);
}

LunarEvRange lunarEvRange(const ShadowAtMoon& shadow) {
  const double e = shadow.axisDistanceKm;
  const double u = shadow.umbraRadiusKm;
  const double p = shadow.penumbraRadiusKm;
  const double c = lunarCoverage(e, u).fraction;
  const double farLimb = shadowPointEv(e + kMoonRadiusKm, u, p);
  // When the disc reaches over the shadow's axis the nearest point is the axis itself, hence the
  // floor of 0.
  const double nearLimb = shadowPointEv(std::max(e - kMoonRadiusKm, 0.0), u, p);
  // The dark-side table serves only a partly covered disc; clear of the umbra or wholly inside it,
  // the near limb stands for the darkest part.
  const double darkSide = c > 0 && c < 1 ? interpolateEvTable(c, kLunarDarkSideEvTable) : nearLimb;
  return {std::max(farLimb, darkSide), std::min(farLimb, darkSide)};
}

LunarEvRange lunarEvRange(std::int64_t timeMs) { return lunarEvRange(shadowAtMoon(timeMs)); }

double extinctionLoss(double altitudeDeg, std::optional<double> extinctionCoefficient) {
  return astro::sky::extinctionLossEv(extinctionCoefficient, altitudeDeg);
}

// `fraction` only makes the label, while the EVs come from the sample's time. The caller must pass
// the moment at which that coverage is reached, or the two disagree.
void addPartialProgressKeyframe(std::vector<EclipseExposureKeyframe>& keyframes, const PartialProgressLabel& label,
                                const std::optional<std::string>& phaseKey, double fraction, const BodySample& sample) {
  const double loss = extinctionLoss(sample.altitudeDeg);
  const ShadowAtMoon shadow = shadowAtMoon(sample.timeMs);
  const LunarEvRange range = lunarEvRange(shadow);
  const double ev = lunarSceneEv(shadow);
  const long percent = std::lround(fraction * 100);
  keyframes.push_back({
      .label = label(std::to_string(percent) + "%"),
      .timeMs = sample.timeMs,
      .ev = ev - loss,
      .windowEndMs = std::nullopt,
      .brightEv = range.brightEv - loss,
      .darkEv = range.darkEv - loss,
      .interpolate = true,
      .note = std::nullopt,
      .phaseKey = phaseKey,
      .contact = false,
  });
}

}  // namespace orvane::planning
