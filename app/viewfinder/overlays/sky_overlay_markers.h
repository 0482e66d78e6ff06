#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "map/painters/core/sky_overlay_comets.h"
#include "map/painters/ports.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/overlays/core/lens_projection_state.h"

class QPainter;
class QWidget;

namespace orvane::viewfinder {

// The markers of the Sun, the Moon and comets in the sky overlay over the
// device camera's picture. UI thread.

// What a marker routine needs of the overlay painter that calls it: the
// lens projection of its picture and the view whose text scale applies.
struct SkyOverlayFrame {
  LensProjectionState projection;
  const QWidget* context = nullptr;
};

// A disc of `radius` at the body's place with its label 16 px above, dimmed
// below the horizon; nothing when the place is off the picture (beyond one
// picture size of margin) or cannot be projected.
void paintSkyBodyMarker(const SkyOverlayFrame& frame, QPainter& painter, QSizeF size, const QColor& colour,
                        const QString& label, double altitude, double azimuth, double radius);

// The comets of the overlay's comet mode at the planning time and place with
// minDistance <= distance < maxDistance (AU), farthest first, each as the
// comet symbol with its name below. Starts a comet-list refresh when stale.
void paintCometMarkers(const SkyOverlayFrame& frame, QPainter& painter, QSizeF size, double minDistance = 0,
                       double maxDistance = std::numeric_limits<double>::infinity());

// The comets to show for a mode at a time and place.
std::vector<map::CometMarker> cometsForSkyOverlay(map::CometOverlayMode mode, const base::DateTime& time,
                                                  double latitude, double longitude);

// The cached list's comets brighter than magnitude 12 whose position can be
// computed, in list order; none while no list is cached.
std::vector<map::CometMarker> brightCometsAt(const base::DateTime& time, double latitude, double longitude);

// Starts a fetch of the comet list unless one runs or the cached one is
// younger than 6 hours; returns at once. A failure keeps the old list.
void refreshCometListIfStale();

// The process's comet list: the last fetched list, when it was fetched, and
// a revision that a new list raises (the overlays repaint on it).
struct CometListCache {
  std::optional<std::vector<map::ListedComet>> comets;
  std::optional<std::int64_t> fetchedAtMs;
  bool fetchRunning = false;
  platform::ValueNotifier<int> revision{0};
};
CometListCache& cometListCache();
void resetCometListCacheForTesting();

}  // namespace orvane::viewfinder
