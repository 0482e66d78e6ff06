/*
 * Turns the camera towards a selected aircraft and then hands the aircraft to the live layer,
 * waiting for the turn to finish first.
 */
#include "aerospace/aircraft/aircraft_aim.h"

#include "common/geo/geodesy.h"

namespace orvane::aerospace {

QCoro::Task<> aimAtSelectedAircraft(std::optional<common::GeoPoint> observer, std::string id, double latitude,
                                    double longitude, double altitudeFt, AircraftAimActions actions) {
  // Look angles and the followed aircraft both need metres: 35,000 ft becomes 10,668 m.
  const double altitudeM = altitudeFt * kMetresPerFoot;
  // (0, 0) is the observer location's "not set".
  if (observer && !(observer->latitude == 0 && observer->longitude == 0) && actions.aimCameraAt) {
    const common::LookAngles look =
        common::lookAnglesTo(observer->latitude, observer->longitude, 0, latitude, longitude, altitudeM);
    co_await actions.aimCameraAt(look.azimuth, look.elevation);
  }
  if (actions.follow) actions.follow({std::move(id), altitudeM, latitude, longitude});
}

}  // namespace orvane::aerospace
