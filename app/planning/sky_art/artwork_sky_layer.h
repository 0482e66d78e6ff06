#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "planning/comets_meteors/constellation_art_loader.h"
#include "planning/sky_art/core/constellation_artwork.h"

namespace orvane::planning {

// The calling view's projection: (altitude, azimuth) in degrees to a screen
// point, or none (behind the viewer, off the lens).
using ArtworkProjection = std::function<std::optional<QPointF>(double altitude, double azimuth)>;

// An artwork's image grid in horizontal coordinates, row after row:
// (columns + 1) x (rows + 1) points of (altitude, azimuth) in degrees.
struct ArtworkMesh {
  std::vector<std::pair<double, double>> points;
  int columns = 0;
  int rows = 0;
};

struct ArtworkLayerOptions {
  // Every artwork that shows at all, at one strength from its small image.
  bool coverageMode = false;
  // The engine's sky-point routine instead of the fast converter.
  bool useSkyPointAltAz = false;
  // Where the view looks; none: the whole canvas.
  std::optional<QRectF> focusRect;
};

// Draws the constellation artworks for the instant and place (degrees),
// warped onto the sky through `projection`, at `opacity` (0..1), leaving out
// mesh triangles with an edge longer than `maxEdge` pixels. Meshes are kept
// per 2-second slot, place and conversion choice. Images come from `loader`'s
// caches; those not there yet are requested and drawn on a later frame. UI thread.
void drawConstellationArtworks(QPainter& canvas, const base::DateTime& instant, const ArtworkProjection& projection,
                               QSizeF size, double latitude, double longitude, double opacity, double maxEdge,
                               const ArtworkLayerOptions& options = {},
                               ConstellationArtLoader& loader = constellationArtLoader());

// Draws `image` over the mesh's projected triangles at `opacity`; triangles
// with a corner off the projection, not finite, with an edge over `maxEdge`
// or wholly off the canvas are left out. Returns the number drawn.
int drawArtworkMesh(QPainter& canvas, QSizeF size, const ArtworkMesh& mesh, const QImage& image,
                    const ArtworkProjection& projection, double maxEdge, double opacity);

// How many meshes the layer has built since the process started (for the
// views' tests of the 2-second reuse).
int artworkMeshBuildCount();

}  // namespace orvane::planning
