#pragma once

#include "common/geo/local_frames.h"
#include "common/sky/core/sky_direction.h"

namespace orvane::viewfinder {

using common::SkyDirection;

// A turn of the whole sky about the eye, in the local east-north-up frame,
// row by row: a sky direction d is seen at R d.
using SkyRotation = common::Matrix3;
inline constexpr SkyRotation kIdentitySkyRotation{1, 0, 0, 0, 1, 0, 0, 0, 1};

// The unit vector (east, north, up) of a direction and back; the azimuth
// comes back in 0..360.
common::Vec3 skyUnitVector(const SkyDirection& direction);
SkyDirection skyDirectionOf(const common::Vec3& vector);

// Where `direction` is seen under `rotation`.
SkyDirection rotateSkyDirection(const SkyRotation& rotation, const SkyDirection& direction);
// The direction that `rotation` turns onto `seen` (the inverse turn).
SkyDirection unrotateSkyDirection(const SkyRotation& rotation, const SkyDirection& seen);

// `first`, then `then`: the product then × first.
SkyRotation composeSkyRotation(const SkyRotation& first, const SkyRotation& then);

// The turn by `angle` (radians) about the unit axis (x, y, z) of the
// east-north-up frame, counter-clockwise when the axis points at the viewer.
SkyRotation axisAngleMatrix(double x, double y, double z, double angle);

// The turn that takes `from` onto `to`: first about the horizontal axis
// across `from`'s azimuth by the altitude difference, then about the
// vertical by the azimuth difference folded into -180..180.
SkyRotation rotationBetweenDirections(const SkyDirection& from, const SkyDirection& to);

// The turn's angle in degrees, from its trace.
double skyRotationAngleDegrees(const SkyRotation& rotation);

}  // namespace orvane::viewfinder
