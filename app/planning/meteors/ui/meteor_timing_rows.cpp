#include "planning/meteors/ui/meteor_timing_rows.h"

#include <QPointer>
#include <cmath>

#include "base/number_text.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/settings/display_settings.h"
#include "planning/meteors/meteor_texts.h"
#include "planning/meteors/ui/stat_tile_grid.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Sets the planning time (while the home screen exists) and returns to the
// first screen: the date tiles are shortcuts to that day on the map.
std::function<void()> jumpTo(const base::DateTime& instant, std::shared_ptr<QPointer<QWidget>> grid) {
  return [instant, grid] {
    if (common::isHomeScreenStateCreated()) common::PlanningContext::instance().applyPlanningTime(instant);
    if (!*grid) return;
    if (auto* navigator = platform::ui::Navigator::rootOf(grid->data())) {
      navigator->popUntil([](const platform::ui::Route&) { return false; });
    }
  };
}

}  // namespace

StatTileGrid* meteorTimingRows(const common::AppLocalizations& messages, const MeteorShowerRecord& shower,
                               const base::DateTime& dateShown, QWidget* parent) {
  const int year = static_cast<int>(dateShown.year());
  const base::DateTime start = showerStart(shower, year);
  const base::DateTime end = showerEnd(shower, year);
  // The tiles are made before the grid that holds them; their taps find it here.
  auto grid = std::make_shared<QPointer<QWidget>>();
  std::vector<StatTileEntry> tiles;
  tiles.push_back({.label = qText(messages.message("meteor_start")),
                   .value = qText(common::shortMonthDayLabel(messages, start)),
                   .onTap = jumpTo(start, grid)});
  tiles.push_back({.label = qText(messages.message("meteor_peak")),
                   .value = qText(common::shortMonthDayLabel(messages, dateShown)),
                   .valueColor = platform::ui::Theme::application().colors().accent,
                   .onTap = jumpTo(dateShown, grid)});
  tiles.push_back({.label = qText(messages.message("meteor_end")),
                   .value = qText(common::shortMonthDayLabel(messages, end)),
                   .onTap = jumpTo(end, grid)});
  tiles.push_back({.label = qText(messages.message("meteor_zhr")), .value = qText(base::roundedText(shower.peakZhr))});
  tiles.push_back({.label = qText(messages.message("meteor_velocity")),
                   .value = qText(meteorSpeedText(messages, shower.velocity,
                                                  common::DisplaySettings::instance().unitSystem()))});
  tiles.push_back({.label = qText(messages.message("body_moon")),
                   .value = qText(moonConditionText(messages, moonConditionAtPeak(shower, year)))});
  auto* view = new StatTileGrid(std::move(tiles), parent);
  *grid = view;
  return view;
}

}  // namespace orvane::planning
