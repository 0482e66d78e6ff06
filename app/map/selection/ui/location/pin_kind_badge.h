#pragma once

#include <QColor>

#include "common/geo/home_map_pin_kind.h"
#include "map/pins/ui/pin_badge.h"

namespace orvane::map {

// The mark a pin's own sheet leads with: the pin badge without highlight, its
// glyph 17 px, the camera in blue and the scene in rose.
class PinKindBadge : public PinBadge {
 public:
  static constexpr double kGlyphSize = 17;

  explicit PinKindBadge(common::HomeMapPinKind kind, QWidget* parent = nullptr);

  // The colour of the pin kind's badge.
  static QColor colourOf(common::HomeMapPinKind kind);
};

}  // namespace orvane::map
