#pragma once

#include <optional>

#include "viewfinder/painter/core/depth_of_field_blur.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The lens the scene is blurred with while the bokeh preview is on: focused
// on the page's focus target (at infinity for an infinity target), the
// frame's extent across the viewport's width, the view's focal length and
// the shared aperture, held to 0.05 m..1000 km, 1..1200 mm and f/1..f/32.
// None while the layer plan draws no depth of field (`planned`: bokeh on with a focus
// target and a rectilinear lens, in the normal view, not sky-only).
std::optional<DepthOfFieldLens> sceneDepthOfFieldLens(const ViewfinderPage& page, bool planned);

}  // namespace orvane::viewfinder
