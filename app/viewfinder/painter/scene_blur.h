#pragma once

#include <QImage>

namespace orvane::viewfinder {

// The rendered scene blurred by a Gaussian of `radius` px (standard
// deviation both ways), pixels beyond its edges counting as transparent;
// unchanged when the radius is not positive.
QImage applySceneBlur(const QImage& scene, double radius);

}  // namespace orvane::viewfinder
