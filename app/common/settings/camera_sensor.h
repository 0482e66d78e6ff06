#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/l10n/app_localizations.h"

namespace orvane::common::inline settings {

// A camera body as the planners see it: its sensor size drives angles of view,
// focal-length conversions between bodies, the circle of confusion, the crop
// factor and file-size estimates.
struct CameraSensor {
  std::string name;                       // display name; empty when none was stored
  std::optional<std::string> maker;       // maker of the body
  double widthMm = 0;                     // sensor width (the long side), mm
  double heightMm = 0;                    // sensor height, mm
  std::optional<double> megapixels;       // resolution, millions of pixels

  friend bool operator==(const CameraSensor&, const CameraSensor&) = default;
};

// The file formats a capture can be stored in.
enum class CaptureFileFormat { raw, craw, jpeg, heif };

// The focal length (mm) whose angle of view over `dimensionMm` is `angleDegrees`.
double focalLengthForAngle(double angleDegrees, double dimensionMm);

// The angle of view (degrees) of a focal length (mm) over a sensor dimension (mm).
double angleOfViewDegrees(double focalLengthMm, double dimensionMm);

// The horizontal and vertical angles of view (degrees) of `body` at a focal
// length (mm), turned to portrait when asked. With a fisheye circle angle
// (degrees) the lens is taken as equisolid and each angle is limited to the
// circle.
std::pair<double, double> angleOfViewForBody(bool portrait, const CameraSensor& body, double focalLengthMm,
                                             std::optional<double> fisheyeCircleDegrees = std::nullopt);

// The standard focal lengths (mm) the lens pickers offer: 74 values from 8 to 3000.
const std::vector<double>& standardFocalLengths();

// The built-in default body: 36 × 24 mm, 45 megapixels, named by the message
// "sensor_full_frame" of `localizations`.
CameraSensor defaultCameraBody(const AppLocalizations& localizations);

// The body computations use when none is selected: "Full frame", 36 × 24 mm.
CameraSensor fallbackCameraBody();

// Equal names and makers, and sizes and megapixels within 1e-4 (no megapixels
// counts as -1).
bool sameCameraSensor(const CameraSensor& a, const CameraSensor& b);

// The circle of confusion (mm) from the sensor diagonal: diagonal / 1500.
double cocDiagonal(const CameraSensor& body);

// The circle of confusion (mm) at pixel level: two pixel pitches; cocDiagonal
// when the megapixels or the height are not known.
double cocPixelLevel(const CameraSensor& body);

// The crop factor: the 36 × 24 mm diagonal over the body's.
double cropFactor(const CameraSensor& body);

// The size of a compressed raw frame relative to an uncompressed one, by the
// maker (or the name when the maker is unknown); 0.85 without a body.
double compressedRawFactor(const CameraSensor* body);

// Megabytes per megapixel of one frame in `format`.
double mbPerMegapixel(CaptureFileFormat format, const CameraSensor* body);

// The focal length (mm) to use on `body` for a plan's JSON object: the plan's
// own when it was made for the same sensor size, else the one that keeps its
// angle of view. None when the plan gives neither a focal length nor an angle.
std::optional<double> focalLengthFromPlan(const nlohmann::json& plan, const CameraSensor& body);

}  // namespace orvane::common::settings
