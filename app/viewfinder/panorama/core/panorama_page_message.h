#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::viewfinder {

// The messages that the street-level and photo-sphere pages post to their
// host: JSON text {"type": text, "data": object}.

// Why a page's message was not read.
enum class PanoramaMessageErrorKind {
  notText,    // the call's first argument is not a text
  notJson,    // the text is not JSON
  notObject,  // the JSON value is not an object
  noType,     // "type" is missing or not a text
};

class PanoramaMessageError : public std::runtime_error {
 public:
  PanoramaMessageError(PanoramaMessageErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  PanoramaMessageErrorKind kind() const noexcept { return kind_; }

 private:
  PanoramaMessageErrorKind kind_;
};

struct PanoramaPageMessage {
  std::string type;
  nlohmann::json data = nlohmann::json::object();  // always an object
};

// Reads one message; "data" that is not an object counts as empty. Throws
// PanoramaMessageError naming what was wrong.
PanoramaPageMessage readPanoramaPageMessage(std::string_view text);

// A view the page reports; `zoom` is the street-level zoom, or the zoom of
// the field of view for the photo sphere.
struct PanoramaPov {
  double heading = 0;
  double pitch = 0;
  double zoom = 0;
  bool operator==(const PanoramaPov&) const = default;
};

// "heading", "pitch" and "zoom", when all three are numbers.
std::optional<PanoramaPov> streetViewPovOf(const nlohmann::json& data);

// The photo sphere's view: "heading", "pitch" and "fov" (clamped to 1..179),
// when all three are numbers.
struct PhotoSpherePov {
  double heading = 0;
  double pitch = 0;
  double fieldOfView = 0;
  bool operator==(const PhotoSpherePov&) const = default;
};
std::optional<PhotoSpherePov> photoSpherePovOf(const nlohmann::json& data);

struct PanoramaPosition {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const PanoramaPosition&) const = default;
};
// "lat" and "lng", when both are numbers.
std::optional<PanoramaPosition> panoramaPositionOf(const nlohmann::json& data);

// "message" when it is a text, else `fallback`.
std::string panoramaErrorTextOf(const nlohmann::json& data, std::string_view fallback);

// The street-level zoom that shows a field of view of `fovDeg` degrees:
// clamp(1 - log2(tan(clamp(f, 0.5, 179) · π / 360)), -3, 8).
double zoomOfFieldOfView(double fovDeg);

// Whether two positions lie within 1e-6 degrees of each other in both
// latitude and longitude.
bool isSamePanoramaPosition(const PanoramaPosition& a, const PanoramaPosition& b);

}  // namespace orvane::viewfinder
