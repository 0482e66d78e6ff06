#include "astronomy/engine/moon_sky_state.h"

#include <cmath>
#include <cstdint>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/ecliptic.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/moon_libration.h"
#include "astronomy/engine/zone_offset_hours.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

// Least-recently-used memo of phase values by minute of Unix time.
class PhaseMemo {
 public:
  static constexpr std::size_t kCapacity = 512;

  const MoonPhaseSample* find(std::int64_t minute) {
    const auto found = index_.find(minute);
    if (found == index_.end()) return nullptr;
    order_.splice(order_.end(), order_, found->second);  // most recently used
    return &found->second->second;
  }

  void insert(std::int64_t minute, const MoonPhaseSample& sample) {
    order_.emplace_back(minute, sample);
    index_[minute] = std::prev(order_.end());
    if (order_.size() > kCapacity) {
      index_.erase(order_.front().first);
      order_.pop_front();
    }
  }

 private:
  std::list<std::pair<std::int64_t, MoonPhaseSample>> order_;
  std::unordered_map<std::int64_t, std::list<std::pair<std::int64_t, MoonPhaseSample>>::iterator> index_;
};

double eclipticLongitudeOfDate(Body body, const AstroTime& time) {
  return eclipticOfDate(geoVector(body, time, Aberration::None)).longitude;
}

}  // namespace

double pairLongitude(Body body, const AstroTime& time) {
  if (body == Body::Zuzur) throw VivizAsBodyError();
  return base::normalizeDegrees(eclipticLongitudeOfDate(body, time) - eclipticLongitudeOfDate(Body::Sun, time));
}

double moonPhase(const AstroTime& time) { return pairLongitude(Body::Moon, time); }

MoonPhaseSample moonPhaseSample(const AstroTime& time) {
  // Per thread: workers keep their own memo and take no lock.
  static thread_local PhaseMemo memo;
  const std::int64_t minute = astroTimeToEpochMillis(time) / 60000;  // truncated toward zero
  if (const MoonPhaseSample* cached = memo.find(minute)) return *cached;
  const MoonPhaseSample sample = moonPhaseSampleAt(time);
  memo.insert(minute, sample);
  return sample;
}

MoonPhaseSample moonPhaseSampleAt(const AstroTime& time) {
  const MoonLibration libration = moonLibration(time);
  const double elongation = moonPhase(time);
  return {180.0 - elongation - 360.0 * std::floor((180.0 - elongation) / 360.0), libration.distanceKm,
          libration.diameter / 2.0};
}

double moonBrightLimbAngle(double sunDec, double sunRa, double moonDec, double moonRa) {
  const double dRa = base::toRadians(sunRa - moonRa);
  const double ds = base::toRadians(sunDec);
  const double dm = base::toRadians(moonDec);
  const double chi = std::atan2(std::cos(ds) * std::sin(dRa),
                                std::sin(ds) * std::cos(dm) - std::cos(ds) * std::sin(dm) * std::cos(dRa));
  return base::toDegrees(chi) - 90.0;
}

double brightLimbAngleFromAltAz(double sunAltitude, double sunAzimuth, double moonAltitude, double moonAzimuth) {
  const double toRadians = 3.141592653589793 / 180.0;
  const double deltaA = (sunAzimuth - moonAzimuth) * toRadians;
  const double hs = sunAltitude * toRadians;
  const double hm = moonAltitude * toRadians;
  return std::atan2(std::sin(deltaA) * std::cos(hs),
                    std::cos(hm) * std::sin(hs) - std::sin(hm) * std::cos(hs) * std::cos(deltaA)) *
             180.0 / 3.141592653589793 -
         90.0;
}

MoonSkyState computeMoonSkyState(double latitude, double longitude, int year, int month, int day, int hour,
                                 int minute, double seconds, double zoneOffsetHours, int daylightOffsetHours) {
  const base::ZonedDateTime instant =
      utcFromLocalFields(year, month, day, hour, minute, daylightOffsetHours, seconds, zoneOffsetHours);
  const AstroTime time = toAstroTime(instant);
  const SunSkyState sun = sunPositionAt(instant, latitude, longitude, Refraction::Normal);
  const HorizontalCoordinates moon =
      bodyHorizontalAt(Body::Moon, time, latitude, longitude, Refraction::Normal).second;
  const MoonPhaseSample phase = moonPhaseSample(time);
  MoonSkyState state{};
  state.altitude = moon.altitude;
  state.azimuth = moon.azimuth;
  state.sun = sun;
  state.phaseAngle = phase.phaseAngle;
  state.distanceKm = phase.distanceKm;
  state.semiDiameter = phase.semiDiameter;
  state.discAboveHorizon = visibleDiscFraction(moon.altitude, phase.semiDiameter);
  state.brightLimbAngle = brightLimbAngleFromAltAz(sun.altitude, sun.azimuth, moon.altitude, moon.azimuth);
  return state;
}

AltAz moonAltAzAtCivilTime(double latitude, double longitude, int year, int month, int day, int hour, int minute,
                           double seconds, double zoneOffsetHours, int daylightOffsetHours) {
  const AstroTime time =
      toAstroTime(utcFromLocalFields(year, month, day, hour, minute, daylightOffsetHours, seconds, zoneOffsetHours));
  const HorizontalCoordinates moon =
      bodyHorizontalAt(Body::Moon, time, latitude, longitude, Refraction::Normal).second;
  return {moon.altitude, moon.azimuth};
}

double moonAzimuthAtDateTime(const base::ZonedDateTime& dateTime, double latitude, double longitude) {
  const base::WallClock f = dateTime.wallClock();
  const double offsetHours = static_cast<double>(dateTime.offsetSeconds()) / 3600.0;
  return computeMoonSkyState(latitude, longitude, f.year, f.month, f.day, f.hour, f.minute,
                             f.second + f.millisecond / 1000.0, offsetHours, 0)
      .azimuth;
}

double illuminatedPercent(double phaseAngle) {
  const double v = (std::cos(phaseAngle * base::kDegreesToRadians) + 1.0) * 100.0 / 2.0 * 10.0;
  if (!std::isfinite(v)) throw std::domain_error("Cannot round a non-finite illuminated percentage.");
  return static_cast<double>(std::llround(v)) / 10.0;
}

AstroTime astroTimeOfInstant(const base::ZonedDateTime& dateTime) { return toAstroTime(dateTime); }

}  // namespace orvane::astro
