#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "map/overlays/sky_and_alignment/core/sky_object_entry.h"

namespace orvane::planning {

// The colour record of a catalogue star: its B−V index and magnitude.
struct StarColourRecord {
  double colourIndex = 0.65;
  double magnitude = 0;
};

// The 36 × 36 symbol of a sky object: a star with a colour record as a dot
// of its colour, sized by its brightness; a planet as its packaged thumbnail,
// its globe glyph while there is none; the Milky-Way core as its own painted
// band; any other object on a rounded placeholder tile with its kind glyph.
class SkyObjectThumbnail : public QWidget {
 public:
  SkyObjectThumbnail(map::SkyObjectEntry entry, std::optional<StarColourRecord> star, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {kSize, kSize}; }
  // The dot's diameter for a star of `magnitude`: 16 px at magnitude −1.5 or
  // brighter down to 4 px at 6.5 or fainter.
  static double starDotDiameter(double magnitude);
  bool showsPhoto() const { return !photo_.isNull(); }

  static constexpr int kSize = 36;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  map::SkyObjectEntry entry_;
  std::optional<StarColourRecord> star_;
  QImage photo_;
};

}  // namespace orvane::planning
