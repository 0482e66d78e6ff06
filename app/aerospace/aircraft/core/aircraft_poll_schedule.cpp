#include "aerospace/aircraft/core/aircraft_poll_schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "aerospace/aircraft/core/aircraft_source_rotation.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/date_time.h"

namespace orvane::aerospace {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;

}  // namespace

int snapPollSeconds(long long value, std::span<const int> allowed) {
  if (allowed.empty()) return static_cast<int>(std::clamp<long long>(value, 3, 60));
  // The choices are small: a stored value far outside them snaps to an end
  // either way, and the distances below cannot overflow.
  value = std::clamp<long long>(value, -1'000'000, 1'000'000);
  int best = allowed.front();
  long long bestGap = std::numeric_limits<long long>::max();
  for (int choice : allowed) {
    if (choice == value) return choice;
    const long long gap = std::llabs(value - choice);
    if (gap < bestGap) {
      best = choice;
      bestGap = gap;
    }
  }
  return best;
}

int pollPeriodSeconds(int idleSeconds, int activeSeconds, bool fastPolling, std::optional<int> customMinPollSeconds) {
  const int period = fastPolling ? activeSeconds : idleSeconds;
  return customMinPollSeconds ? std::max(period, *customMinPollSeconds) : period;
}

bool needsFastPolling(const TransitPredictionResult& result) {
  const std::optional<AircraftTransitPrediction>& best = result.set.best;
  if (!best || !best->targetAltitudeDeg) return false;
  const double limit = std::clamp(4 * targetRadiusWithTolerance(best->target, best->toleranceDeg), 2.0, 15.0);
  // Each comparison is false for a value that is not a number.
  return *best->targetAltitudeDeg > 0 && best->secondsAhead <= 120 && best->separationDeg <= limit;
}

double queryRadiusNm(const std::vector<double>& targetAltitudesUp, bool feedPolling, bool transitPageOpen) {
  std::optional<double> lowest;
  for (double altitude : targetAltitudesUp) {
    if (altitude < 90 && (!lowest || altitude < *lowest)) lowest = altitude;
  }
  double radius = 30;
  if (lowest) {
    const double t = std::clamp(std::tan(*lowest * kRad), 0.02, 100.0);
    radius = std::clamp(13 / t / 1.852 + 20, 15.0, 120.0);
  }
  if (feedPolling && !transitPageOpen && radius < 80) radius = 80;
  return radius;
}

std::optional<std::pair<double, double>> viewQueryOffset(double angleDeg, double radiusNm) {
  if (!std::isfinite(angleDeg) || angleDeg >= 90 || !(radiusNm > 0)) return std::nullopt;
  const double f = std::max(angleDeg, 0.0) * kRad;
  if (f >= std::numbers::pi / 4) return std::pair{radiusNm * std::cos(f), radiusNm * std::sin(f)};
  const double half = radiusNm / (2 * std::cos(f));
  return std::pair{half, half};
}

std::vector<AircraftSourceKind> adsbNetworkMembers() {
  std::vector<AircraftSourceKind> members;
  for (AircraftSourceKind kind : {AircraftSourceKind::airplanesLive, AircraftSourceKind::adsbFi,
                                  AircraftSourceKind::adsbLol}) {
    if (!isRetiredSource(kind)) members.push_back(kind);
  }
  return members;
}

std::vector<AircraftSourceKind> expandAircraftSources(const std::vector<AircraftSourceKind>& kinds, long long offset) {
  std::vector<AircraftSourceKind> result;
  for (AircraftSourceKind kind : kinds) {
    std::vector<AircraftSourceKind> members =
        kind == AircraftSourceKind::adsbNetwork ? adsbNetworkMembers() : std::vector{kind};
    const auto n = static_cast<long long>(members.size());
    if (offset != 0 && n >= 2) {
      // |offset| without overflow at the lowest value.
      const long long k = offset < 0 ? -(offset % n) : offset % n;
      std::rotate(members.begin(), members.begin() + k, members.end());
    }
    for (AircraftSourceKind member : members) {
      if (std::find(result.begin(), result.end(), member) == result.end()) result.push_back(member);
    }
  }
  return result;
}

bool hasSunTarget(const std::vector<SkyTargetKind>& targets) {
  return std::any_of(targets.begin(), targets.end(), [](SkyTargetKind t) { return t != SkyTargetKind::moon; });
}

double smoothLatencyEstimate(std::optional<double> previous, double latest) {
  return previous ? 0.7 * *previous + 0.3 * latest : latest;
}

std::vector<TargetSkySample> targetSkySamples(double latitude, double longitude, long long startMs, int count,
                                              const std::vector<SkyTargetKind>& targets) {
  const bool sun = hasSunTarget(targets);
  const bool moon = std::find(targets.begin(), targets.end(), SkyTargetKind::moon) != targets.end();
  std::vector<TargetSkySample> samples;
  samples.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(startMs + 1000LL * i, true);
    const double seconds = static_cast<double>(t.second()) + t.millisecond() / 1000.0;
    const auto y = static_cast<int>(t.year());
    const auto mo = static_cast<int>(t.month());
    const auto d = static_cast<int>(t.day());
    const auto h = static_cast<int>(t.hour());
    const auto mi = static_cast<int>(t.minute());
    TargetSkySample sample;
    if (sun) {
      const astro::SunSkyState s = astro::sunPositionAtCivilTime(latitude, longitude, y, mo, d, h, mi, seconds, 0, 0);
      sample.sunAzimuth = s.azimuth;
      sample.sunAltitude = s.altitude;
    }
    if (moon) {
      const astro::AltAz m = astro::moonAltAzAtCivilTime(latitude, longitude, y, mo, d, h, mi, seconds, 0, 0);
      sample.moonAzimuth = m.azimuth;
      sample.moonAltitude = m.altitude;
    }
    samples.push_back(sample);
  }
  return samples;
}

}  // namespace orvane::aerospace
