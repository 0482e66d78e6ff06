#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QRgb>
#include <optional>

#include "planning/sky_events/core/sky_event_record.h"

class QPainter;

namespace orvane::planning {

// The palette colours some glyphs draw in besides their category colour.
struct EventGlyphPalette {
  QRgb sun = 0;
  QRgb milkyWayCore = 0;
  QRgb milkyWay = 0;
  QRgb moon = 0;
  // The colours of the palette in force.
  static EventGlyphPalette current();
  friend bool operator==(const EventGlyphPalette&, const EventGlyphPalette&) = default;
};

// The opaque colour of the kind's category.
QColor categoryColourOfKind(SkyEventKind kind);

// A meteor shower's strength by its ZHR: 3 when unknown or above 50, 2 from
// 10, else 1.
int meteorGlyphStrength(std::optional<double> zhr);

// What besides the kind decides a glyph's look: the season index, 1 for a
// quarter Moon south of the equator (its lit side flips), the meteor
// strength; 0 otherwise.
int eventGlyphVariant(const SkyEventRecord& event, double latitude);

// The square glyph of a calendar event, drawn in its category's colour from
// Material icons and painted symbols. Built glyphs are kept in one app-wide
// cache of at most 128 pictures by kind, variant, size, colour and the four
// palette colours; when full, the oldest built picture makes room, and a hit
// does not change the order.
class EventGlyph {
 public:
  // `latitude` in degrees; callers without a place pass 0.
  EventGlyph(const SkyEventRecord& event, int size, double latitude = 0);

  int size() const { return size_; }
  int variant() const { return variant_; }

  // The picture, from the cache or built now, with the palette in force.
  QPixmap pixmap(double devicePixelRatio = 1.0) const;
  QPixmap pixmap(const EventGlyphPalette& palette, double devicePixelRatio = 1.0) const;
  // Draws the picture with its top-left corner at `topLeft`.
  void paint(QPainter& painter, QPointF topLeft) const;

  // How many pictures the cache holds.
  static int cacheSize();

 private:
  SkyEventKind kind_;
  int variant_;
  int size_;
};

}  // namespace orvane::planning
