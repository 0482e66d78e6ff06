#pragma once

#include <QSizeF>
#include <optional>

class QPainter;

namespace orvane::map {

// The default pin of a marker without a picture of its own, in the marker's
// hue (red without one), on a 30 × 40 canvas: a drop shape with a soft
// shadow and a white dot in its head.
class MapPinGlyphPainter {
 public:
  explicit MapPinGlyphPainter(std::optional<double> hue) : hue_(hue) {}

  std::optional<double> hue() const { return hue_; }
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const MapPinGlyphPainter& previous) const { return hue_ != previous.hue_; }

 private:
  std::optional<double> hue_;
};

}  // namespace orvane::map
