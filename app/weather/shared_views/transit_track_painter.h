#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

#include "weather/shared_views/core/capture_view_geometry.h"

namespace orvane::weather {

// The predicted track of an aircraft around the Sun or Moon disc, for the
// aircraft-transit capture: cross hairs, contact ring, disc, the track with
// its first point ringed and its closest point dotted.
struct TransitTrackPainter {
  TransitTrack track;
  double objectSize = 0;                  // angular size of the aircraft, degrees
  QColor discColour{0xFF, 0xC1, 0x5A};    // D7DCE6 for the Moon
  QColor pathColour;                      // the palette's "accent"
  QColor crossColour;                     // the palette's "border"
  QColor markerColour;                    // the palette's "dimText"

  void paint(QPainter& painter, const QSizeF& size) const;
  // Repaints whenever an input changed.
  bool shouldRepaint(const TransitTrackPainter& old) const;
};

}  // namespace orvane::weather
