#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/geo/local_frames.h"
#include "common/sky/core/sky_drag_solver.h"
#include "viewfinder/page/core/aim_rules.h"

namespace orvane::viewfinder {

// The body whose alignment a sky-drag search found, or that its failure
// names.
enum class SkyDragBody { none, sun, moon };

// Which part of the body sits on the subject's top; none: the body stands
// on the subject's azimuth only.
enum class SkyDragLimb { none, lowerLimb, centre, upperLimb };

// What the sky-drag status reads of the page.
struct SkyDragStatusInput {
  bool searching = false;
  // The rotation the drag applied to the sky, row by row.
  common::Matrix3 rotation{1, 0, 0, 0, 1, 0, 0, 0, 1};
  SkyDragBody targetBody = SkyDragBody::none;
  SkyDragLimb limb = SkyDragLimb::none;
  std::optional<common::SkyDragTimeSpot> spot{};
  std::optional<common::SkyDragTimeFailure> failure{};
  SkyDragBody failureBody = SkyDragBody::sun;
  std::optional<common::GeoPoint> cameraPosition{};
  // Where the view centre points in the sky; none when it misses the sky.
  std::optional<SkyDirection> viewCentre{};
};

// The status line's headline.
enum class SkyDragHeadline {
  searching,
  hint,
  sunLowerLimb,
  sunCentre,
  sunUpperLimb,
  alignedSun,
  moonLowerLimb,
  moonCentre,
  moonUpperLimb,
  alignedMoon,
  offset,  // "Az … · Alt …" of the drag's offset
};

// The line under the headline.
enum class SkyDragDetail {
  noTerrain,
  sunNeverReaches,
  moonNeverReaches,
  noGround,
  preview,  // the found spot's time and its distance from the camera
};

// How far the drag moved the view centre's sky, degrees: azimuth in
// (-180, 180], altitude.
struct SkyDragOffset {
  double azimuth = 0;
  double altitude = 0;

  friend bool operator==(const SkyDragOffset&, const SkyDragOffset&) = default;
};

struct SkyDragStatus {
  SkyDragHeadline headline = SkyDragHeadline::hint;
  std::optional<SkyDragOffset> offset{};  // with the offset headline
  std::optional<SkyDragDetail> detail{};
  bool error = false;  // the detail is a failure
  // With the preview detail: the spot's time (microseconds since the epoch,
  // UTC) and its distance from the camera (metres).
  std::int64_t previewTimeMicros = 0;
  double previewDistanceMetres = 0;

  friend bool operator==(const SkyDragStatus&, const SkyDragStatus&) = default;
};

// Whether every element lies within 1e-9 of the identity's.
bool isIdentityRotation(const common::Matrix3& rotation);

// The offset of the view centre's sky under the drag's rotation; none when
// the view centre misses the sky.
std::optional<SkyDragOffset> skyDragOffset(const std::optional<SkyDirection>& viewCentre,
                                           const common::Matrix3& rotation);

// In order: searching; the hint while nothing was dragged; the alignment of
// the target body, else the offset (the hint when there is none); then a
// failure as an error detail, else the found spot's preview when the camera
// position is known.
SkyDragStatus skyDragStatus(const SkyDragStatusInput& input);

// "+" for 0 and more (-0 and NaN too), else the minus sign U+2212; the
// magnitude with one decimal; "°" ("+3.1°", "−7.5°").
std::string formatSignedDegrees(double degrees);

// Where the status chip stands: 16 px from the left and right edges and
// 12 px above the larger of the rail's bottom occupancy and the bottom
// system inset.
struct SkyDragChipPlacement {
  double left = 0;
  double right = 0;
  double bottom = 0;

  friend bool operator==(const SkyDragChipPlacement&, const SkyDragChipPlacement&) = default;
};
SkyDragChipPlacement skyDragChipPlacement(double bottomOccupancy, double bottomInset);

}  // namespace orvane::viewfinder
