#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "planning/ephemeris/astro/astro_tab_data.h"

class QWidget;

namespace orvane::planning {

// The tools the Astro tiles open (the page's embedded tool kinds).
enum class AstroTileTool { astroTargets, meteors, comets, eclipse };

// The contents of one Astro tile.
struct AstroTileContent {
  std::string key;  // "ephemeris.astro.targets", ...
  QString title;
  QString value;
  QString subtitle;
  AstroTileTool tool = AstroTileTool::astroTargets;
};

// The four tiles: tonight, the next major meteor shower, the comet of the
// moment and the next eclipse after `now`, dated in the display zone.
std::vector<AstroTileContent> buildAstroTiles(const AstroTabState& state, const base::DateTime& now,
                                              const QWidget* context);

}  // namespace orvane::planning
