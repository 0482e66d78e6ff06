/*
 * Turns the current positions of sky bodies and the user's sky selections into markers and rays,
 * each with a string id, a direction and its look. The map's layer switches gate the Sun, the
 * Moon, the Milky Way core and the event rays, while planets, comet, radiant and asteroid come
 * through the selection port. The builders keep no state: they read switches and port when called,
 * so a later change shows only once they are called again. Where one of these sources has nothing
 * to give, the result is empty and not an error.
 */
#include "map/painters/sky_markers.h"

#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "map/painters/core/sky_marker_rules.h"
#include "map/state/home_map_layer_flags.h"

namespace orvane::map {
namespace {

// These strings do three jobs: they ask for the positions, are compared with the selected name,
// and end up in the marker id. A spelling changed here must match the selection's spelling too.
const std::vector<std::string> kPlanetNames = {"Mercury", "Venus", "Mars", "Jupiter",
                                               "Saturn", "Uranus", "Neptune", "Pluto"};

// The shared overlay switch overrides the Sun's own one: with it off, neither the Sun marker nor
// the sunrise and sunset rays are built.
bool sunShown() {
  auto& flags = homeMapLayerFlags();
  return flags.homeSkyOverlaysSwitch.value() && flags.sun.value();
}

bool moonShown() {
  auto& flags = homeMapLayerFlags();
  return flags.homeSkyOverlaysSwitch.value() && flags.moon.value();
}

}  // namespace

SkyObserver currentSkyObserver() {
  auto& context = common::PlanningContext::instance();
  // Without a place the observer falls back to latitude 0, longitude 0, so callers still get
  // usable numbers and need no empty case.
  if (!context.hasSkyPlace()) return {base::DateTime::now(), 0, 0};
  return {context.currentPlanningTime(), common::currentLatitude(), common::currentLongitude()};
}

// The Sun and the Moon get markers below the horizon too; only the core is tested for altitude.
std::vector<SkyMarker> buildBodyMarkers(const common::SkyBodyPositions& positions) {
  const auto& n = positions.numbers();
  std::vector<SkyMarker> markers;
  if (sunShown()) {
    markers.push_back({.id = "body:sun", .azimuth = n.sunAzimuth, .altitude = n.sunAltitude,
                       .bodyKind = SkyBodyKind::sun});
  }
  if (moonShown()) {
    markers.push_back({.id = "body:moon", .azimuth = n.moonAzimuth, .altitude = n.moonAltitude,
                       .bodyKind = SkyBodyKind::moon, .phaseAngle = n.moonPhaseAngle,
                       .brightLimbAngle = n.moonBrightLimbAngle});
  }
  // The core needs real darkness: with the Sun at −17.9° it is left out, at −18° it appears. The
  // overlay switch that gates the Sun and the Moon is not consulted here.
  if (homeMapLayerFlags().milkyWay.value() && n.coreAltitude >= 0 && n.sunAltitude <= -18) {
    markers.push_back({.id = "body:mwc", .azimuth = n.coreAzimuth, .altitude = n.coreAltitude,
                       .bodyKind = SkyBodyKind::milkyWayCore});
  }
  return markers;
}

std::vector<SkyMarker> buildPlanetMarkers(const SkyObserver& observer) {
  const auto& port = homeMapSkySelectionPort.get();
  const auto selection = port.selectedPlanet ? port.selectedPlanet() : std::nullopt;
  if (!selection) return {};
  // Converted once, so that the positions and the horizontal coordinates below use the same
  // date-time.
  const auto time = platform::toSelectedTimeZone(observer.time);
  std::vector<SkyMarker> markers;
  for (auto& [name, position] : astro::planetPositions(time, kPlanetNames)) {
    // A selection without a name skips no planet; one with a name lets just the equal name
    // through.
    if (selection->name && *selection->name != name) continue;
    const auto altAz = astro::skyPointAltAzAtDateTime(position.point, time, observer.latitude, observer.longitude);
    // Written as a negated comparison so that a NaN altitude is dropped as well; exactly 0° stays.
    if (!(altAz.altitude >= 0)) continue;
    markers.push_back({.id = "planet:" + name, .azimuth = altAz.azimuth, .altitude = altAz.altitude,
                       .colour = planetMarkerColour(name)});
  }
  return markers;
}

std::vector<SkyMarker> buildCometMarkers(const SkyObserver& observer) {
  const auto& port = homeMapSkySelectionPort.get();
  // The port's callbacks are optional, and an unset one counts as nothing selected.
  if (!port.selectedCometPosition) return {};
  const auto position = port.selectedCometPosition(observer.time, observer.latitude, observer.longitude);
  if (!position || !(position->altitude >= 0)) return {};
  return {{.id = "comet:selected", .azimuth = position->azimuth, .altitude = position->altitude}};
}

std::vector<SkyMarker> buildRadiantMarkers(const SkyObserver& observer) {
  const auto& port = homeMapSkySelectionPort.get();
  if (!port.selectedRadiant) return {};
  const auto radiant = port.selectedRadiant(observer.time, observer.latitude, observer.longitude);
  if (!radiant || !(radiant->position.altitude >= 0)) return {};
  return {{.id = "radiant:selected", .azimuth = radiant->position.azimuth, .altitude = radiant->position.altitude,
           .activityLevel = radiantActivityLevel(radiant->hourlyRate)}};
}

// Sun rays come first, then Moon rays in the order given. Only the Sun's events are checked
// against the timeline's date; the moon events are taken as passed in.
std::vector<SkyDirectionRay> buildEventRays(const common::MessageLookup& message,
                                            const common::SunEventTimeline& timeline,
                                            const std::vector<common::DayEvent>& moonEvents) {
  const bool sun = sunShown();
  const bool moon = moonShown();
  std::vector<SkyDirectionRay> rays;
  if (!sun && !moon) return rays;
  // A Moon ray hands its event time to the id, a Sun ray hands none.
  const auto rayOf = [&](const common::DayEvent& event, std::optional<std::int64_t> moonTime) {
    return SkyDirectionRay{eventRayId(event.type, moonTime), event.azimuth, riseSetRayColour(event.type),
                           common::eventTypeShortLabel(event.type, message)};
  };
  if (sun) {
    const auto& date = timeline.date();
    for (const auto* event : {&timeline.sunrise(), &timeline.sunset()}) {
      // Tested before the date check, so the time of an empty event is never read.
      if (event->isEmpty()) continue;
      // A sunrise of the next calendar day (polar days, zone edges) is not today's.
      if (event->time.year() != date.year() || event->time.month() != date.month() || event->time.day() != date.day()) {
        continue;
      }
      rays.push_back(rayOf(*event, std::nullopt));
    }
  }
  if (moon) {
    for (const auto& event : moonEvents) {
      if (event.isEmpty()) continue;
      rays.push_back(rayOf(event, event.time.millisecondsSinceEpoch()));
    }
  }
  return rays;
}

// Unlike the marker builders this has no horizon test, so an asteroid below the horizon is
// returned with a negative altitude.
std::optional<AsteroidSky> selectedAsteroidSky(const base::DateTime& time, double latitude, double longitude) {
  const auto& port = homeMapSkySelectionPort.get();
  if (!port.selectedAsteroid) return std::nullopt;
  const auto asteroid = port.selectedAsteroid(time);
  if (!asteroid) return std::nullopt;
  // Right ascension arrives in hours and is passed on in degrees: 6 h becomes 90°.
  const auto [azimuth, altitude] = astro::horizontalFromEquatorial(platform::toSelectedTimeZone(time),
                                                                   asteroid->decDegrees, latitude, longitude,
                                                                   asteroid->raHours * 15);
  return AsteroidSky{asteroid->displayName.empty() ? asteroid->fallbackName : asteroid->displayName,
                     {azimuth, altitude}};
}

std::pair<double, double> RaDec::altAzAt(const base::DateTime& time, double latitude, double longitude) const {
  astro::SkyPoint point(ra, dec);
  const auto altAz = astro::skyPointAltAzAtDateTime(point, platform::toSelectedTimeZone(time), latitude, longitude);
  return {altAz.azimuth, altAz.altitude};
}

}  // namespace orvane::map
