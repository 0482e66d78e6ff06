/*
 * Builds the arcs by giving buildSweepPaths a callback that projects azimuth and altitude with the
 * overlay's own size, orientation and projection, the last worked out once for all tracks.
 */
#include "viewfinder/page/core/overlay_rise_set_arcs.h"

namespace orvane::viewfinder {

std::vector<RiseSetArc> overlayRiseSetArcs(const std::vector<SweepTrack>& tracks, const SkyFrameOverlay& overlay) {
  if (tracks.empty()) return {};
  const ViewProjection projection = overlayProjection(overlay);
  return buildSweepPaths(
      [&](double azimuth, double altitude) {
        return projectToOverlay(azimuth, altitude, overlay.size, overlay.orientation, projection);
      },
      tracks, overlay.size.width, overlay.size.height);
}

}  // namespace orvane::viewfinder
