#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_kind.h"
#include "aerospace/aircraft/core/transit_prediction.h"

namespace orvane::aerospace {

// The poll periods the user can choose (seconds): while nothing is near a
// target, and while a transit is close.
inline constexpr int kIdlePollChoices[] = {6, 8, 10, 15, 20, 30};
inline constexpr int kActivePollChoices[] = {1, 2, 3, 4, 5, 6};

// The value when it is one of `allowed`, else the nearest element (the
// earlier one on a tie); for no choices the value within 3 ... 60.
int snapPollSeconds(long long value, std::span<const int> allowed);

// The period between two polls (seconds): the active one while fast polling,
// else the idle one, never below a custom endpoint's least interval.
int pollPeriodSeconds(int idleSeconds, int activeSeconds, bool fastPolling, std::optional<int> customMinPollSeconds);

// Whether the result's best prediction is close enough to poll fast: target
// above the horizon at the closest approach, at most 120 s ahead and at most
// clamp(4 x radius with tolerance, 2, 15) degrees away.
bool needsFastPolling(const TransitPredictionResult& result);

// The query radius in nautical miles for the altitudes (degrees) of the
// targets above the horizon now: 30 without any, else from the lowest one
// below 90 degrees; at least 80 while the live feed polls and no transit page
// is open.
double queryRadiusNm(const std::vector<double>& targetAltitudesUp, bool feedPolling, bool transitPageOpen);

// The offset (NM) of a query centre towards a view altitude (degrees) and
// the radius left for it; none for an altitude of 90 or more, one that is not
// finite, or a radius not above 0.
std::optional<std::pair<double, double>> viewQueryOffset(double angleDeg, double radiusNm);

// The sources to try in order: adsbNetwork stands for its non-retired members,
// which `offset` rotates (k = |offset| mod n); no repeats.
std::vector<AircraftSourceKind> expandAircraftSources(const std::vector<AircraftSourceKind>& kinds,
                                                      long long offset = 0);

// The members of the public ADS-B network, in their fallback order.
std::vector<AircraftSourceKind> adsbNetworkMembers();

// Whether a target needs the Sun's position (Sun, sundog, rainbow).
bool hasSunTarget(const std::vector<SkyTargetKind>& targets);

// The smoothed delay estimate: the new value, or 0.7 x old + 0.3 x new.
double smoothLatencyEstimate(std::optional<double> previous, double latest);

// Where the Sun and the Moon stand each second for `count` seconds from
// `startMs` (Unix milliseconds); each body only when a target needs it.
std::vector<TargetSkySample> targetSkySamples(double latitude, double longitude, long long startMs, int count,
                                              const std::vector<SkyTargetKind>& targets);

}  // namespace orvane::aerospace
