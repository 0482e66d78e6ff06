/*
 * Builds the badge with its fixed glyph size and no highlight, in a colour where every kind other
 * than camera gets the rose.
 */
#include "map/selection/ui/location/pin_kind_badge.h"

namespace orvane::map {

PinKindBadge::PinKindBadge(common::HomeMapPinKind kind, QWidget* parent)
    : PinBadge(kind, kGlyphSize, false, colourOf(kind), parent) {
  setObjectName("pin_kind_badge");
}

QColor PinKindBadge::colourOf(common::HomeMapPinKind kind) {
  return kind == common::HomeMapPinKind::camera ? QColor(63, 109, 181) : QColor(236, 54, 96);
}

}  // namespace orvane::map
