#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::map {

// A planning link as read: every field optional. Heights are metres, angles
// degrees, the focal length millimetres.
struct DeepLink {
  // A camera marker of the link: the camera stands on a marker of that
  // height (metres); the flag tells that it was written without a leading "+".
  struct CameraMarker {
    double height = 0;
    bool withoutLeadingPlus = false;
  };
  // The sensor the link's focal length was meant for, millimetres.
  struct Sensor {
    double widthMm = 0;
    double heightMm = 0;
  };

  std::optional<common::GeoPoint> camera{};
  std::optional<double> cameraHeight{};
  std::optional<common::GeoPoint> scene{};
  std::optional<double> sceneHeight{};
  std::optional<common::GeoPoint> centre{};
  // Ground elevation at the camera, metres above sea level.
  std::optional<double> groundElevation{};
  std::optional<CameraMarker> cameraMarker{};
  std::optional<double> zoom{};
  std::optional<double> bearing{};
  std::optional<double> tilt{};
  // Viewing direction: azimuth and elevation angle.
  std::optional<double> azimuth{};
  std::optional<double> elevationAngle{};
  std::optional<double> focalLength{};
  std::optional<Sensor> sensor{};
  // Horizontal angle of view.
  std::optional<double> angleOfView{};
  // True for portrait, false for landscape.
  std::optional<bool> portrait{};
  std::optional<double> aperture{};
  // "scene", "subject" or a distance in metres.
  std::optional<std::string> focusDistance{};
  std::optional<std::string> name{};
  // The planning time as written in the link, and the IANA zone it is in.
  std::optional<std::string> time{};
  std::optional<std::string> timeZone{};
  // A feature id ("sky.deep", "weather.clouds").
  std::optional<std::string> view{};
};

}  // namespace orvane::map
