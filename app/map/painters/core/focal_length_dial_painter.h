#pragma once

#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// The colour of the lens overlay's focal-length dial, as red, green and blue in 0..1: opaque amber.
struct DialAccentColour {
  double red = 1.0;
  double green = 0.8352941176470589;
  double blue = 0.30980392156862746;
  bool operator==(const DialAccentColour&) const = default;
};

// The focal-length dial of the viewfinder's lens overlay: ticks on a
// logarithmic arc around `centre`, longer at the marked focal lengths.
struct FocalLengthDialPainter {
  double topFocalLength = 0;  // mm, drawn at the top of the dial
  double minFocalLength = 0;  // mm
  double maxFocalLength = 0;  // mm
  double fineTickUnit = 0;    // mm; a fine tick every tenth of it
  std::vector<double> markedFocalLengths{};
  common::PlanePoint centre{};
  double radius = 0;
  DialAccentColour accentColour{};

  // Whether a frame must redraw the dial after `old`: a scale number (a NaN
  // never compares equal), the centre, the radius or the number of marked
  // focal lengths changed. Changed marked values alone keep the old frame.
  bool shouldRepaint(const FocalLengthDialPainter& old) const;
};

}  // namespace orvane::map
