/*
 * Paints the catalogue pictures that are more than a single named icon, each scaled from the edge
 * length it is given.
 */
#include "home/catalogue/feature_glyphs.h"

#include <QPainter>

#include "common/widgets/painters/tool_glyphs.h"
#include "home/catalogue/ports.h"
#include "platform/ui/material_icons.h"

namespace orvane::home {

void paintSunAndMoonIcon(QPainter& painter, const QColor& colour, double edge) {
  const double sun = 0.58 * edge;
  const double moon = 0.46 * edge;
  const double inset = 0.08 * edge;
  // For an edge of 100 the sun covers 0 to 58 and the moon 46 to 92 on both axes. They overlap, so
  // the moon has to be painted second to lie on top.
  platform::ui::paintMaterialIcon(painter, QRectF(0, 0, sun, sun), "wb_sunny", colour, sun);
  platform::ui::paintMaterialIcon(painter, QRectF(edge - inset - moon, edge - inset - moon, moon, moon), "brightness_2",
                                  colour, moon);
}

void paintAimIcon(QPainter& painter, const QColor& colour, double edge) {
  common::paintAimSceneGlyph(painter, edge, colour);
}

FeatureIconPainter featureGlyph(std::string name) {
  // Owns the name, because the painter runs after featureGlyph has returned.
  return [name = std::move(name)](QPainter& painter, const QColor& colour, double edge) {
    // The sky guides' icons are shared pictures; the other glyphs belong to their features.
    if (name == "PoleGuideIcon" || name == "StarTrailsIcon") {
      common::paintTintedVectorIcon(painter, QRectF(0, 0, edge, edge),
                                    name == "PoleGuideIcon" ? common::kPoleGuideIconAsset : common::kStarTrailsIconAsset,
                                    colour);
      return;
    }
    // Read from the port at each painting, so a provider set later is picked up. An unset function
    // or a false result leads to the generic glyph.
    const auto& paintGlyph = featureCatalogGlyphsPort.get().paintGlyph;
    if (paintGlyph && paintGlyph(name, painter, colour, edge)) return;
    platform::ui::paintMaterialIcon(painter, QRectF(0, 0, edge, edge), "apps", colour, edge);
  };
}

}  // namespace orvane::home
