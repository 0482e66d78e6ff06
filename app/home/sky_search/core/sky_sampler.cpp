#include "home/sky_search/core/sky_sampler.h"

#include <utility>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/engine/zone_offset_hours.h"
#include "common/sky/core/star_name_key.h"

namespace orvane::home {
namespace {

// The Milky-Way core is a patch, not a point: a framing that touches this
// radius around the galactic centre shows it.
constexpr double kMilkyWayCoreExtent = 5.0;

// The planets of the night sky, in the order they are sampled.
constexpr astro::Body kSampledPlanets[] = {astro::Body::Mercury, astro::Body::Venus, astro::Body::Mars,
                                           astro::Body::Jupiter, astro::Body::Saturn};

double secondsWithMilliseconds(const base::ZonedDateTime& time) {
  return time.second() + time.millisecond() / 1000.0;
}

SkySample sampleOf(std::string label, double azimuth, double altitude, SkySampleMode mode) {
  SkySample s;
  s.label = std::move(label);
  s.azimuth = azimuth;
  s.altitude = altitude;
  s.mode = mode;
  return s;
}

astro::AltAz skyPointAltAz(double raDegrees, double decDegrees, const base::ZonedDateTime& time, double latitude,
                           double longitude) {
  astro::SkyPoint point(raDegrees / 15.0, decDegrees);
  return astro::skyPointAltAzAtDateTime(point, time, latitude, longitude);
}

}  // namespace

SkySampler::SkySampler(SkySampleLabels labels, std::vector<NamedStar> brightStars)
    : labels_(std::move(labels)), brightStars_(std::move(brightStars)) {}

std::vector<SkySample> SkySampler::sampleSearchTarget(SkySearchTarget target, const base::ZonedDateTime& time,
                                                      double latitude, double longitude) const {
  switch (target) {
    case SkySearchTarget::sun:
      return {sunSample(time, latitude, longitude)};
    case SkySearchTarget::moon:
      return {moonSample(time, latitude, longitude)};
    case SkySearchTarget::sky:
      return sampleSkySelection(time, SkySelection{true, true, brightStars_, {}}, latitude, longitude);
  }
  return {};
}

TimedSkySample SkySampler::sampleAt(SkySearchTarget target, const base::ZonedDateTime& time, double latitude,
                                    double longitude) const {
  switch (target) {
    case SkySearchTarget::sun:
      return {time, sunSample(time, latitude, longitude)};
    case SkySearchTarget::moon:
      return {time, moonSample(time, latitude, longitude)};
    case SkySearchTarget::sky:
      // The sky's first sample is always the Milky-Way core; the planets and
      // stars behind it would cost a full ephemeris per refinement step for nothing.
      return {time, milkyWayCoreSample(time, latitude, longitude)};
  }
  return {time, {}};
}

TimedSkySample SkySampler::positionAt(SkySearchTarget target, const base::ZonedDateTime& time, double latitude,
                                      double longitude) const {
  if (target == SkySearchTarget::moon) return {time, moonPosition(time, latitude, longitude)};
  return sampleAt(target, time, latitude, longitude);
}

std::vector<SkySample> SkySampler::sampleSkySelection(const base::ZonedDateTime& time, const SkySelection& selection,
                                                      double latitude, double longitude) const {
  std::vector<SkySample> samples;
  for (const SkyObject& object : skyObjects(selection)) {
    samples.push_back(sampleSkyObject(object, time, latitude, longitude));
  }
  return samples;
}

std::vector<SkyObject> SkySampler::skyObjects(const SkySelection& selection) const {
  using Kind = SkyObject::Kind;
  std::vector<SkyObject> objects;
  if (selection.includeMilkyWayCore) objects.push_back({Kind::milkyWayCore, {}, 0, 0, labels_.milkyWayCore});
  if (selection.includePlanets) {
    for (const astro::Body planet : kSampledPlanets) {
      objects.push_back({Kind::planet, planet, 0, 0, planetLabel(astro::bodyName(planet))});
    }
  }
  for (const NamedStar& star : selection.stars) {
    objects.push_back({Kind::star, {}, star.rightAscension, star.declination, starLabel(star.name)});
  }
  for (const NamedStar& object : selection.deepSky) {
    objects.push_back({Kind::deepSky, {}, object.rightAscension, object.declination, object.name});
  }
  return objects;
}

SkySample SkySampler::sampleSkyObject(const SkyObject& object, const base::ZonedDateTime& time, double latitude,
                                      double longitude) const {
  switch (object.kind) {
    case SkyObject::Kind::milkyWayCore:
      return milkyWayCoreSample(time, latitude, longitude);
    case SkyObject::Kind::planet: {
      astro::PlanetPosition position = astro::planetPositionAt(object.planet, astro::toAstroTime(time));
      const astro::AltAz altAz = astro::skyPointAltAzAtDateTime(position.point, time, latitude, longitude);
      return sampleOf(object.label, altAz.azimuth, altAz.altitude, SkySampleMode::recurring);
    }
    case SkyObject::Kind::star:
    case SkyObject::Kind::deepSky: {
      const astro::AltAz altAz =
          skyPointAltAz(object.rightAscension, object.declination, time, latitude, longitude);
      return sampleOf(object.label, altAz.azimuth, altAz.altitude, SkySampleMode::oneShot);
    }
  }
  return {};
}

SkySample SkySampler::sunSample(const base::ZonedDateTime& time, double latitude, double longitude) const {
  // The Sun of the Sun-and-Moon computation, without its Moon.
  const astro::SunSkyState sun = astro::sunPositionAtCivilTime(
      latitude, longitude, static_cast<int>(time.year()), time.month(), time.day(), time.hour(), time.minute(),
      secondsWithMilliseconds(time), astro::timeZoneOffsetHours(time), 0);
  SkySample sample = sampleOf(labels_.sun, sun.azimuth, sun.altitude, SkySampleMode::oneShot);
  sample.discRadius = sun.semiDiameter;
  return sample;
}

SkySample SkySampler::moonSample(const base::ZonedDateTime& time, double latitude, double longitude) const {
  SkySample sample = moonPosition(time, latitude, longitude);
  // The phase at the instant itself, not the engine's per-minute memo: a
  // search's samples must not depend on what else was asked in that minute.
  const base::ZonedDateTime instant =
      astro::utcFromLocalFields(static_cast<int>(time.year()), time.month(), time.day(), time.hour(), time.minute(), 0,
                                secondsWithMilliseconds(time), astro::timeZoneOffsetHours(time));
  const astro::MoonPhaseSample phase = astro::moonPhaseSampleAt(astro::astroTimeOfInstant(instant));
  sample.discRadius = phase.semiDiameter;
  sample.moonPhaseAngle = phase.phaseAngle;
  return sample;
}

SkySample SkySampler::moonPosition(const base::ZonedDateTime& time, double latitude, double longitude) const {
  const astro::AltAz moon = astro::moonAltAzAtCivilTime(
      latitude, longitude, static_cast<int>(time.year()), time.month(), time.day(), time.hour(), time.minute(),
      secondsWithMilliseconds(time), astro::timeZoneOffsetHours(time), 0);
  return sampleOf(labels_.moon, moon.azimuth, moon.altitude, SkySampleMode::oneShot);
}

SkySample SkySampler::milkyWayCoreSample(const base::ZonedDateTime& time, double latitude, double longitude) const {
  astro::SkyPoint centre = astro::galacticCenterPoint();
  const astro::AltAz altAz = astro::skyPointAltAzAtDateTime(centre, time, latitude, longitude);
  SkySample sample = sampleOf(labels_.milkyWayCore, altAz.azimuth, altAz.altitude, SkySampleMode::recurring);
  sample.extentRadius = kMilkyWayCoreExtent;
  return sample;
}

std::string SkySampler::planetLabel(std::string_view englishName) const {
  return labels_.planet ? labels_.planet(englishName) : std::string(englishName);
}

std::string SkySampler::starLabel(const std::string& name) const {
  if (!labels_.skyName) return name;
  const std::optional<std::string> key = common::starNameKey(name);
  if (!key) return name;
  return labels_.skyName(*key).value_or(name);
}

}  // namespace orvane::home
