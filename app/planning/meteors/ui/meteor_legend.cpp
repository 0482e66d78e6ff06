/*
 * Builds the chart's legend, taking the radiant, observed and Moon colours from the same functions
 * and palette entry as the chart painter, so the swatches match what is drawn.
 */
#include "planning/meteors/ui/meteor_legend.h"

#include <vector>

#include "common/settings/theme_state.h"
#include "common/widgets/cards/chart_legend.h"
#include "planning/meteors/ui/meteor_activity_chart_painter.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

common::ChartLegend* meteorLegend(const common::AppLocalizations& messages, bool hasObserved, QWidget* parent) {
  // The accent comes from the application's theme, as the parent may be null; the full-screen view
  // passes none.
  std::vector<common::ChartLegendEntry*> entries{
      new common::ChartLegendEntry(platform::ui::Theme::application().colors().accent,
                                   qText(messages.message("meteor_legend_predicted"))),
      new common::ChartLegendEntry(meteorRadiantColour(), qText(messages.message("meteor_radiant_alt"))),
      new common::ChartLegendEntry(QColor::fromRgba(common::currentPalette().moon.value),
                                   qText(messages.message("text_moon_altitude"))),
  };
  // The caller decides this. The full-screen view passes whether there are counts at all, so
  // zooming to a range without them does not remove the entry.
  if (hasObserved) {
    entries.push_back(new common::ChartLegendEntry(meteorObservedColour(), qText(messages.message("meteor_legend_observed"))));
  }
  auto* legend = new common::ChartLegend(std::move(entries), parent, {.entries = 16, .lines = 6, .centred = false});
  legend->setObjectName("meteorLegend");
  return legend;
}

}  // namespace orvane::planning
