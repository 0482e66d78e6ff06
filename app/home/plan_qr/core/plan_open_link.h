#pragma once

#include <optional>
#include <string>

namespace orvane::home {

// The planning view as the open link "orvane://open?..." carries it to
// another device. Angles in degrees, heights in metres.
struct OpenLinkState {
  struct Point {
    double latitude = 0;
    double longitude = 0;
  };
  std::optional<Point> cameraPin{};
  double cameraEyeHeight = 0;  // above the ground under the camera pin
  std::optional<Point> scenePin{};
  std::optional<double> sceneHeight{};
  // The map, while a view is attached.
  std::optional<Point> mapTarget{};
  std::optional<double> mapZoom{};
  double mapBearing = 0;
  double mapTilt = 0;
  std::optional<double> cameraGroundElevation{};
  double cameraDirection = 0;
  double viewfinderPitchRadians = 0;
  double horizontalAngleOfView = 0;
  bool portrait = false;
  int ephemerisTab = 0;
  long long nowMilliseconds = 0;
};

// A number with six decimals and its trailing zeros (and a bare point)
// dropped: 35, 12.5, 1.718873, -0; NaN and infinities as "NaN",
// "Infinity" and "-Infinity".
std::string formatLinkNumber(double value);

// "lat,lng", with ",third" when a finite third value is given.
std::string formatLinkPoint(double latitude, double longitude, std::optional<double> third = std::nullopt);

// A query value percent-encoded as a URI component (letters, digits and
// -_.!~*'() kept), with its commas left readable.
std::string encodeLinkValue(const std::string& value);

// The name of an ephemeris tab in the link: none for the first (and for
// indices below it), "time", "align", "sky", "weather" after it.
std::optional<std::string> ephemerisTabName(int index);

// 2 atan(s / 2f) in degrees, s the sensor's height in portrait, else its width.
double linkHorizontalAngleOfView(double focalMm, double sensorWidthMm, double sensorHeightMm, bool portrait);

// The map box seen in a view of width x height logical pixels centred on
// (latitude, longitude) at a Web Mercator zoom (a world of 256 x 2^zoom
// pixels): south, west, north, east in degrees, latitudes within +-85 and
// longitudes within +-180.
struct LinkMapBox {
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;
};
LinkMapBox visibleMapBox(double latitude, double longitude, double zoom, double width, double height);

// The whole link text: "orvane://open?v=2" and the keys of the state in
// their fixed order, each written only when the state has it.
std::string openLinkText(const OpenLinkState& state);

}  // namespace orvane::home
