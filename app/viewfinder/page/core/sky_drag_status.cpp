/*
 * Works out what the status chip of a sky drag says and where it stands. The headline and the
 * detail are chosen one after the other, so an aligned body can still carry a failure, while a
 * running search or an untouched sky returns early without a detail. The offset comes from turning
 * the view centre into a unit vector, rotating it and reading the angles back.
 */
#include "viewfinder/page/core/sky_drag_status.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/angle_math.h"
#include "base/number_text.h"
#include "common/geo/geodesy.h"

namespace orvane::viewfinder {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180;
constexpr double kIdentityTolerance = 1e-9;
constexpr double kChipSideMargin = 16;
constexpr double kChipBottomGap = 12;

common::Vec3 altAzToUnitVector(const SkyDirection& direction) {
  const double az = direction.azimuth * kDegToRad;
  const double alt = direction.altitude * kDegToRad;
  // The axes are east, north and up: azimuth 0 gives (0, 1, 0) and azimuth 90 gives (1, 0, 0). The
  // atan2 in skyDragOffset relies on this order.
  return {std::cos(alt) * std::sin(az), std::cos(alt) * std::cos(az), std::sin(alt)};
}

// Any body but the Sun reads as the Moon, so SkyDragBody::none has to be ruled out before the
// call, as skyDragStatus does.
SkyDragHeadline alignmentHeadline(SkyDragBody body, SkyDragLimb limb) {
  const bool sun = body == SkyDragBody::sun;
  switch (limb) {
    case SkyDragLimb::lowerLimb:
      return sun ? SkyDragHeadline::sunLowerLimb : SkyDragHeadline::moonLowerLimb;
    case SkyDragLimb::centre:
      return sun ? SkyDragHeadline::sunCentre : SkyDragHeadline::moonCentre;
    case SkyDragLimb::upperLimb:
      return sun ? SkyDragHeadline::sunUpperLimb : SkyDragHeadline::moonUpperLimb;
    case SkyDragLimb::none:
      break;
  }
  return sun ? SkyDragHeadline::alignedSun : SkyDragHeadline::alignedMoon;
}

SkyDragDetail failureDetail(common::SkyDragTimeFailure failure, SkyDragBody body) {
  switch (failure) {
    case common::SkyDragTimeFailure::noTerrain:
      return SkyDragDetail::noTerrain;
    case common::SkyDragTimeFailure::bodyNeverReaches:
      return body == SkyDragBody::sun ? SkyDragDetail::sunNeverReaches : SkyDragDetail::moonNeverReaches;
    case common::SkyDragTimeFailure::noConvergence:
      break;
  }
  // A search that did not converge is also told as noGround.
  return SkyDragDetail::noGround;
}

}  // namespace

bool isIdentityRotation(const common::Matrix3& rotation) {
  for (std::size_t i = 0; i < rotation.size(); ++i) {
    // Indices 0, 4 and 8 are the diagonal of the nine elements.
    const double identity = i % 4 == 0 ? 1 : 0;
    // Written as a negated "within" so that a NaN element counts as a rotation.
    if (!(std::abs(rotation[i] - identity) <= kIdentityTolerance)) return false;
  }
  return true;
}

std::optional<SkyDragOffset> skyDragOffset(const std::optional<SkyDirection>& viewCentre,
                                           const common::Matrix3& rotation) {
  if (!viewCentre) return std::nullopt;
  const common::Vec3 moved = common::multiplyMatrix3Vector(rotation, altAzToUnitVector(*viewCentre), false);
  double azimuth = std::atan2(moved[0], moved[1]) / kDegToRad;
  if (azimuth < 0) azimuth += 360;
  // Rounding can push the component just past 1, where asin would give NaN.
  const double altitude = std::asin(std::clamp(moved[2], -1.0, 1.0)) / kDegToRad;
  // Crossing north needs the wrap: from 350 to 10 degrees the plain difference is -340, the offset
  // 20.
  return SkyDragOffset{.azimuth = base::normalizeDegreesSigned(azimuth - viewCentre->azimuth),
                       .altitude = altitude - viewCentre->altitude};
}

SkyDragStatus skyDragStatus(const SkyDragStatusInput& input) {
  if (input.searching) return {.headline = SkyDragHeadline::searching};
  if (isIdentityRotation(input.rotation)) return {.headline = SkyDragHeadline::hint};
  SkyDragStatus status;
  if (input.targetBody != SkyDragBody::none) {
    status.headline = alignmentHeadline(input.targetBody, input.limb);
  } else if (const std::optional<SkyDragOffset> offset = skyDragOffset(input.viewCentre, input.rotation)) {
    status.headline = SkyDragHeadline::offset;
    status.offset = offset;
  } else {
    status.headline = SkyDragHeadline::hint;
  }
  if (input.failure) {
    status.detail = failureDetail(*input.failure, input.failureBody);
    status.error = true;
  } else if (input.spot && input.cameraPosition) {
    status.detail = SkyDragDetail::preview;
    status.previewTimeMicros = input.spot->timeMicros;
    status.previewDistanceMetres = common::geodesicDistance(*input.cameraPosition, input.spot->spot);
  }
  return status;
}

std::string formatSignedDegrees(double degrees) {
  const bool negative = degrees < 0;
  // The magnitude goes in without a sign, so the number text cannot add a hyphen of its own beside
  // U+2212.
  return (negative ? "\u2212" : "+") + base::fixedTextTiesAway(std::abs(degrees), 1) + "\u00b0";
}

SkyDragChipPlacement skyDragChipPlacement(double bottomOccupancy, double bottomInset) {
  // The larger one counts, not the sum: 80 and 34 give a bottom of 92.
  return {.left = kChipSideMargin,
          .right = kChipSideMargin,
          .bottom = std::max(bottomOccupancy, bottomInset) + kChipBottomGap};
}

}  // namespace orvane::viewfinder
