#pragma once

#include <optional>
#include <string>

#include "common/geo/plane_point.h"
#include "common/geo/plane_rect.h"
#include "common/sky/core/sky_framing.h"
#include "viewfinder/sky/core/view_projection.h"
#include "viewfinder/sky/core/view_unprojection.h"

namespace orvane::viewfinder {

using common::PlanePoint;
using common::PlaneRect;
using common::SkyFraming;

// The geometry of the sky framing window drawn over the viewfinder: overlay
// points to sky directions and back while the view is shown turned by
// quarter turns, the frame's size limits, and a frame rectangle to a
// SkyFraming and back. Pixels are logical, y downwards; angles in degrees
// unless a name says radians.

// How the overlay is turned: the user interface by `displayQuarterTurns`
// (the overlay sits inside that turn) and the camera frame by
// `frameQuarterTurns` (odd: a portrait frame). Both are read modulo 4.
struct OverlayOrientation {
  int displayQuarterTurns = 0;
  int frameQuarterTurns = 0;

  friend bool operator==(const OverlayOrientation&, const OverlayOrientation&) = default;
};

// What every framing operation reads of the overlay: its size, its turns,
// the pose the view is drawn with and the pixels kept free at its bottom for
// controls.
struct SkyFrameOverlay {
  ViewportSize size{};
  OverlayOrientation orientation{};
  ViewCameraPose pose{};
  double bottomInset = 0;
};

// The overlay's remembered frame, kept for the whole run so that a frame
// keeps its place and size when the viewfinder is closed and reopened:
// the centre as fractions of the overlay's width and height (none until
// first set, read as (0.5, 0.38)), the half sizes in pixels (clamped to the
// limits whenever read), and the framing last computed for it with the key
// of the inputs it was computed for.
struct StoredSkyFrame {
  std::optional<PlanePoint> centreFraction{};
  double halfWidth = 120;
  double halfHeight = 90;
  std::optional<SkyFraming> cachedFraming{};
  std::optional<std::string> cachedKey{};
};

// The least and greatest frame half sizes (pixels).
struct FrameHalfSizeLimits {
  double minWidth = 0;
  double minHeight = 0;
  double maxWidth = 0;
  double maxHeight = 0;
};

// A frame's half sizes in pixels, or its extents on the sky in degrees
// (azimuth across, altitude up).
struct FrameHalfSize {
  double width = 0;
  double height = 0;

  friend bool operator==(const FrameHalfSize&, const FrameHalfSize&) = default;
};

// 12 while the display is turned sideways (odd quarter turns), else the
// overlay's own bottom inset.
double overlayBottomInset(const SkyFrameOverlay& overlay);

// The size of the projection's picture: the overlay's sides swapped for an
// odd display turn, then swapped again for an odd frame turn.
ViewportSize projectionViewportSize(ViewportSize size, OverlayOrientation orientation);

// An overlay point in the projection's picture (the display turn, then the
// frame turn) and back (the frame turn undone, then the display turn).
PlanePoint toProjectionPoint(PlanePoint point, ViewportSize size, OverlayOrientation orientation);
PlanePoint toOverlayPoint(PlanePoint point, ViewportSize size, OverlayOrientation orientation);

// The projection of the overlay's pose on its projection picture.
ViewProjection overlayProjection(const SkyFrameOverlay& overlay);

// The sky direction seen at an overlay point, or none off the projection.
std::optional<AzAlt> unprojectOverlayPoint(PlanePoint point, ViewportSize size, OverlayOrientation orientation,
                                           const ViewProjection& projection);
// Where a direction (azimuth, altitude) lands on the overlay, or none when
// the projection cannot show it.
std::optional<PlanePoint> projectToOverlay(double azimuth, double altitude, ViewportSize size,
                                           OverlayOrientation orientation, const ViewProjection& projection);

// The point kept 27 px inside the overlay's edges and above its bottom inset
// (pinned to 27 where the overlay is too small for that).
PlanePoint clampFrameCentre(PlanePoint point, const SkyFrameOverlay& overlay);
// The stored frame's centre on this overlay, clamped.
PlanePoint frameCentre(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay);

// The pixel half sizes of 0.28 degrees of sky in azimuth and altitude at the
// frame's centre; (0, 0) where they cannot be measured.
FrameHalfSize minimumFrameHalfSize(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay);
// Never below 36 px or 0.28 degrees of sky per half side, never wider than
// 0.46 of the overlay (0.49 when the sky minimum needs more) nor higher than
// 0.35 of it (0.48 likewise).
FrameHalfSizeLimits frameHalfSizeLimits(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay);
// The stored half sizes clamped to the limits.
double frameHalfWidth(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay);
double frameHalfHeight(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay);
// The frame as drawn: centred on frameCentre with twice the half sizes.
PlaneRect currentFrameRect(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay);
// The 72 x 72 grip centred on the frame's bottom-right corner.
PlaneRect resizeHandleRect(const PlaneRect& frame);

// The largest azimuth and altitude half extents (degrees) around (azimuth0,
// altitude0) whose box stays inside `rect` along its edges, from 17 samples
// on each edge; an extent no sample measures is 0.
FrameHalfSize measureFramingExtents(const PlaneRect& rect, const SkyFrameOverlay& overlay,
                                    const ViewProjection& projection, double azimuth0, double altitude0);

// The region of sky a frame rectangle marks, asking for the whole disc;
// centred on the pose's direction when the rectangle's centre is off the
// projection.
SkyFraming skyFramingForRect(const PlaneRect& rect, const SkyFrameOverlay& overlay);
// The rectangle that shows a framing on this overlay, at least 40 x 40 px;
// none when no corner, edge middle or centre of it can be seen.
std::optional<PlaneRect> rectForSkyFraming(const SkyFraming& framing, const SkyFrameOverlay& overlay);

// A text that changes whenever the size, the turns or the pose change.
std::string framingCacheKey(const SkyFrameOverlay& overlay);
// Whether the cached framing was computed for these inputs.
bool isFramingCacheValid(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay);
// The cached framing while valid, else the current frame's (not cached).
SkyFraming currentSkyFraming(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay);

// Remembers a frame rectangle's clamped centre (as fractions) and its half
// sizes; nothing on an overlay without area. The cache is left alone.
void storeFrameRect(StoredSkyFrame& stored, const PlaneRect& rect, const SkyFrameOverlay& overlay);
// Caches a framing with the key of these inputs; none clears the key too.
void cacheSkyFraming(StoredSkyFrame& stored, const std::optional<SkyFraming>& framing, const SkyFrameOverlay& overlay);

}  // namespace orvane::viewfinder
