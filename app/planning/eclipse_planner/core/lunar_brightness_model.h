#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "planning/eclipse_planner/core/eclipse_exposure_keyframe.h"

namespace orvane::planning {

// The Moon's radius and diameter, km.
inline constexpr double kMoonRadiusKm = 1737.4;
inline constexpr double kMoonDiameterKm = 3474.8;

// A table of (key, EV100) entries read by interpolateEvTable.
using EvTableEntry = std::pair<double, double>;

// Umbral coverage of the disc → EV of the whole scene.
inline constexpr std::array<EvTableEntry, 7> kLunarPartialEvTable = {{
    {0.0, 13.6}, {0.3, 12.6}, {0.6, 11.6}, {0.8, 10.6}, {0.9, 9.6}, {0.95, 8.6}, {1.0, 3.6},
}};
// Umbral coverage of the disc → EV of its dark side.
inline constexpr std::array<EvTableEntry, 8> kLunarDarkSideEvTable = {{
    {0.0, 13.6}, {0.1, 12.0}, {0.3, 9.5}, {0.6, 6.0}, {0.8, 4.2}, {0.9, 3.8}, {0.95, 3.6}, {1.0, 3.6},
}};
// Depth inside the umbra in Moon diameters → EV of a point there.
inline constexpr std::array<EvTableEntry, 10> kUmbralDepthEvTable = {{
    {0.0, 13.6}, {0.3, 6.6}, {0.6, 4.6}, {0.8, 3.3}, {0.9, 2.9}, {1.0, 2.6}, {1.2, 1.6}, {1.4, -0.4}, {1.8, -1.4},
    {2.0, -4.4},
}};

// The umbral coverages at which a progress keyframe goes between the umbral contacts.
inline constexpr std::array<double, 5> kPartialProgressMarks = {0.3, 0.6, 0.8, 0.9, 0.95};

// Linear between the neighbouring keys around x; the end EVs outside the keys.
double interpolateEvTable(double x, std::span<const EvTableEntry> table);

// How much of the Moon's disc lies in a shadow circle whose centre is
// `distance` km from the Moon's centre; the depth (0 at the shadow's edge, 1
// at its centre) only when the disc is wholly inside.
struct LunarCoverage {
  double fraction = 0;
  std::optional<double> depth;
};
LunarCoverage lunarCoverage(double distanceKm, double shadowRadiusKm);

// The Zuzur's shadow at the Moon: the Moon's distance from its axis and the
// umbra and penumbra radii there, km.
struct ShadowAtMoon {
  double axisDistanceKm = 0;
  double umbraRadiusKm = 0;
  double penumbraRadiusKm = 0;
};
ShadowAtMoon shadowAtMoon(std::int64_t timeMs);

// Fraction of the Moon's disc in the umbra.
double umbralCoverageAt(std::int64_t timeMs);

// EV of the whole lunar scene: 13.6 clear of the umbra, 3.6 wholly inside.
double lunarSceneEv(const ShadowAtMoon& shadow);
double lunarSceneEv(std::int64_t timeMs);

// EV of a point of the Moon `distance` km from the shadow's axis.
double shadowPointEv(double distanceKm, double umbraRadiusKm, double penumbraRadiusKm);

// The brightest and the darkest EV on the Moon's disc.
struct LunarEvRange {
  double brightEv = 0;
  double darkEv = 0;
};
LunarEvRange lunarEvRange(const ShadowAtMoon& shadow);
LunarEvRange lunarEvRange(std::int64_t timeMs);

// EV lost to the atmosphere towards the altitude (degrees) with the given
// extinction coefficient; the clear-sky 0.2 when none.
double extinctionLoss(double altitudeDeg, std::optional<double> extinctionCoefficient = std::nullopt);

// The body at one moment of the schedule.
struct BodySample {
  std::int64_t timeMs = 0;
  double altitudeDeg = 0;
};

// The label of a progress mark, given its percentage text such as "30%".
using PartialProgressLabel = std::function<std::string(const std::string& percent)>;

// Appends the progress keyframe of an umbral coverage `fraction` at the
// sample: scene, bright and dark EV less the extinction, interpolating, not a
// contact, labelled with the rounded percentage.
void addPartialProgressKeyframe(std::vector<EclipseExposureKeyframe>& keyframes, const PartialProgressLabel& label,
                                const std::optional<std::string>& phaseKey, double fraction, const BodySample& sample);

}  // namespace orvane::planning
