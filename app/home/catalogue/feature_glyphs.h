#pragma once

#include <QColor>
#include <string>

#include "home/catalogue/feature_catalog_entry.h"

class QPainter;

namespace orvane::home {

// The drawn pictures of catalogue entries. Each paints in a square of `edge`
// logical pixels at the painter's origin, tinted `colour`.

// A sun glyph 0.58 of the edge large in the top left corner and a crescent
// 0.46 of the edge large, 0.08 of the edge in from the right and bottom.
void paintSunAndMoonIcon(QPainter& painter, const QColor& colour, double edge);

// The focus glyph filling the square, turned by 45 degrees about its centre.
void paintAimIcon(QPainter& painter, const QColor& colour, double edge);

// The painted glyph `name` of another feature, through FeatureCatalogGlyphsPort;
// the catalogue's generic glyph while that feature offers none.
FeatureIconPainter featureGlyph(std::string name);

}  // namespace orvane::home
