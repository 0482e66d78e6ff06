#pragma once

#include <QColor>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/state/core/port_registry.h"

class QPainter;

namespace orvane::home {

// What the feature catalogue copies from one tool card of the application.
struct FeatureToolCard {
  std::optional<std::string> icon{};  // a Material Design icon name; none for a card without a glyph
  std::function<bool()> isVisible{};  // the card's own visibility rule; empty: always shown
};

// The tool cards, which the application's root holds. While the port is
// empty no tool card is known: the catalogue's card entries have no glyph.
struct FeatureCatalogToolCardsPort {
  // The tool card with the key ("dof_calculator"), or none.
  std::function<std::optional<FeatureToolCard>(std::string_view key)> toolCard{};
};
inline common::Port<FeatureCatalogToolCardsPort> featureCatalogToolCardsPort{
    "home/catalogue/FeatureCatalogToolCardsPort", common::PortNeed::optional};

// The painted glyphs of other features (the Milky Way, planet, comet,
// deep-sky and meteor glyphs, the focal frames, the star-trail, pole-guide
// and drone images) that catalogue entries show as their pictures.
struct FeatureCatalogGlyphsPort {
  // Paints the named glyph ("MilkyWayIcon") in a square of `edge` logical
  // pixels at the painter's origin, tinted `colour`; false when the feature
  // has no such glyph.
  std::function<bool(std::string_view name, QPainter& painter, const QColor& colour, double edge)> paintGlyph{};
};
inline common::Port<FeatureCatalogGlyphsPort> featureCatalogGlyphsPort{"home/catalogue/FeatureCatalogGlyphsPort",
                                                                       common::PortNeed::optional};

}  // namespace orvane::home
