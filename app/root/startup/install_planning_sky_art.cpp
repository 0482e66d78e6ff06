/*
 * Lets the viewfinder's overlay draw constellation artworks and glowing lines through planning's
 * code, and hear when the artworks change.
 */
#include "root/startup/install_planning_sky_art.h"

#include "planning/sky_art/artwork_sky_layer.h"
#include "planning/sky_art/constellation_line_batch.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::root {

void installPlanningSkyArt() {
  // Starts from a blank port instead of the current one, so this step has to supply every function
  // the port needs.
  viewfinder::OverlaySkyArtPort port;
  port.drawArtworks = [](QPainter& canvas, const base::DateTime& instant,
                         const std::function<std::optional<QPointF>(double, double)>& projection, QSizeF size,
                         double latitude, double longitude, double opacity, double maxEdge) {
    planning::drawConstellationArtworks(canvas, instant, projection, size, latitude, longitude, opacity, maxEdge);
  };
  port.drawGlowingLines = [](QPainter& canvas, const std::vector<std::pair<QPointF, QPointF>>& segments,
                             double opacity) {
    // Collects all segments first and draws them in one call with a single opacity; the batch
    // lasts for one call only.
    planning::ConstellationLineBatch batch;
    for (const auto& [a, b] : segments) planning::addConstellationSegment(batch, a, b);
    planning::drawConstellationLines(batch, canvas, opacity);
  };
  // Hands back what addListener returns, so the caller holds the result of its own registration.
  port.listenToArtworks = [](std::function<void()> listener) {
    return planning::constellationArtLoader().artworkRevision().addListener(std::move(listener));
  };
  viewfinder::overlaySkyArtPort.fill(std::move(port));
}

}  // namespace orvane::root
