/*
 * Warps constellation drawings onto the sky by splitting each into a grid of small triangles and
 * drawing every piece through its own affine map. drawConstellationArtworks turns grid and anchor
 * points into altitude and azimuth, scores the artworks by where they fall on the canvas, sorts
 * them, and hands those with an image at hand to drawArtworkMesh. The converted points live in one
 * process-wide cache that is emptied when the time slot, place or conversion choice changes. The
 * projection is applied afresh on each call, so turning the view costs no new conversion of cached
 * points.
 */
#include "planning/sky_art/artwork_sky_layer.h"

#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>

#include "astronomy/engine/sky_point.h"
#include "base/zoned_date_time.h"
#include "planning/sky_art/core/artwork_candidates.h"
#include "planning/sky_art/core/sky_horizon_converter.h"

namespace orvane::planning {

namespace {

// The sky turns about 0.008 degrees in 2 seconds, so points converted at one moment of a slot
// serve for the rest of it.
constexpr std::int64_t kSlotMs = 2000;
constexpr std::size_t kLargeArtworks = 8;
constexpr double kCoverageWeight = 0.35;

using Horizontal = std::pair<double, double>;  // altitude, azimuth

// The cached points depend on the key, the artwork and the mesh step, so they are all dropped
// together when the key changes; meshBuilds survives that and keeps growing.
struct LayerCaches {
  std::optional<std::tuple<std::int64_t, double, double, bool>> key;
  std::map<std::string, ArtworkMesh> meshes;
  std::map<std::string, std::vector<Horizontal>> anchors;
  int meshBuilds = 0;
};

LayerCaches& layerCaches() {
  static LayerCaches caches;
  return caches;
}

// Integer division truncates towards zero, so a negative time with a remainder goes one slot
// further down: 5999 gives 4000, and -1 gives -2000 rather than 0.
std::int64_t floorToSlot(std::int64_t ms) {
  const std::int64_t slot = ms / kSlotMs - (ms % kSlotMs < 0 ? 1 : 0);
  return slot * kSlotMs;
}

bool finitePoint(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

double edgeLength(const QPointF& a, const QPointF& b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

// The affine map taking texture triangle (t0, t1, t2) onto screen triangle (s0, s1, s2).
std::optional<QTransform> triangleTransform(const QPointF t[3], const QPointF s[3]) {
  const double a = t[1].x() - t[0].x(), b = t[2].x() - t[0].x();
  const double c = t[1].y() - t[0].y(), d = t[2].y() - t[0].y();
  // The determinant is twice the signed area of the texture triangle in texels; near zero the
  // corners lie on a line and there is no inverse to build.
  const double det = a * d - b * c;
  if (std::abs(det) < 1e-12) return std::nullopt;
  // Inverse of the texture basis, then onto the screen basis.
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  const double pa = s[1].x() - s[0].x(), pb = s[2].x() - s[0].x();
  const double pc = s[1].y() - s[0].y(), pd = s[2].y() - s[0].y();
  const double m11 = pa * ia + pb * ic, m21 = pa * ib + pb * id;
  const double m12 = pc * ia + pd * ic, m22 = pc * ib + pd * id;
  // The translation pins t[0] to s[0] once the linear part is known; the other two corners then
  // land on theirs by construction.
  const double dx = s[0].x() - (m11 * t[0].x() + m21 * t[0].y());
  const double dy = s[0].y() - (m12 * t[0].x() + m22 * t[0].y());
  return QTransform(m11, m12, m21, m22, dx, dy);
}

}  // namespace

int artworkMeshBuildCount() { return layerCaches().meshBuilds; }

int drawArtworkMesh(QPainter& canvas, QSizeF size, const ArtworkMesh& mesh, const QImage& image,
                    const ArtworkProjection& projection, double maxEdge, double opacity) {
  std::vector<std::optional<QPointF>> screen;
  screen.reserve(mesh.points.size());
  // Each grid point is projected once here, since up to six triangles share it.
  for (const auto& [altitude, azimuth] : mesh.points) screen.push_back(projection(altitude, azimuth));
  const int stride = mesh.columns + 1;
  const auto texture = [&](int k) {
    return QPointF(double(k % stride) / mesh.columns * image.width(), double(k / stride) / mesh.rows * image.height());
  };
  struct Triangle {
    QPointF screen[3];
    QPointF texture[3];
  };
  std::vector<Triangle> used;
  for (int l = 0; l < mesh.rows; ++l) {
    for (int f = 0; f < mesh.columns; ++f) {
      const int i0 = stride * l + f;
      // Both triangles share the diagonal from i0 to the corner below right. With 48 columns the
      // stride is 49, so row 1, column 2 has i0 = 51 and gives (51, 52, 101) and (51, 101, 100).
      const int corners[2][3] = {{i0, i0 + 1, i0 + mesh.columns + 2}, {i0, i0 + mesh.columns + 2, i0 + mesh.columns + 1}};
      for (const auto& triangle : corners) {
        Triangle t;
        bool usable = true;
        for (int c = 0; c < 3 && usable; ++c) {
          const std::size_t index = static_cast<std::size_t>(triangle[c]);
          usable = index < screen.size() && screen[index] && finitePoint(*screen[index]);
          if (usable) {
            t.screen[c] = *screen[index];
            t.texture[c] = texture(triangle[c]);
          }
        }
        if (!usable) continue;
        // Neighbouring grid points can land far apart where a projection wraps around, and such a
        // triangle would smear a sliver of the drawing across the canvas.
        if (edgeLength(t.screen[0], t.screen[1]) > maxEdge || edgeLength(t.screen[1], t.screen[2]) > maxEdge ||
            edgeLength(t.screen[2], t.screen[0]) > maxEdge) {
          continue;
        }
        const double left = std::min({t.screen[0].x(), t.screen[1].x(), t.screen[2].x()});
        const double right = std::max({t.screen[0].x(), t.screen[1].x(), t.screen[2].x()});
        const double top = std::min({t.screen[0].y(), t.screen[1].y(), t.screen[2].y()});
        const double bottom = std::max({t.screen[0].y(), t.screen[1].y(), t.screen[2].y()});
        if (!(right > 0 && size.width() > left && bottom > 0 && size.height() > top)) continue;
        used.push_back(t);
      }
    }
  }
  if (used.empty()) return 0;
  // The toolkit has no textured triangle list: each triangle draws its part
  // of the image through the affine map of its corners, clipped to itself.
  canvas.save();
  canvas.setClipRect(QRectF(QPointF(0, 0), size));
  canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
  canvas.setRenderHint(QPainter::SmoothPixmapTransform);
  canvas.setOpacity(opacity);
  int drawn = 0;
  for (const Triangle& t : used) {
    const std::optional<QTransform> map = triangleTransform(t.texture, t.screen);
    if (!map) continue;
    QPainterPath clip;
    clip.moveTo(t.screen[0]);
    clip.lineTo(t.screen[1]);
    clip.lineTo(t.screen[2]);
    clip.closeSubpath();
    canvas.save();
    // The clip is set while the painter still has the caller's coordinates, because it is given in
    // screen points; the transform after it switches to texels. The restore below undoes both
    // before the next triangle.
    canvas.setClipPath(clip, Qt::IntersectClip);
    canvas.setTransform(*map, true);
    const double left = std::min({t.texture[0].x(), t.texture[1].x(), t.texture[2].x()});
    const double top = std::min({t.texture[0].y(), t.texture[1].y(), t.texture[2].y()});
    const double right = std::max({t.texture[0].x(), t.texture[1].x(), t.texture[2].x()});
    const double bottom = std::max({t.texture[0].y(), t.texture[1].y(), t.texture[2].y()});
    const QRectF source(QPointF(left, top), QPointF(right, bottom));
    // One texel of margin, so the clipped edges of neighbours meet.
    const QRectF padded = source.adjusted(-1, -1, 1, 1).intersected(QRectF(image.rect()));
    canvas.drawImage(padded.topLeft(), image, padded);
    canvas.restore();
    ++drawn;
  }
  canvas.restore();
  return drawn;
}

void drawConstellationArtworks(QPainter& canvas, const base::DateTime& instant, const ArtworkProjection& projection,
                               QSizeF size, double latitude, double longitude, double opacity, double maxEdge,
                               const ArtworkLayerOptions& options, ConstellationArtLoader& loader) {
  if (opacity <= 0 || size.width() <= 0 || size.height() <= 0) return;
  LayerCaches& caches = layerCaches();
  const std::int64_t ms = instant.millisecondsSinceEpoch();
  const auto key = std::make_tuple(floorToSlot(ms), latitude, longitude, options.useSkyPointAltAz);
  if (caches.key != key) {
    caches.meshes.clear();
    caches.anchors.clear();
    caches.key = key;
  }

  // Created at the first point missing from the caches, so a frame served wholly from them sets up
  // no converter.
  std::optional<SkyHorizonConverter> converter;
  const auto toHorizontal = [&](const ArtworkSkyPoint& point) -> Horizontal {
    if (options.useSkyPointAltAz) {
      astro::SkyPoint skyPoint(point.raHours, point.dec);
      const astro::AltAz altAz =
          astro::skyPointAltAzAtDateTime(skyPoint, base::ZonedDateTime(instant), latitude, longitude);
      return {altAz.altitude, altAz.azimuth};
    }
    if (!converter) converter = createSkyHorizonConverter(ms, latitude, longitude);
    return converterHorizontal(*converter, point.raHours, point.dec);
  };
  const auto meshOf = [&](const ConstellationArtwork& artwork) -> const ArtworkMesh& {
    // Coverage mode may use a coarser grid, so its mesh needs an entry of its own.
    const std::string meshKey = artwork.abbreviation + ":" + (options.coverageMode ? "true" : "false");
    if (const auto found = caches.meshes.find(meshKey); found != caches.meshes.end()) return found->second;
    // The coarse mesh takes every 8th grid point: 7 x 9 = 63 points in 6 x 8 cells instead of 49 x
    // 65 = 3185. Both 48 and 64 divide by 8, so the last column and row are kept. An artwork with
    // more than three landmarks keeps the full grid.
    const int step = options.coverageMode && artwork.landmarks.size() <= 3 ? 8 : 1;
    ArtworkMesh mesh;
    const std::vector<ArtworkSkyPoint>& grid = artworkImageGrid(artwork);
    for (int r = 0; r <= 64; r += step) {
      for (int c = 0; c <= 48; c += step) mesh.points.push_back(toHorizontal(grid[static_cast<std::size_t>(r * 49 + c)]));
    }
    mesh.columns = 48 / step;
    mesh.rows = 64 / step;
    ++caches.meshBuilds;
    // A std::map keeps its elements in place, so this reference outlasts later insertions, though
    // not the clear made for a new key.
    return caches.meshes.emplace(meshKey, std::move(mesh)).first->second;
  };
  std::optional<ArtworkScreenRect> focus;
  if (options.focusRect) {
    focus = ArtworkScreenRect{options.focusRect->left(), options.focusRect->top(), options.focusRect->right(),
                       options.focusRect->bottom()};
  }

  std::vector<ArtworkCandidate> candidates;
  for (const ConstellationArtwork& artwork : constellationArtworks()) {
    // Artworks whose landmarks have not come with a drawing have no place on the sky.
    if (artwork.landmarks.empty()) continue;
    if (options.coverageMode) {
      const ArtworkMesh& mesh = meshOf(artwork);
      const bool shows = std::any_of(mesh.points.begin(), mesh.points.end(), [&](const Horizontal& point) {
        if (point.first < 0) return false;
        const std::optional<QPointF> at = projection(point.first, point.second);
        return at && at->x() >= 0 && at->y() >= 0 && at->x() < size.width() && at->y() < size.height();
      });
      if (shows) candidates.push_back({&artwork, kCoverageWeight, 1.0});
      continue;
    }
    auto anchors = caches.anchors.find(artwork.abbreviation);
    if (anchors == caches.anchors.end()) {
      std::vector<Horizontal> converted;
      for (const ArtworkSkyPoint& anchor : artworkAnchorPoints(artwork)) converted.push_back(toHorizontal(anchor));
      anchors = caches.anchors.emplace(artwork.abbreviation, std::move(converted)).first;
    }
    double weight = 0, fade = 0;
    for (const auto& [altitude, azimuth] : anchors->second) {
      if (altitude <= 0) continue;
      const std::optional<QPointF> at = projection(altitude, azimuth);
      const std::optional<ArtworkScreenPoint> point = at ? std::optional<ArtworkScreenPoint>({at->x(), at->y()}) : std::nullopt;
      const double w = artworkFocusWeight(point, size.width(), size.height(), focus);
      // The anchor with the largest weight decides, and the fade comes from that same anchor
      // rather than from the highest one. If all of them score 0 the artwork is left out.
      if (w > weight) {
        weight = w;
        fade = artworkAltitudeFade(altitude);
      }
    }
    if (weight > 0) candidates.push_back({&artwork, weight, fade});
  }
  candidates = groupAndSortArtworkCandidates(std::move(candidates));

  ConstellationArtCache& small = loader.artworkCacheFor(true);
  ConstellationArtCache& large = loader.artworkCacheFor(false);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const ConstellationArtwork& artwork = *candidates[i].artwork;
    // An anchor 4 degrees high at the centre of the focus gives 0.55 * 0.5 = 0.275 at full layer
    // opacity.
    const double u = candidates[i].weight * candidates[i].fade * opacity;
    if (u <= 0) continue;
    loader.requestArtworkImage(artwork, small);
    const std::optional<QImage> smallImage = loader.cachedArtworkImage(artwork, small);
    std::optional<QImage> largeImage;
    if (!options.coverageMode && i < kLargeArtworks) {
      loader.requestArtworkImage(artwork, large);
      largeImage = loader.cachedArtworkImage(artwork, large);
    }
    const double crossFade = largeImage ? loader.artworkFadeProgress(artwork, large) : 0;
    if (!smallImage && !largeImage) continue;
    // Outside coverage mode this is where a mesh is first built, once there is an image to put on
    // it.
    const ArtworkMesh& mesh = meshOf(artwork);
    if (smallImage && crossFade < 1) {
      // The small image gives way as the large one fades in: at a progress of 0.25, with its own
      // fade complete, the small one draws at 0.75 u and the large one at 0.25 u.
      const double e = (1 - crossFade) * u * loader.artworkFadeProgress(artwork, small);
      if (e > 0) drawArtworkMesh(canvas, size, mesh, *smallImage, projection, maxEdge, e);
    }
    if (largeImage && crossFade > 0) drawArtworkMesh(canvas, size, mesh, *largeImage, projection, maxEdge, u * crossFade);
  }
}

}  // namespace orvane::planning
