#pragma once

#include <string_view>

#include "planning/eclipse_overlay/core/eclipse_overlay_shapes.h"

namespace orvane::planning {

// The shapes of an eclipse path file (KML, the bytes as stored): the bytes are
// decoded as UTF-8 (malformed sequences replaced, a leading byte-order mark
// dropped) and read as XML. Throws map::XmlDocumentError naming `sourceName`, the
// line and column and what was wrong when the document is not well-formed.
EclipseOverlayShapes parseEclipseKml(std::string_view sourceName, std::string_view bytes);

}  // namespace orvane::planning
