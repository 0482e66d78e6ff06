#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

#include "map/painters/core/sight_line_profile_layout.h"

class QPainter;

namespace orvane::map {

// The side view between the camera and scene pins: the ground profile, the
// line of sight from the camera's eye to the scene's target, the two heights
// above ground as dimension marks, the end badges and the hovered sample.
struct SightLineProfilePainter {
  SightLineProfile profile;
  QString leftLabel;   // the camera height's label
  QString rightLabel;  // the scene height's label
  std::optional<std::size_t> highlightIndex{};

  // Paints on a canvas of `size` in the current palette's colours.
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const SightLineProfilePainter& old) const { return !(*this == old); }
  bool operator==(const SightLineProfilePainter&) const = default;
};

}  // namespace orvane::map
