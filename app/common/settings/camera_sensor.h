#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/l10n/app_localizations.h"
#include "common/settings/core/camera_sensor_spec.h"

namespace orvane::common::inline settings {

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
bool isSameCamera(const CameraSensor& a, const CameraSensor& b);

// The standard circle of confusion (mm): the sensor diagonal / 1500.
double cocDiagonal(const CameraSensor& body);

// The pixel-level circle of confusion (mm): two pixel pitches, square pixels
// assumed; cocDiagonal when the megapixels or the height are not above 0.
double pixelLevelCoc(const CameraSensor& body);

// The circle of confusion (mm) of `body` in the standard or the pixel-level mode.
double circleOfConfusionMm(const CameraSensor& body, bool pixelLevel);

// The f-number at which the Airy disk (2.44 · 0.55 µm · N) reaches the
// pixel-level circle of confusion, whatever the mode; none when the megapixels
// or the height are not above 0.
std::optional<double> diffractionThresholdFNumber(const CameraSensor& body);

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
