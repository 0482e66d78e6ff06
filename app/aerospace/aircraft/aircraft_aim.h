#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// The aircraft the live aircraft layer is to follow.
struct FollowedAircraft {
  std::string id;
  double altitudeM = 0;
  double latitude = 0;
  double longitude = 0;
  bool operator==(const FollowedAircraft&) const = default;
};

// What selecting an aircraft does: turn the shared camera direction
// (azimuth, elevation in degrees) and hand the aircraft to the live layer.
struct AircraftAimActions {
  std::function<QCoro::Task<>(double azimuthDeg, double elevationDeg)> aimCameraAt;
  std::function<void(const FollowedAircraft&)> follow;
};

inline constexpr double kMetresPerFoot = 0.3048;

// On selecting an aircraft with a position and an altitude (feet): aims the
// camera at it from the observer (height 0) unless the observer is exactly
// (0, 0), then always hands it to the live layer to follow.
QCoro::Task<> aimAtSelectedAircraft(std::optional<common::GeoPoint> observer, std::string id, double latitude,
                                    double longitude, double altitudeFt, AircraftAimActions actions);

}  // namespace orvane::aerospace
