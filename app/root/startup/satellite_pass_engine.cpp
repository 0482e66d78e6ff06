#include "root/startup/satellite_pass_engine.h"

#include <vector>

#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_sunlight.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/core/station_transit_search.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/zoned_date_time.h"

namespace orvane::root {

namespace {

using planning::ephemeris::PredictedPass;
using planning::ephemeris::PredictedTransit;
using planning::ephemeris::StationPassRow;

base::DateTime instantOf(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true); }

class CataloguePassEngine final : public planning::ephemeris::SatellitePassEngine {
 public:
  int prepare(const StationPassRow& satellite) override {
    const aerospace::TleRecord record = aerospace::parseTle(satellite.elements);
    satellites_.push_back({aerospace::initOrbitPropagator(record),
                           aerospace::stationByCatalogNumber(satellite.catalogueNumber)});
    return static_cast<int>(satellites_.size()) - 1;
  }

  std::vector<PredictedPass> predictPasses(int handle, std::int64_t startMs, double latitude, double longitude,
                                           const std::vector<int>& revolutionOffsets) override {
    std::vector<PredictedPass> passes;
    for (const aerospace::SatellitePass& pass :
         aerospace::predictSatellitePasses(satellites_.at(handle).tracker, instantOf(startMs),
                                           aerospace::ObserverSite{latitude, longitude}, revolutionOffsets)) {
      passes.push_back({pass.start.millisecondsSinceEpoch(), pass.peakTime.millisecondsSinceEpoch(),
                        pass.end.millisecondsSinceEpoch()});
    }
    return passes;
  }

  double sunAltitude(std::int64_t timeMs, double latitude, double longitude) override {
    return astro::sunAltitudeAt(timeMs, latitude, longitude);
  }

  bool isSunlit(int handle, std::int64_t timeMs) override {
    const base::DateTime instant = instantOf(timeMs);
    const aerospace::SatelliteState state = aerospace::propagateSatelliteAt(satellites_.at(handle).tracker, instant);
    return aerospace::isSatelliteSunlit(state.position, instant);
  }

  double elevation(int handle, std::int64_t timeMs, double latitude, double longitude) override {
    return aerospace::satelliteLookAngles(satellites_.at(handle).tracker, instantOf(timeMs),
                                         aerospace::ObserverSite{latitude, longitude})
        .elevationDeg;
  }

  double magnitude(int handle, std::int64_t timeMs, double latitude, double longitude) override {
    Satellite& satellite = satellites_.at(handle);
    const aerospace::SatelliteLookAngles look =
        aerospace::satelliteLookAngles(satellite.tracker, instantOf(timeMs), aerospace::ObserverSite{latitude, longitude});
    const astro::SunSkyState sun =
        astro::sunPositionAt(base::ZonedDateTime::fromMillisecondsSinceEpoch(timeMs), latitude, longitude);
    return aerospace::estimateSatelliteMagnitude(look, satellite.station, sun.altitude, sun.azimuth);
  }

  std::vector<PredictedTransit> findTransits(const std::vector<StationPassRow>& rows, int days, std::int64_t startMs,
                                             double latitude, double longitude, double distanceKm, int limit) override {
    std::vector<aerospace::StationTransitQuery> queries;
    for (const StationPassRow& row : rows) {
      queries.push_back({row.name, aerospace::parseTle(row.elements), row.sizeKm});
    }
    std::vector<PredictedTransit> transits;
    for (const aerospace::StationTransitPrediction& found : aerospace::predictStationTransits(
             days, queries, instantOf(startMs), latitude, longitude, distanceKm,
             {aerospace::TransitTarget::sun, aerospace::TransitTarget::moon}, static_cast<std::size_t>(std::max(0, limit)))) {
      transits.push_back({found.time.millisecondsSinceEpoch(), found.name, found.outsideKm});
    }
    return transits;
  }

 private:
  struct Satellite {
    aerospace::SatelliteTracker tracker;
    std::optional<aerospace::SpaceStation> station;
  };
  std::vector<Satellite> satellites_;
};

}  // namespace

std::unique_ptr<planning::ephemeris::SatellitePassEngine> makeSatellitePassEngine() {
  return std::make_unique<CataloguePassEngine>();
}

}  // namespace orvane::root
