/*
 * Lays markers for the Sun's active regions over a picture. The constructor and each resize run
 * placeMarkers(), which asks placeSunRegions() for the positions at the layer's present size and
 * builds the markers anew, so no marker is moved or kept from one size to the next.
 */
#include "weather/sun_imagery/ui/sun_region_overlay.h"

#include <QResizeEvent>
#include <cmath>

#include "weather/sun_imagery/core/solar_disc_geometry.h"
#include "weather/sun_imagery/ui/sun_region_marker.h"

namespace orvane::weather {

SunRegionOverlay::SunRegionOverlay(base::DateTime moment, bool showSunspotRegions, bool showHalphaRegions,
                                   std::vector<ActiveRegion> regions, QWidget* parent)
    : QWidget(parent),
      moment_(moment),
      showSunspotRegions_(showSunspotRegions),
      showHalphaRegions_(showHalphaRegions),
      regions_(std::move(regions)) {
  setObjectName(QStringLiteral("sunRegionOverlay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The size must be set before placeMarkers(), which reads width() and height(). The parent's
  // rectangle is taken just this once; later sizes arrive through resizeEvent().
  if (parent) setGeometry(parent->rect());
  placeMarkers();
}

void SunRegionOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeMarkers();
}

void SunRegionOverlay::placeMarkers() {
  // Found by name: the marker has no meta-object of its own for findChildren to tell it by.
  for (QWidget* old : findChildren<QWidget*>(QStringLiteral("sunRegionMarker"), Qt::FindDirectChildrenOnly)) delete old;
  // A child widget is clipped to its parent, so the layer clips the markers.
  for (const SunRegionPlacement& place :
       placeSunRegions(moment_, showSunspotRegions_, showHalphaRegions_, regions_, width(), height())) {
    auto* marker = new SunRegionMarker(place.regionNumber, place.hasSpots, this);
    marker->move(static_cast<int>(std::lround(place.left)), static_cast<int>(std::lround(place.top)));
    // A child added to a parent that is already visible stays hidden until it is shown, as happens
    // after a resize.
    marker->show();
  }
}

SunRegionOverlay* buildSunRegionOverlay(const base::DateTime& moment, bool showSunspotRegions, bool showHalphaRegions,
                                        const std::vector<ActiveRegion>& regions, QWidget* parent) {
  if (regions.empty() || (!showSunspotRegions && !showHalphaRegions)) return nullptr;
  return new SunRegionOverlay(moment, showSunspotRegions, showHalphaRegions, regions, parent);
}

}  // namespace orvane::weather
