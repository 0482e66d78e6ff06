/*
 * Holds the fixed table that ties each canvas projection to its message key, and works out tile
 * widths for the picker. The key lookup walks that same table, so list order and names have one
 * source.
 */
#include "planning/photo_calculators/panorama/core/projection_options.h"

#include <algorithm>

namespace orvane::planning {

const std::array<ProjectionOption, kPanoramaCanvasProjectionCount>& projectionOptions() {
  using P = PanoramaCanvasProjection;
  // A missing row would still compile and leave a default option with an empty key, so the table
  // must keep pace with the enum's count.
  static const std::array<ProjectionOption, kPanoramaCanvasProjectionCount> options{{
      {P::rectilinear, "vr_pano_proj_rectilinear"},
      {P::cylindrical, "vr_pano_proj_cylindrical"},
      {P::mercator, "vr_pano_proj_mercator"},
      {P::rectangular, "vr_pano_proj_equirect"},
      {P::transverseCylindrical, "vr_pano_proj_t_cylindrical"},
      {P::transverseMercator, "vr_pano_proj_t_mercator"},
      {P::transverseEquirectangular, "vr_pano_proj_t_equirect"},
      {P::fisheye, "vr_pano_proj_fisheye"},
      {P::vedutismo, "vr_pano_proj_vedutismo"},
      {P::transverseVedutismo, "vr_pano_proj_t_vedutismo"},
      {P::stereographic, "vr_pano_proj_stereo"},
      {P::littlePlanet, "vr_pano_proj_planet"},
  }};
  return options;
}

std::string_view projectionMessageKey(PanoramaCanvasProjection projection) {
  for (const ProjectionOption& option : projectionOptions()) {
    if (option.projection == projection) return option.messageKey;
  }
  // A projection without a row yields an empty key.
  return {};
}

double projectionThumbnailWidth(double aspect) { return std::clamp(38 * aspect, 64.0, 72.0); }

double projectionTileWidthFor(double oneLineWidth, double widestWordWidth, double aspect) {
  // With a widest word of 100, a 160 wide name wraps (160 > 144 and 160 > 140) and counts as 100.
  const double label = oneLineWidth > 144 && oneLineWidth > 1.4 * widestWordWidth ? widestWordWidth : oneLineWidth;
  return std::max(projectionThumbnailWidth(aspect), label);
}

}  // namespace orvane::planning
