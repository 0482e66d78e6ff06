#pragma once

#include "common/sky/sky_symbols.h"
#include "common/widgets/cards/sky_symbol_view.h"

namespace orvane::planning {

// The 28-pixel Moon of a composition row: its elongation from the Sun
// (degrees, 0 new, 180 full) shaded on the disc, dimmed to 0.38 while the Moon
// is down.
common::SkySymbol moonPhaseGlyphSymbol(double elongation, bool moonUp);

class MoonPhaseGlyph : public common::SkySymbolView {
 public:
  MoonPhaseGlyph(double elongation, bool moonUp, QWidget* parent = nullptr)
      : common::SkySymbolView(moonPhaseGlyphSymbol(elongation, moonUp), parent) {}
};

}  // namespace orvane::planning
