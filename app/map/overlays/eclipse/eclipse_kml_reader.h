#pragma once

#include <string_view>

#include "map/overlays/eclipse/core/eclipse_overlay_shapes.h"

namespace orvane::map {

// The shapes of an eclipse path file (KML, the bytes as stored): the bytes are
// decoded as UTF-8 (malformed sequences replaced, a leading byte-order mark
// dropped) and read as XML. Throws XmlDocumentError naming `sourceName`, the
// line and column and what was wrong when the document is not well-formed.
EclipseOverlayShapes parseEclipseKml(std::string_view sourceName, std::string_view bytes);

}  // namespace orvane::map
